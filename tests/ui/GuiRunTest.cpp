// Go: the run, its Clean-up stage and its error report.
#include "WindowFixture.h"

#include "Clipboard.h"
#include "LineEnds.h"
#include "TextPane.h"
#include "WaitUntil.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <tuple>
#include <utility>

namespace linfuse::test {
namespace {

class GuiRun : public WindowTest {
protected:
    void Go(const QString& input) {
        Window().rtfInput->SetText(input);
        QTest::mouseClick(Window().cmdDoIt, Qt::LeftButton);
    }
};

TEST_F(GuiRun, CountBoxesShowNinesUntilTheFirstRun) {
    EXPECT_EQ(Window().txtLinesIn->text(), QStringLiteral("9999"));
    EXPECT_EQ(Window().txtLinesOut->text(), QStringLiteral("9999"));
}

TEST_F(GuiRun, EmptyInputGivesEmptyOutputAndClipboardAndCountsOfOne) {
    ui::SetClipboardText(QStringLiteral("earlier"));
    Go(QString());
    frmLinfuse& w = Window();
    EXPECT_EQ(w.rtfOutput->Text(), QString());
    EXPECT_EQ(ui::ClipboardText(), QString());
    EXPECT_EQ(w.txtLinesIn->text(), QStringLiteral(" 1"));
    EXPECT_EQ(w.txtLinesOut->text(), QStringLiteral(" 1"));
    EXPECT_EQ(w.pbDoIt->maximum(), 1);
    EXPECT_FALSE(w.pbDoIt->isVisible());
    EXPECT_EQ(w.MousePointer(), frmLinfuse::Pointer::Default);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GuiRun, KeepAllOnThreeLinesCountsFourAndPutsLfTextOnTheClipboard) {
    QTest::mouseClick(Window().optCrKeepAll, Qt::LeftButton);
    Go(QStringLiteral("one\r\ntwo\r\nthree\r\n"));
    frmLinfuse& w = Window();
    EXPECT_EQ(w.txtLinesIn->text(), QStringLiteral(" 4"));
    EXPECT_EQ(w.txtLinesOut->text(), QStringLiteral(" 4"));
    EXPECT_EQ(w.rtfOutput->Text(), QStringLiteral("one\r\ntwo\r\nthree\r\n"));
    EXPECT_EQ(ui::ClipboardText(), QStringLiteral("one\ntwo\nthree\n"));
}

TEST_F(GuiRun, JoinsAQuotedMailWithTheDefaultOptions) {
    Go(QStringLiteral("> Dear Bob,\n>\n> The meeting is\n> at noon.\n"));
    EXPECT_TRUE(Window().rtfOutput->Text().contains(QStringLiteral("The meeting is at noon.")));
    EXPECT_EQ(Window().txtLinesIn->text(), QStringLiteral(" 5"));
}

// The engine drops the no-break blank; a blank in its place would stay.
TEST_F(GuiRun, NoBreakSpaceReachesTheEngineAsItIs) {
    QTest::mouseClick(Window().optCrKeepAll, Qt::LeftButton);
    Go(QStringLiteral("a") + QChar(0x00A0) + QStringLiteral("b"));
    EXPECT_EQ(Window().rtfOutput->Text(), QStringLiteral("ab"));
}

// Options > Keep All Letters, chosen from the menu: the letters of any
// language reach the output pane and the clipboard as they were typed.
TEST_F(GuiRun, KeepAllLettersKeepsEveryLetterThroughPaneAndClipboard) {
    const QString mail = QStringLiteral(
        "> Hallo J\u00FCrgen, das Caf\u00E9 kostet 5 \u20AC.\r\n> \u041F\u0440\u0438\u0432\u0435\u0442, "
        "\u65E5\u672C\u8A9E \u2013 it\u2019s ready.\r\n");
    Go(mail);
    EXPECT_EQ(Window().rtfOutput->Text(), QStringLiteral("Hallo Jrgen, das Caf kostet 5 . ??????, ??? its ready. "));
    Window().mnuOptionsKeepLetters->trigger();
    ASSERT_TRUE(Window().mnuOptionsKeepLetters->isChecked());
    Go(mail);
    const QString kept = QStringLiteral(
        "Hallo J\u00FCrgen, das Caf\u00E9 kostet 5 \u20AC. \u041F\u0440\u0438\u0432\u0435\u0442, \u65E5\u672C\u8A9E "
        "\u2013 it\u2019s ready. ");
    EXPECT_EQ(Window().rtfOutput->Text(), kept);
    EXPECT_EQ(ui::ClipboardText(), kept);
    EXPECT_TRUE(Window().ReadControlValues().KeepLetters);
}

// Options > Keep Quote Levels and Keep Lists and Signatures, chosen from
// the menu: who said what, the list and the signature reach the pane.
TEST_F(GuiRun, MailMenuItemsKeepLevelsListsAndSignature) {
    const QString mail = QStringLiteral(
        "> > This line was wrapped by\r\n> > the sender\r\n> I agree:\r\n> - eggs\r\n> - milk\r\n-- \r\nAnn\r\n");
    Window().mnuOptionsKeepQuotes->trigger();
    Window().mnuOptionsKeepLists->trigger();
    Go(mail);
    EXPECT_EQ(
        Window().rtfOutput->Text(),
        QStringLiteral(
            ">> This line was wrapped by the sender \r\n> I agree: \r\n> - eggs \r\n> - milk \r\n-- \r\nAnn\r\n"));
    const ControlValues values = Window().ReadControlValues();
    EXPECT_TRUE(values.KeepQuotes);
    EXPECT_TRUE(values.KeepLists);
}

// The clipboard gets the text as the output pane holds it, also where the
// pane takes characters of the result for line ends.
TEST_F(GuiRun, ClipboardGetsThePanesTextWhereThePaneMakesLineEnds) {
    QTest::mouseClick(Window().optCrKeepAll, Qt::LeftButton);
    Window().mnuOptionsKeepLetters->trigger();
    // clang-format off
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("caf\u00E9\r\nbar"), QStringLiteral("caf\u00E9\nbar")},
        {QStringLiteral("a\u2028b\u2029c\r\nd"), QStringLiteral("a\nb\nc\nd")},
    };
    // clang-format on
    for (const auto& [input, clipboard] : cases) {
        Go(input);
        EXPECT_EQ(ui::ClipboardText(), clipboard);
        EXPECT_EQ(ui::ClipboardText(), ui::ToLf(Window().rtfOutput->Text()));
    }
}

