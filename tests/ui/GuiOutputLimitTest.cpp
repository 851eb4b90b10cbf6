// A result longer than the output pane shows: held aside, with a notice in
// the pane, and still handed out whole by the clipboard, Output File, Append,
// Exit and Undo.
#include "WindowFixture.h"

#include "Clipboard.h"
#include "TextPane.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace linfuse::test {
namespace {

const QString Input = QStringLiteral("first line\r\nsecond line\r\nthird");
const QByteArray Result = "first line\nsecond line\nthird";  // 28 characters

class GuiOutputLimit : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QTest::mouseClick(Window().optCrKeepAll, Qt::LeftButton);
    }
    void Go(const QString& input) {
        Window().rtfInput->SetText(input);
        QTest::mouseClick(Window().cmdDoIt, Qt::LeftButton);
    }
    bool PaneTakesTyping() { return !static_cast<QPlainTextEdit*>(Window().rtfOutput->View())->isReadOnly(); }
    // Output File, then Append twice: what the file holds.
    QByteArray WrittenAndAppended() {
        const QString path = TempPath("out.txt");
        files.answers.push_back(path);
        QTest::mouseClick(Window().cmdOutputFile, Qt::LeftButton);
        QTest::mouseClick(Window().cmdAppendFile, Qt::LeftButton);
        Window().mnuFileAppend->trigger();
        return FileBytes(path);
    }
};

TEST_F(GuiOutputLimit, AResultAboveTheLimitReachesClipboardFilesAndExitWholeWithANoticeInThePane) {
    frmLinfuse& w = Window();
    struct Case {
        qsizetype limit;
        bool aside;
    };
    for (const Case c : {Case{Result.size() - 1, true}, Case{Result.size(), false}}) {
        SCOPED_TRACE(c.limit);
        w.OutputPaneLimit = c.limit;
        Go(Input);
        EXPECT_EQ(w.OutputHeldAside(), c.aside);
        const QString pane = w.rtfOutput->Text();
        if (c.aside) {
            EXPECT_EQ(pane, QStringLiteral(
                                "The result, 3 lines and 28 characters, is longer than this pane shows (27 "
                                "characters). It is on the clipboard, and Output File and Append write it whole."));
        } else {
            EXPECT_EQ(pane, QString::fromLatin1(Result).replace(u'\n', QStringLiteral("\r\n")));
        }
        EXPECT_EQ(PaneTakesTyping(), !c.aside);
        EXPECT_EQ(w.txtLinesOut->text(), QStringLiteral(" 3"));
        EXPECT_EQ(ui::ClipboardText().toLatin1(), Result);
        EXPECT_EQ(WrittenAndAppended(), Result + Result + Result);
        ui::SetClipboardText(QStringLiteral("something else"));
        ASSERT_TRUE(w.PutOutputOnClipboard());  // Exit's first step
        EXPECT_EQ(ui::ClipboardText().toLatin1(), Result);
        EXPECT_TRUE(messages.shown.empty());
    }
}

// After a result held aside, a shorter one is the pane's again: the pane
// takes typing, and what is typed is what Output File writes.
TEST_F(GuiOutputLimit, AShorterResultAfterwardsIsThePanesAgain) {
    frmLinfuse& w = Window();
    w.OutputPaneLimit = 10;
    Go(Input);
    ASSERT_TRUE(w.OutputHeldAside());
    Go(QStringLiteral("short"));
    EXPECT_FALSE(w.OutputHeldAside());
    ASSERT_TRUE(PaneTakesTyping());
    w.rtfOutput->View()->setFocus();
    QTest::keyClick(w.rtfOutput->View(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w.rtfOutput->View(), QStringLiteral("!"));
    EXPECT_EQ(WrittenAndAppended(), QByteArray("short!short!short!"));
}

// Undo puts a result held aside back as it was, held aside again.
TEST_F(GuiOutputLimit, UndoBringsBackAResultHeldAsideAndTheOneBeforeIt) {
    frmLinfuse& w = Window();
    w.OutputPaneLimit = 10;
    Go(QStringLiteral("short"));
    Go(Input);
    ASSERT_TRUE(w.OutputHeldAside());
    w.mnuEditUndo->trigger();
    EXPECT_FALSE(w.OutputHeldAside());
    EXPECT_EQ(w.rtfOutput->Text(), QStringLiteral("short"));
    EXPECT_TRUE(PaneTakesTyping());

    Go(Input);
    Go(QStringLiteral("short"));
    ASSERT_FALSE(w.OutputHeldAside());
    w.mnuEditUndo->trigger();
    EXPECT_TRUE(w.OutputHeldAside());
    EXPECT_FALSE(PaneTakesTyping());
    EXPECT_EQ(ui::ClipboardText().toLatin1(), Result);
    EXPECT_EQ(WrittenAndAppended(), Result + Result + Result);
}

}  // namespace
}  // namespace linfuse::test
