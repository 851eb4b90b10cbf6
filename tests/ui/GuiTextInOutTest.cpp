// Paste In, Input File, Output File and Append, with their dialogs answered.
#include "WindowFixture.h"

#include "Clipboard.h"
#include "TextPane.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <csignal>
#include <new>
#include <sys/resource.h>

namespace linfuse::test {
namespace {

class GuiTextInOut : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QTest::mouseClick(Window().optCrKeepAll, Qt::LeftButton);
    }
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void ConvertToOutput(const QString& text) {
        Window().rtfInput->SetText(text);
        Click(Window().cmdDoIt);
    }
    void OutputTo(const QString& path) {
        files.answers.push_back(path);
        Click(Window().cmdOutputFile);
    }
};

TEST_F(GuiTextInOut, PasteInWithAnEmptyClipboardConvertsTheEmptyText) {
    frmLinfuse& w = Window();
    Click(w.cmdPasteIn);
    EXPECT_EQ(w.rtfInput->Text(), QString());
    EXPECT_EQ(w.Caption(), QStringLiteral("Linfuse - from Clipboard"));
    EXPECT_EQ(w.txtLinesIn->text(), QStringLiteral(" 1"));
    EXPECT_EQ(w.rtfOutput->Text(), QString());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GuiTextInOut, PasteInTakesTheClipboardWithAnyLineEnds) {
    ui::SetClipboardText(QStringLiteral("a\nb\rc\r\nd"));
    Window().mnuEditPasteIn->trigger();
    EXPECT_EQ(Window().rtfInput->Text(), QStringLiteral("a\r\nb\r\nc\r\nd"));
    EXPECT_EQ(Window().txtLinesIn->text(), QStringLiteral(" 4"));
}

TEST_F(GuiTextInOut, CtrlVRunsPasteInWhereverTheFocusIs) {
    frmLinfuse& w = Window();
    QWidget* const focusTargets[] = {w.rtfInput->View(), w.rtfOutput->View(), w.txtTabSpaces, w.txtTrimChar, w.cmdDoIt};
    int round = 0;
    for (QWidget* target : focusTargets) {
        SCOPED_TRACE(target->objectName().toStdString());
        const QString clip = QStringLiteral("pasted %1").arg(++round);
        ui::SetClipboardText(clip);
        w.rtfInput->SetText(QStringLiteral("old text"));
        w.SetCaption(QStringLiteral("Linfuse"));
        const QString boxText = w.txtTabSpaces->text();
        target->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return target->hasFocus(); }, 5000));
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w.rtfInput->Text(), clip);  // replaced whole, not inserted
        EXPECT_EQ(w.rtfOutput->Text(), clip);
        EXPECT_EQ(w.Caption(), QStringLiteral("Linfuse - from Clipboard"));
        EXPECT_EQ(w.txtTabSpaces->text(), boxText);
    }
}

TEST_F(GuiTextInOut, InputFileReadsTheFileMakesItsFolderCurrentAndConverts) {
    QDir(temp.path()).mkdir(QStringLiteral("in"));
    const QString path = TempPath("in/mail.txt");
    WriteFileBytes(path, QByteArray("caf\xe9\r\nline"));  // not UTF-8: Windows-1252
    files.answers.push_back(path);
    frmLinfuse& w = Window();
    Click(w.cmdInputFile);

    ASSERT_EQ(files.requests.size(), 1u);
    const ui::FileRequest& r = files.requests[0];
    EXPECT_FALSE(r.save);
    EXPECT_TRUE(r.fileMustExist);
    EXPECT_EQ(r.filter, QStringLiteral("Text and Mail Files (*.txt *.eml);;Text Files (*.txt);;All Files (*)"));
    EXPECT_EQ(w.rtfInput->Text(), QStringLiteral("caf\u00e9\r\nline"));
    EXPECT_EQ(w.Caption(), QStringLiteral("Linfuse - ") + path);
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(temp.filePath("in")).canonicalFilePath());
    EXPECT_EQ(w.txtLinesIn->text(), QStringLiteral(" 2"));
    EXPECT_EQ(w.rtfOutput->Text(), QStringLiteral("caf\r\nline"));  // the engine drops letters beyond "~"

    // The next dialog starts from the file chosen last.
    w.mnuFileInput->trigger();
    ASSERT_EQ(files.requests.size(), 2u);
    EXPECT_EQ(files.requests[1].fileName, path);
}

TEST_F(GuiTextInOut, InputFileThatCannotBeReadReportsAndChangesNothing) {
    frmLinfuse& w = Window();
    const QString missing = TempPath("missing.txt");
    files.answers.push_back(missing);
    w.rtfInput->SetText(QStringLiteral("kept"));
    w.SetCaption(QStringLiteral("Linfuse - earlier"));
    Click(w.cmdInputFile);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Input Error"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("No such file or directory - Error Inputting ") + missing);
    EXPECT_EQ(w.rtfInput->Text(), QStringLiteral("kept"));
    EXPECT_EQ(w.Caption(), QStringLiteral("Linfuse - earlier"));
    EXPECT_EQ(w.txtLinesIn->text(), QStringLiteral("9999"));  // Go did not run
}