// Options > Join Hyphenated Words with a language of the submenu (the tests'
// own dictionaries): the word broken at a line end comes back whole.
TEST_F(GuiRun, JoinHyphenatedWordsUsesTheLanguageChosenInTheSubmenu) {
    const QString page = QStringLiteral("The exam-\r\nple is well-\r\nknown.\r\n");
    Go(page);
    EXPECT_EQ(Window().rtfOutput->Text(), QStringLiteral("The exam- ple is well- known. "));
    QMenu* languages = Window().mnuOptionsHyphenLanguage;
    QStringList captions;
    for (const QAction* item : languages->actions()) captions << item->text();
    ASSERT_EQ(captions,
              (QStringList{QStringLiteral("Locale's Language"), QStringLiteral("de_TEST"), QStringLiteral("en_TEST")}));
    ASSERT_TRUE(languages->menuAction()->isEnabled());
    languages->actions().at(2)->trigger();
    Window().mnuOptionsJoinHyphens->trigger();
    Go(page);
    EXPECT_EQ(Window().rtfOutput->Text(), QStringLiteral("The example is well-known. "));
    EXPECT_EQ(ui::ClipboardText(), QStringLiteral("The example is well-known. "));
    const ControlValues values = Window().ReadControlValues();
    EXPECT_TRUE(values.JoinHyphens);
    EXPECT_EQ(values.HyphenLanguage, "en_TEST");
    // One language checked at a time.
    languages->actions().at(1)->trigger();
    EXPECT_EQ(Window().ReadControlValues().HyphenLanguage, "de_TEST");
    EXPECT_FALSE(languages->actions().at(2)->isChecked());
}

// Options > Tags Match Whole Names and Tidy Line Ends, chosen from the
// menu: a forwarded header block keeps its longer names whole, and the
// text leaves without pad spaces, ending in one line end.
TEST_F(GuiRun, WholeNamesAndTidyLineEndsReachPaneAndClipboard) {
    const QString mail = QStringLiteral("> From: Ann\r\n> Reply-To: ann\r\n> Subject: Hi\r\n\r\n");
    Go(mail);
    const QString before = Window().rtfOutput->Text();
    EXPECT_TRUE(before.contains(QStringLiteral("Reply-\r\nTo:"))) << before.toStdString();
    Window().mnuOptionsTagWords->trigger();
    Window().mnuOptionsTidyEnds->trigger();
    ASSERT_TRUE(Window().mnuOptionsTagWords->isChecked() && Window().mnuOptionsTidyEnds->isChecked());
    Go(mail);
    EXPECT_EQ(Window().rtfOutput->Text(), QStringLiteral("From: Ann Reply-To: ann\r\nSubject: Hi\r\n"));
    EXPECT_EQ(ui::ClipboardText(), QStringLiteral("From: Ann Reply-To: ann\nSubject: Hi\n"));
    EXPECT_EQ(Window().txtLinesOut->text(), QStringLiteral(" 3"));
    const ControlValues values = Window().ReadControlValues();
    EXPECT_TRUE(values.TagWords && values.TidyEnds);
}

