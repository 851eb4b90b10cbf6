#pragma once
// A shown main window with its modal seams answered by test doubles.

#include "CommonDialog.h"
#include "MessageBoxes.h"
#include "frmLinfuse.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;

namespace linfuse::test {

struct ShownMessage {
    ui::MessageIcon icon;
    QString title;
    QString text;
    frmLinfuse::Pointer pointer;  // the window's pointer while the box is up
    bool barVisible;
};

class RecordingMessageBoxes : public ui::MessageBoxes {
public:
    void Show(QWidget* parent, ui::MessageIcon icon, const QString& title, const QString& text) override;
    // Recorded in asked, and answered with answer.
    bool Ask(QWidget* parent, const QString& title, const QString& text) override;
    frmLinfuse* window = nullptr;
    std::vector<ShownMessage> shown;
    std::vector<ShownMessage> asked;
    bool answer = false;

private:
    ShownMessage Seen(ui::MessageIcon icon, const QString& title, const QString& text) const;
};

// Answers the file dialogs in order; an empty answer, or none left, is a cancel.
class ScriptedFilePicker : public ui::FilePicker {
public:
    std::optional<QString> Pick(QWidget* parent, const ui::FileRequest& request) override;
    std::deque<QString> answers;
    std::vector<ui::FileRequest> requests;
};

struct HelpCall {
    QString file;
    int context;
    int command;
};

class RecordingHelpViewer : public ui::HelpViewer {
public:
    void Show(const QString& helpFile, int context, int command) override;
    std::vector<HelpCall> calls;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    frmLinfuse& Window() { return *window_; }

    // Resizes the outer window as the user would and waits for the layout.
    void ResizeTwips(double width, double height);
    // A point of the window surface at a client-area height in twips.
    QPoint SurfacePoint(double xTwips, double yTwips) const;
    // The same point in the coordinates of the window's QWindow.
    QPoint WindowPoint(double xTwips, double yTwips) const;
    QString TempPath(const char* name) const;

    RecordingMessageBoxes messages;
    ScriptedFilePicker files;
    RecordingHelpViewer help;
    QTemporaryDir temp;

private:
    std::unique_ptr<frmLinfuse> window_;
    QString savedCurrentFolder_;
};

// The text a file holds, bytes as they are.
QByteArray FileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);

}  // namespace linfuse::test
