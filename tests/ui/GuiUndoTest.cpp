// Undo of Paste In, Input File and Go, and the standard command keys.
#include "WindowFixture.h"

#include "Clipboard.h"
#include "TextPane.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace linfuse::test {
namespace {

class GuiUndo : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QTest::mouseClick(Window().optCrKeepAll, Qt::LeftButton);
    }
    void Focus(QWidget* target) {
        target->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return target->hasFocus(); }, 5000));
    }
    // What Undo puts back, as the window shows it.
    std::vector<QString> Shown() {
        frmLinfuse& w = Window();
        return {w.rtfInput->Text(),    w.rtfOutput->Text(), w.txtLinesIn->text(),
                w.txtLinesOut->text(), w.Caption(),         ui::ClipboardText()};
    }
    // A converted state to come back to: input, output, counts, caption and
    // clipboard all different from what the command under test leaves.
    std::vector<QString> Converted() {
        frmLinfuse& w = Window();
        w.rtfInput->SetText(QStringLiteral("first\r\ntext"));
        QTest::mouseClick(w.cmdDoIt, Qt::LeftButton);
        w.SetCaption(QStringLiteral("Linfuse - earlier"));
        return Shown();
    }
};

TEST_F(GuiUndo, TakesBackTheLastGoPasteInOrInputFile) {
    const QString file = TempPath("mail.txt");
    WriteFileBytes(file, "from a file\r\nin three\r\nlines");
    frmLinfuse& w = Window();
    struct Command {
        const char* name;
        std::function<void()> prepare;  // part of the state to come back to
        std::function<void()> run;
    };
    const Command commands[] = {
        {"Go with other options", [] {},
         [&] {
             QTest::mouseClick(w.optCrDeleteAll, Qt::LeftButton);
             QTest::mouseClick(w.cmdDoIt, Qt::LeftButton);
         }},
        {"Ctrl+V in the char box", [] { ui::SetClipboardText(QStringLiteral("|")); },
         [&] {
             Focus(w.txtTrimChar);
             QTest::keyClick(w.txtTrimChar, Qt::Key_V, Qt::ControlModifier);
         }},
        {"Input File", [] {},
         [&] {
             files.answers.push_back(file);
             QTest::mouseClick(w.cmdInputFile, Qt::LeftButton);
         }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        QTest::mouseClick(w.optCrKeepAll, Qt::LeftButton);
        Converted();
        command.prepare();
        const std::vector<QString> before = Shown();
        command.run();
        ASSERT_NE(Shown(), before);
        ASSERT_TRUE(w.mnuEditUndo->isEnabled());
        w.mnuEditUndo->trigger();  // from a text box the menu is the way
        EXPECT_EQ(Shown(), before);
        EXPECT_FALSE(w.mnuEditUndo->isEnabled());  // one level
        EXPECT_TRUE(messages.shown.empty());
    }
}

// The second Go shares what the first one kept (the input read, the output
// with the clipboard's copy of it): Undo must still bring back the first
// Go's state exactly, also with the result held aside and after the user
// edited a pane between the two.
TEST_F(GuiUndo, UndoAfterTwoGosBringsBackExactlyTheStateOfTheFirst) {
    frmLinfuse& w = Window();
    struct Case {
        const char* name;
        qsizetype limit;
        std::function<void()> between;
    };
    // "one\ntwo\nthree": 13 characters, 15 with CR LF line ends.
    constexpr qsizetype firstResult = 13;
    const auto type = [&](ui::TextPane* pane, const QString& keys) {
        Focus(pane->View());
        QTest::keyClick(pane->View(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(pane->View(), keys);
    };
    const Case cases[] = {
        {"shown", frmLinfuse::DefaultOutputPaneLimit, [] {}},
        {"held aside", 5, [] {}},
        {"exactly at the limit", firstResult, [] {}},
        {"output edited", frmLinfuse::DefaultOutputPaneLimit, [&] { type(w.rtfOutput, QStringLiteral(" typed")); }},
        {"input edited", frmLinfuse::DefaultOutputPaneLimit, [&] { type(w.rtfInput, QStringLiteral(" more")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.OutputPaneLimit = c.limit;
        QTest::mouseClick(w.optCrKeepAll, Qt::LeftButton);
        w.rtfInput->SetText(QStringLiteral("one\r\ntwo\r\nthree"));
        QTest::mouseClick(w.cmdDoIt, Qt::LeftButton);
        c.between();
        std::vector<QString> before = Shown();
        before.push_back(w.OutputText());
        QTest::mouseClick(w.optCrDeleteAll, Qt::LeftButton);
        QTest::mouseClick(w.cmdDoIt, Qt::LeftButton);
        // The second Go converted the input as the pane holds it.
        ASSERT_EQ(w.OutputText(), QStringLiteral("one two ") + w.rtfInput->Text().section(u'\n', 2));
        w.mnuEditUndo->trigger();
        std::vector<QString> after = Shown();
        after.push_back(w.OutputText());
        EXPECT_EQ(after, before);
        EXPECT_EQ(w.OutputHeldAside(), c.limit < firstResult);
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(GuiUndo, CtrlZIsUndoOutsideThePanesAndTextBoxesWhichKeepItForTheirEditing) {
    frmLinfuse& w = Window();
    Converted();
    w.rtfInput->SetText(QStringLiteral("second"));
    const std::vector<QString> before = Shown();
    QTest::mouseClick(w.cmdDoIt, Qt::LeftButton);
    const std::vector<QString> after = Shown();

    Focus(w.txtTrimChar);
    QTest::keyClicks(w.txtTrimChar, QStringLiteral("7"));
    QTest::keyClick(w.txtTrimChar, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.txtTrimChar->text(), QStringLiteral(">"));  // the box's own undo
    Focus(w.rtfInput->View());
    QTest::keyClick(w.rtfInput->View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), after);

    Focus(w.chkTrimSpace);
    QTest::keyClick(w.chkTrimSpace, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), before);
}

TEST_F(GuiUndo, AClipboardThatHeldNoTextIsLeftAsItIs) {
    frmLinfuse& w = Window();
    w.rtfInput->SetText(QStringLiteral("kept"));
    ui::ClearClipboard();
    QTest::mouseClick(w.cmdDoIt, Qt::LeftButton);
    w.rtfInput->SetText(QStringLiteral("changed"));
    w.mnuEditUndo->trigger();
    EXPECT_EQ(w.rtfOutput->Text(), QStringLiteral("Output Window"));
    EXPECT_EQ(ui::ClipboardText(), QStringLiteral("kept"));
}

TEST_F(GuiUndo, ACommandThatChangedNothingKeepsTheUndoOfTheOneBefore) {
    frmLinfuse& w = Window();
    const std::vector<QString> before = Converted();
    QTest::mouseClick(w.cmdDoIt, Qt::LeftButton);
    w.rtfInput->SetText(QStringLiteral("x\r\n"));
    files.answers.push_back(QString());  // Input File cancelled
    QTest::mouseClick(w.cmdInputFile, Qt::LeftButton);
    files.answers.push_back(TempPath("missing.txt"));  // Input File failed
    QTest::mouseClick(w.cmdInputFile, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    w.mnuEditUndo->trigger();
    EXPECT_EQ(Shown(), before);
}

TEST_F(GuiUndo, CtrlOSAndQRunInputFileOutputFileAndExitFromPanesAndBoxes) {
    frmLinfuse& w = Window();
    int exits = 0;
    w.ShutDownHandler = [&] {
        ++exits;
        return false;
    };
    for (QWidget* target : std::initializer_list<QWidget*>{w.rtfInput->View(), w.txtTrimChar, w.cmdDoIt}) {
        SCOPED_TRACE(target->objectName().toStdString());
        files.requests.clear();
        Focus(target);
        QTest::keyClick(target, Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(files.requests.size(), 2u);
        EXPECT_FALSE(files.requests[0].save);
        EXPECT_TRUE(files.requests[1].save);
        const int exitsBefore = exits;
        QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(exits, exitsBefore + 1);
    }
}

}  // namespace
}  // namespace linfuse::test
