// Convert as Options Change: the output follows the user's changes of the
// options, and nothing else starts a run.
#include "WindowFixture.h"

#include "Clipboard.h"
#include "TextPane.h"
#include "WaitUntil.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace linfuse::test {
namespace {

class GuiLive : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        frmLinfuse& w = Window();
        QTest::mouseClick(w.optCrKeepAll, Qt::LeftButton);
        w.rtfInput->SetText(QStringLiteral("  one\r\ntwo three four five six"));
        QTest::mouseClick(w.cmdDoIt, Qt::LeftButton);
        live = w.findChild<QTimer*>(QStringLiteral("tmrLive"));
        ASSERT_NE(live, nullptr);
        w.mnuOptionsLive->trigger();
        ASSERT_TRUE(RunEnded());
    }
    // Waits on the event loop until the output pane shows text.
    ::testing::AssertionResult OutputBecomes(const QString& text) {
        if (QTest::qWaitFor([&] { return Window().rtfOutput->Text() == text; }, GenerousDeadlineMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the output is \"" << Window().rtfOutput->Text().toStdString() << '"';
    }
    // The run that the last change started has ended.
    bool RunEnded() {
        return QTest::qWaitFor([&] { return !live->isActive(); }, GenerousDeadlineMs);
    }

    QTimer* live = nullptr;
};

TEST_F(GuiLive, ACheckBoxToggledConvertsAgain) {
    frmLinfuse& w = Window();
    ASSERT_TRUE(OutputBecomes(QStringLiteral("one\r\ntwo three four five six")));
    QTest::mouseClick(w.chkTrimSpace, Qt::LeftButton);                              // off: the blanks stay
    EXPECT_TRUE(OutputBecomes(QStringLiteral(" one\r\ntwo three four five six")));  // nSp->1Sp
    EXPECT_EQ(ui::ClipboardText(), QStringLiteral(" one\ntwo three four five six"));
    EXPECT_TRUE(w.mnuEditUndo->isEnabled());  // as a click on Go
}

TEST_F(GuiLive, AZoneTypedDigitByDigitEndsWithTheLastValuesOutput) {
    frmLinfuse& w = Window();
    QTest::mouseClick(w.chkReWrap, Qt::LeftButton);
    w.txtZone->setFocus();
    w.txtZone->selectAll();
    QTest::keyClicks(w.txtZone, QStringLiteral("1"));
    QTest::keyClicks(w.txtZone, QStringLiteral("2"));
    EXPECT_TRUE(OutputBecomes(QStringLiteral("one\r\ntwo three \r\nfour five six")));
    QTest::keyClick(w.txtZone, Qt::Key_Backspace);
    QTest::keyClicks(w.txtZone, QStringLiteral("9"));
    EXPECT_TRUE(OutputBecomes(QStringLiteral("one\r\ntwo three four \r\nfive six")));
}

TEST_F(GuiLive, ChangesMadeByCodeAndTheLayoutPassStartNoRun) {
    frmLinfuse& w = Window();
    w.chkTrimSpace->setChecked(false);
    w.optCrDeleteAll->setChecked(true);
    w.txtZone->setText(QStringLiteral("20"));
    w.mnuOptionsKeepLetters->setChecked(true);
    ResizeTwips(12000, 7000);
    EXPECT_FALSE(live->isActive());
    // Off, the user's changes wait for Go; so they do over the input limit.
    w.mnuOptionsLive->trigger();
    QTest::mouseClick(w.chkTrimSpace, Qt::LeftButton);
    EXPECT_FALSE(live->isActive());
    w.mnuOptionsLive->trigger();
    ASSERT_TRUE(RunEnded());
    w.rtfInput->SetText(QString(frmLinfuse::LiveInputLimit + 1, QLatin1Char('x')));
    QTest::mouseClick(w.chkTrimSpace, Qt::LeftButton);
    EXPECT_FALSE(live->isActive());
    EXPECT_TRUE(w.mnuOptionsLive->toolTip().contains(QStringLiteral("waits for Go")));
}

TEST_F(GuiLive, ATagCheckedInTheListConvertsAgain) {
    frmLinfuse& w = Window();
    w.lstTags->clear();
    w.lstTags->addItem(QStringLiteral("four"));
    w.lstTags->item(0)->setFlags(w.lstTags->item(0)->flags() | Qt::ItemIsUserCheckable);
    w.lstTags->item(0)->setCheckState(Qt::Checked);
    ASSERT_TRUE(OutputBecomes(QStringLiteral("one\r\ntwo three \r\nfour five six")));
    w.lstTags->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(OutputBecomes(QStringLiteral("one\r\ntwo three four five six")));
}

TEST_F(GuiLive, AFailureIsReportedOnceForARowOfChanges) {
    frmLinfuse& w = Window();
    QTest::mouseClick(w.chkTabSpaces, Qt::LeftButton);
    ASSERT_TRUE(RunEnded());
    w.txtTabSpaces->setFocus();
    const auto typed = [&](const char* text) {
        w.txtTabSpaces->selectAll();
        QTest::keyClicks(w.txtTabSpaces, QString::fromLatin1(text));
        return RunEnded();
    };
    // Beyond the 16-bit modulus: one report, however many runs fail.
    ASSERT_TRUE(typed("40000"));
    ASSERT_TRUE(typed("400000"));
    EXPECT_EQ(messages.shown.size(), 1u);
    // A run that converts lets the next failure show.
    ASSERT_TRUE(typed("4"));
    ASSERT_TRUE(typed("40000"));
    EXPECT_EQ(messages.shown.size(), 2u);
}

}  // namespace
}  // namespace linfuse::test
