// The thin platform layer: panes, clipboard, text files and the dialog object.
#include "Clipboard.h"
#include "CommonDialog.h"
#include "Failure.h"
#include "TextFiles.h"
#include "TextPane.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace linfuse::test {
namespace {

using namespace linfuse::ui;

TEST(GuiPlatform, PaneTextReadsCrLfWhateverLineEndsWereWritten) {
    TextPane pane(QStringLiteral("pane"), QString(), nullptr);
    const std::pair<const char*, const char*> cases[] = {
        {"a\r\nb", "a\r\nb"}, {"a\nb\n", "a\r\nb\r\n"}, {"a\rb", "a\r\nb"}, {"a\r\rb", "a\r\n\r\nb"}, {"", ""},
        {"\r\n", "\r\n"},
    };
    for (const auto& [written, read] : cases) {
        pane.SetText(QString::fromLatin1(written));
        EXPECT_EQ(pane.Text(), QString::fromLatin1(read)) << written;
    }
    const QString special = QStringLiteral("no\u00a0break\ttab");
    pane.SetText(special);
    EXPECT_EQ(pane.Text(), special);
}

TEST(GuiPlatform, ClipboardReceivesLfLineEnds) {
    SetClipboardText(QStringLiteral("a\r\nb\rc"));
    EXPECT_EQ(ClipboardText(), QStringLiteral("a\nb\nc"));
    ClearClipboard();
    EXPECT_EQ(ClipboardText(), QString());
}

TEST(GuiPlatform, TextFilesReadUtf8OrWindows1252AndWriteUtf8WithLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    const std::pair<QByteArray, QString> cases[] = {
        {QByteArray("caf\xc3\xa9"), QStringLiteral("caf\u00e9")},
        {QByteArray("caf\xe9 \x80"), QStringLiteral("caf\u00e9 \u20ac")},
        {QByteArray("\xef\xbb\xbfmark"), QStringLiteral("mark")},
    };
    for (const auto& [bytes, text] : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        EXPECT_EQ(ReadTextFile(path), text);
    }
    WriteTextFile(path, QStringLiteral("x\r\ny\u00e9"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("x\ny\xc3\xa9"));
}

// In the words the filter uses, not Qt's own ("file to open is a directory").
TEST(GuiPlatform, FileFailuresCarryTheSystemsWording) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    WriteTextFile(dir.filePath(QStringLiteral("file.txt")), QStringLiteral("text"));
    const QString folder = dir.filePath(QStringLiteral("sub"));
    const struct {
        const char* what;
        std::function<void()> run;
        const char* reason;
    } cases[] = {
        {"reading a missing file", [&] { ReadTextFile(dir.filePath(QStringLiteral("none.txt"))); },
         "No such file or directory"},
        {"reading a folder", [&] { ReadTextFile(folder); }, "Is a directory"},
        {"writing in a missing folder", [&] { WriteTextFile(dir.filePath(QStringLiteral("no/such.txt")), {}); },
         "No such file or directory"},
        {"writing under a file", [&] { WriteTextFile(dir.filePath(QStringLiteral("file.txt/x.txt")), {}); },
         "Not a directory"},
        {"writing onto a folder", [&] { WriteTextFile(folder, {}); }, "Is a directory"},
        {"appending to a folder", [&] { AppendTextFile(folder, {}); }, "Is a directory"},
    };
    for (const auto& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.Description(), c.reason) << c.what;
        }
    }
}

class AnsweringPicker : public FilePicker {
public:
    std::optional<QString> Pick(QWidget*, const FileRequest&) override { return answer; }
    std::optional<QString> answer;
};

TEST(GuiPlatform, DialogCancelIsNoChoiceAndKeepsTheFileName) {
    AnsweringPicker picker;
    SetFilePicker(&picker);
    CommonDialog dialog;
    dialog.FileName = QStringLiteral("/kept.txt");
    EXPECT_EQ(dialog.ShowOpen(nullptr), std::nullopt);
    EXPECT_EQ(dialog.ShowSave(nullptr), std::nullopt);
    EXPECT_EQ(dialog.FileName, QStringLiteral("/kept.txt"));

    QTemporaryDir dir;
    const QString saved = QDir::currentPath();
    picker.answer = dir.filePath(QStringLiteral("chosen.txt"));
    EXPECT_EQ(dialog.ShowSave(nullptr), picker.answer);
    EXPECT_EQ(dialog.FileName, *picker.answer);
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(dir.path()).canonicalPath());

    // A folder that cannot be entered is still chosen; the current folder stays.
    picker.answer = dir.filePath(QStringLiteral("missing/chosen.txt"));
    EXPECT_EQ(dialog.ShowOpen(nullptr), picker.answer);
    EXPECT_EQ(dialog.FileName, *picker.answer);
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(dir.path()).canonicalPath());
    QDir::setCurrent(saved);
    SetFilePicker(nullptr);
}

// The real dialog, answered as a person would: typed names and Return. The
// steps run once the modal dialog's own event loop does.
TEST(GuiPlatform, SaveDialogRefusesAFileInAFolderThatDoesNotExistAndStaysOpen) {
    QTemporaryDir dir;
    const QString saved = QDir::currentPath();
    RecordingMessageBoxes boxes;
    SetMessageBoxes(&boxes);
    CommonDialog dialog;
    dialog.InitDir = dir.path();
    dialog.Flags = SaveFileFlags;
    const QString missing = dir.filePath(QStringLiteral("missing"));
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!shown) return ADD_FAILURE() << "no file dialog is shown";
        auto* name = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name) {
            name->setText(missing + QStringLiteral("/out.txt"));
            QTest::keyClick(name, Qt::Key_Return);
            stayedOpen = shown->isVisible();
            name->setText(QStringLiteral("out.txt"));
            QTest::keyClick(name, Qt::Key_Return);
        } else {
            ADD_FAILURE() << "the dialog has no file name box";
        }
        if (shown->isVisible()) shown->reject();
    });
    const std::optional<QString> chosen = dialog.ShowSave(nullptr);
    QDir::setCurrent(saved);
    SetMessageBoxes(nullptr);

    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(boxes.shown[0].text, missing + QStringLiteral("\nNo such file or directory"));
    EXPECT_EQ(chosen, dir.filePath(QStringLiteral("out.txt")));
    EXPECT_EQ(dialog.FileName, dir.filePath(QStringLiteral("out.txt")));
}

}  // namespace
}  // namespace linfuse::test