TEST_F(GuiTextInOut, OutputFileThenAppendTwiceWritesLfTextWithNothingBetween) {
    frmLinfuse& w = Window();
    EXPECT_FALSE(w.cmdAppendFile->isEnabled());
    EXPECT_FALSE(w.mnuFileAppend->isEnabled());
    EXPECT_EQ(w.cmdAppendFile->toolTip(), QStringLiteral("Append text in output window to output file"));

    ConvertToOutput(QStringLiteral("first\r\nsecond"));
    const QString path = TempPath("notes.txt");
    OutputTo(path);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_TRUE(files.requests[0].save);
    EXPECT_TRUE(files.requests[0].overwritePrompt);
    EXPECT_TRUE(files.requests[0].pathMustExist);
    EXPECT_FALSE(files.requests[0].fileMustExist);
    EXPECT_EQ(FileBytes(path), QByteArray("first\nsecond"));
    EXPECT_EQ(w.OutputFileName(), path);
    EXPECT_TRUE(w.cmdAppendFile->isEnabled());
    EXPECT_TRUE(w.mnuFileAppend->isEnabled());
    EXPECT_EQ(w.cmdAppendFile->toolTip(), QStringLiteral("Append text from the output window to ") + path);

    Click(w.cmdAppendFile);
    w.mnuFileAppend->trigger();
    EXPECT_EQ(FileBytes(path), QByteArray("first\nsecondfirst\nsecondfirst\nsecond"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GuiTextInOut, OutputFileWritesUtf8AndReplacesTheOldContent) {
    const QString path = TempPath("out.txt");
    WriteFileBytes(path, QByteArray("old content that is longer"));
    Window().rtfOutput->SetText(QStringLiteral("caf\u00e9"));
    OutputTo(path);
    EXPECT_EQ(FileBytes(path), QByteArray("caf\xc3\xa9"));
}

TEST_F(GuiTextInOut, AppendAfterTheFileWasDeletedCreatesIt) {
    const QString path = TempPath("gone.txt");
    ConvertToOutput(QStringLiteral("text"));
    OutputTo(path);
    ASSERT_TRUE(QFile::remove(path));
    Click(Window().cmdAppendFile);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(FileBytes(path), QByteArray("text"));
}

// Root may write anywhere, so the write is made to fail by a file size limit.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(GuiTextInOut, FailedOutputWriteKeepsTheOldFileAndLaterAppendTargetsIt) {
    frmLinfuse& w = Window();
    const QString first = TempPath("first.txt");
    const QString second = TempPath("second.txt");
    ConvertToOutput(QStringLiteral("short"));
    OutputTo(first);
    WriteFileBytes(second, QByteArray("old"));

    ConvertToOutput(QString(100000, QLatin1Char('x')));
    {
        FileSizeLimit limit(1000);
        OutputTo(second);
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Output Error"));
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral(" - Error Outputting ") + second))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(FileBytes(second), QByteArray("old"));
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files).size(), 2);  // no temporary file left
    EXPECT_EQ(w.OutputFileName(), second);
    EXPECT_EQ(w.cmdAppendFile->toolTip(), QStringLiteral("Append text from the output window to ") + first);

    ConvertToOutput(QStringLiteral("more"));
    Click(w.cmdAppendFile);
    EXPECT_EQ(FileBytes(second), QByteArray("oldmore"));
    EXPECT_EQ(FileBytes(first), QByteArray("short"));
}

TEST_F(GuiTextInOut, AppendThatFailsReportsWithTheFileName) {
    frmLinfuse& w = Window();
    const QString folder = TempPath("folder");
    ConvertToOutput(QStringLiteral("text"));
    OutputTo(folder);
    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir(temp.path()).mkdir(QStringLiteral("folder")));
    Click(w.cmdAppendFile);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Append Error"));
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral(" - Error Appending ") + folder));
}

TEST_F(GuiTextInOut, CancelInEachDialogChangesNothingAndShowsNoMessage) {
    frmLinfuse& w = Window();
    w.rtfInput->SetText(QStringLiteral("input"));
    ConvertToOutput(QStringLiteral("input"));
    w.SetCaption(QStringLiteral("Linfuse - before"));
    const QString folder = QDir::currentPath();

    Click(w.cmdInputFile);  // no answer: cancelled
    Click(w.cmdOutputFile);
    w.mnuFileInput->trigger();
    w.mnuFileOutput->trigger();
    EXPECT_EQ(files.requests.size(), 4u);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(w.rtfInput->Text(), QStringLiteral("input"));
    EXPECT_EQ(w.Caption(), QStringLiteral("Linfuse - before"));
    EXPECT_EQ(w.OutputFileName(), QString());
    EXPECT_FALSE(w.cmdAppendFile->isEnabled());
    EXPECT_EQ(QDir::currentPath(), folder);
}

class FailingFilePicker : public ui::FilePicker {
public:
    std::optional<QString> Pick(QWidget*, const ui::FileRequest&) override { throw std::bad_alloc(); }
};

TEST_F(GuiTextInOut, AFailureWhileADialogIsShownEndsTheCommandWithoutAMessage) {
    FailingFilePicker failing;
    ui::SetFilePicker(&failing);  // the fixture's TearDown takes it away
    frmLinfuse& w = Window();
    w.rtfInput->SetText(QStringLiteral("input"));
    ConvertToOutput(QStringLiteral("input"));
    w.SetCaption(QStringLiteral("Linfuse - before"));
    const QString folder = QDir::currentPath();

    Click(w.cmdInputFile);
    Click(w.cmdOutputFile);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(w.rtfInput->Text(), QStringLiteral("input"));
    EXPECT_EQ(w.Caption(), QStringLiteral("Linfuse - before"));
    EXPECT_EQ(w.OutputFileName(), QString());
    EXPECT_FALSE(w.cmdAppendFile->isEnabled());
    EXPECT_EQ(QDir::currentPath(), folder);
}

TEST_F(GuiTextInOut, DialogsOpenInTheInitialFolder) {
    Window().dlgWinDialog->InitDir = temp.path();
    Click(Window().cmdInputFile);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].folder, temp.path());
    EXPECT_EQ(files.requests[0].fileName, QString());
}

}  // namespace
}  // namespace linfuse::test
