// The thin platform layer: panes, clipboard, text files and the dialog object.
#include "Clipboard.h"
#include "CommonDialog.h"
#include "Failure.h"
#include "TextFiles.h"
#include "TextPane.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace linfuse::test {
namespace {

using namespace linfuse::ui;

TEST(GuiPlatform, PaneTextReadsCrLfWhateverLineEndsWereWritten) {
    TextPane pane(QStringLiteral("pane"), QString(), nullptr);
    const std::pair<const char*, const char*> cases[] = {
        {"a\r\nb", "a\r\nb"}, {"a\nb\n", "a\r\nb\r\n"}, {"a\rb", "a\r\nb"},
        {"a\r\rb", "a\r\n\r\nb"}, {"", ""}, {"\r\n", "\r\n"},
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

TEST(GuiPlatform, FileFailuresCarryTheSystemsWording) {
    QTemporaryDir dir;
    try {
        ReadTextFile(dir.filePath(QStringLiteral("none.txt")));
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.Description(), "No such file or directory");
    }
    EXPECT_THROW(WriteTextFile(dir.filePath(QStringLiteral("no/such/folder.txt")), QString()), Failure);
    EXPECT_THROW(AppendTextFile(dir.path(), QString()), Failure);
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

}  // namespace
}  // namespace linfuse::test
