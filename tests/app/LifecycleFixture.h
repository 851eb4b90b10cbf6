#pragma once
// The main window with its start-up and shut-down, as the program makes
// them, on a settings folder, home and documents folder of the test's own.
// Message boxes are recorded; ending the program is recorded too.

#include "Lifecycle.h"
#include "MessageBoxes.h"
#include "QtPrint.h"
#include "frmLinfuse.h"

#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace linfuse::test {

struct ShownMessage {
    ui::MessageIcon icon;
    QString title;
    QString text;
};

class RecordingMessageBoxes : public ui::MessageBoxes {
public:
    void Show(QWidget* parent, ui::MessageIcon icon, const QString& title, const QString& text) override;
    std::vector<ShownMessage> shown;
};

// Section/key -> text, as the settings file holds it.
using StoredSettings = std::map<QString, QString>;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new window and lifecycle (the earlier ones gone), then start-up.
    void StartUp(const QString& commandLine = {});
    // Shows the window and waits until it is active.
    void Show();
    // The Exit button, clicked.
    void ClickExit();

    frmLinfuse& Window() { return *window_; }
    app::Lifecycle& Life() { return *lifecycle_; }
    int ProgramEnds() const { return ends_; }

    // The settings file through QSettings, as a user's tools would read it.
    QString SettingsFile() const;
    void Store(const StoredSettings& values);
    void Store(const QString& path, const QString& text) { Store(StoredSettings{{path, text}}); }
    StoredSettings Stored() const;
    QVariant Stored(const QString& path) const;

    QString Documents() const;
    QString TempPath(const QString& name) const;
    // Messages shown so far, as "title: text".
    std::vector<QString> Messages() const;

    RecordingMessageBoxes messages;
    QTemporaryDir temp;

private:
    std::unique_ptr<QSettings> FileOnDisk() const;

    std::unique_ptr<frmLinfuse> window_;
    std::unique_ptr<app::Lifecycle> lifecycle_;
    int ends_ = 0;
    mutable int reads_ = 0;
    QString savedCurrentFolder_;
    QByteArray savedHome_;
    QByteArray savedConfigHome_;
};

void WriteFile(const QString& path, const QByteArray& bytes);

}  // namespace linfuse::test