TEST_F(GuiRun, FailingRunReportsAndKeepsOutputCountsAndClipboard) {
    frmLinfuse& w = Window();
    Go(QStringLiteral("first\r\nrun"));
    const QString output = w.rtfOutput->Text();
    const QString clipboard = ui::ClipboardText();
    ASSERT_EQ(w.txtLinesIn->text(), QStringLiteral(" 2"));

    w.txtTabSpaces->setText(QStringLiteral("40000"));
    Go(QStringLiteral("second\r\nrun\r\nhere"));
    ASSERT_EQ(messages.shown.size(), 1u);
    const ShownMessage& m = messages.shown[0];
    EXPECT_EQ(m.icon, ui::MessageIcon::Warning);
    EXPECT_EQ(m.title, QStringLiteral("Begin Processing Error"));
    EXPECT_EQ(m.text, QStringLiteral("Overflow - Error at input line  1"));
    EXPECT_EQ(m.pointer, frmLinfuse::Pointer::Hourglass);  // the box comes before the pointer is back

    EXPECT_EQ(w.rtfOutput->Text(), output);
    EXPECT_EQ(ui::ClipboardText(), clipboard);
    EXPECT_EQ(w.txtLinesIn->text(), QStringLiteral(" 2"));
    EXPECT_EQ(w.txtLinesOut->text(), QStringLiteral(" 1"));
    EXPECT_EQ(w.MousePointer(), frmLinfuse::Pointer::Default);
    EXPECT_FALSE(w.pbDoIt->isVisible());
}

// Go frees the output pane's document for the run and puts it back after a
// failure: the user finds the text where it was, cursor and scroll included.
TEST_F(GuiRun, FailingRunKeepsTheUsersPlaceInTheOutputPane) {
    frmLinfuse& w = Window();
    QTest::mouseClick(w.optCrKeepAll, Qt::LeftButton);
    QString lines;
    for (int i = 0; i < 500; ++i) lines += QStringLiteral("line %1 %2\r\n").arg(i).arg(QString(90, u'x'));
    Go(lines);
    const QScrollBar* bar = static_cast<QAbstractScrollArea*>(w.rtfOutput->View())->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0; }, GenerousDeadlineMs));
    ui::TextPane::Place place{30000, 30010, (bar->maximum() + 1) / 2, 0};
    w.rtfOutput->SetPlace(place);
    place = w.rtfOutput->CurrentPlace();
    ASSERT_GT(place.vertical, 0);
    w.txtTabSpaces->setText(QStringLiteral("40000"));
    Go(QStringLiteral("other"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(w.rtfOutput->Text(), lines);
    const ui::TextPane::Place kept = w.rtfOutput->CurrentPlace();
    EXPECT_EQ(std::tie(kept.anchor, kept.position, kept.vertical, kept.horizontal),
              std::tie(place.anchor, place.position, place.vertical, place.horizontal));
}

TEST_F(GuiRun, FailureInALaterStageShowsTheBarDuringTheReport) {
    frmLinfuse& w = Window();
    QTest::mouseClick(w.chkReWrap, Qt::LeftButton);
    w.txtZone->setText(QStringLiteral("-5"));
    Go(QStringLiteral("some words\r\nto wrap"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Rewrap Processing Error"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Invalid length - Error at input line  2"));
    EXPECT_TRUE(messages.shown[0].barVisible);
    EXPECT_FALSE(w.pbDoIt->isVisible());
    EXPECT_EQ(w.MousePointer(), frmLinfuse::Pointer::Default);
}

TEST_F(GuiRun, LongRunAfterShortAndShortAfterLongShowOnlyTheirOwnText) {
    QTest::mouseClick(Window().optCrKeepAll, Qt::LeftButton);
    const QString longText = QString(5000, QLatin1Char('x'));
    Go(QStringLiteral("short"));
    Go(longText);
    EXPECT_EQ(Window().rtfOutput->Text(), longText);
    EXPECT_EQ(Window().pbDoIt->maximum(), 5001);
    Go(QStringLiteral("short"));
    EXPECT_EQ(Window().rtfOutput->Text(), QStringLiteral("short"));
}

}  // namespace
}  // namespace linfuse::test
