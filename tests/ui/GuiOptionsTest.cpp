// The option controls' rules, driven through the real widgets.
#include "ChoiceMenu.h"
#include "TagList.h"
#include "WindowFixture.h"
#include "frmTags.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <variant>

namespace linfuse::test {
namespace {

using GuiOptions = WindowTest;

void SetCheck(QAbstractButton* button, bool checked) {
    if (button->isChecked() != checked) QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(button->isChecked(), checked);
}

TEST_F(GuiOptions, ZoneControlsFollowZoneModeAndReWrap) {
    struct Case {
        bool zoneMode;
        bool reWrap;
        bool inUse;
        const char* tip;
    };
    const Case cases[] = {
        {true, true, true,
         "Keep line-returns in lines shorter than the Zone column - and ReWrap the output window with CRs "
         "at words less than the Zone width"},
        {true, false, true, "Keep line-returns in lines shorter than the Zone column"},
        {false, true, true, "ReWrap the output window with CRs at words less than the Zone width"},
        {false, false, false, "Zone is used for CR Zone and ReWrap options"},
    };
    frmLinfuse& w = Window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        QTest::mouseClick(c.zoneMode ? w.optCrZone : w.optCrDeleteAll, Qt::LeftButton);
        SetCheck(w.chkReWrap, c.reWrap);
        EXPECT_EQ(w.txtZone->isEnabled(), c.inUse);
        EXPECT_EQ(w.sliZone->isVisible(), c.inUse);
        EXPECT_EQ(w.txtZone->toolTip(), QString::fromUtf8(c.tip));
        EXPECT_TRUE(w.chkCrSpPad->isEnabled());
        EXPECT_EQ(w.sliZone->toolTip(),
                  QStringLiteral("Adjust slider to set the Zone value for Zone and ReWrap options"));
    }
}

TEST_F(GuiOptions, UseTagsEnablesTagListAndEditAndLeavesAnOpenEditorOpen) {
    frmLinfuse& w = Window();
    SetCheck(w.chkUseTags, true);
    QTest::mouseClick(w.cmdEditTags, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.Tags()));
    EXPECT_EQ(w.Tags()->parentWidget(), nullptr);

    SetCheck(w.chkUseTags, false);
    EXPECT_FALSE(w.lstTags->isEnabled());
    EXPECT_FALSE(w.cmdEditTags->isEnabled());
    EXPECT_TRUE(w.Tags()->isVisible());

    SetCheck(w.chkUseTags, true);
    EXPECT_TRUE(w.lstTags->isEnabled());
    EXPECT_TRUE(w.cmdEditTags->isEnabled());
}

TEST_F(GuiOptions, ZoneBoxMovesSliderAtOnceAndLayoutPassWritesItBack) {
    frmLinfuse& w = Window();
    QTest::mouseClick(w.optCrZone, Qt::LeftButton);
    w.txtZone->selectAll();
    QTest::keyClicks(w.txtZone, QStringLiteral("57.5"));
    EXPECT_EQ(w.sliZone->value(), 58);  // halves to the even neighbour
    EXPECT_EQ(w.txtZone->text(), QStringLiteral("57.5"));

    w.txtZone->setText(QStringLiteral("56.5"));
    EXPECT_EQ(w.sliZone->value(), 56);
    w.txtZone->setText(QStringLiteral("57.5"));

    ResizeTwips(11000, 7000);
    EXPECT_EQ(w.txtZone->text(), QStringLiteral(" 58"));
}

TEST_F(GuiOptions, ZoneOutsideSliderRangeLeavesSliderAtNearestEnd) {
    frmLinfuse& w = Window();
    for (const char* text : {"1e300", "99999999999", "&HFFFFFF"}) {
        w.txtZone->setText(QString::fromLatin1(text));
        EXPECT_EQ(w.sliZone->value(), w.sliZone->maximum()) << text;
    }
    for (const char* text : {"-5", "abc", ""}) {
        w.txtZone->setText(QString::fromLatin1(text));
        EXPECT_EQ(w.sliZone->value(), 2) << text;
    }
    w.Form_Resize();
    EXPECT_EQ(w.txtZone->text(), QStringLiteral(" 2"));
}

TEST_F(GuiOptions, DraggedSliderDoesNotChangeZoneBeforeLayoutPass) {
    frmLinfuse& w = Window();
    QTest::mouseClick(w.optCrZone, Qt::LeftButton);
    w.txtZone->setText(QStringLiteral("4"));
    QTest::keyClick(w.sliZone, Qt::Key_End);  // the user moves the thumb
    EXPECT_EQ(w.sliZone->value(), 95);
    EXPECT_EQ(w.txtZone->text(), QStringLiteral("4"));
    EXPECT_EQ(w.ReadControlValues().Zone, "4");
}

TEST_F(GuiOptions, TabModulusBelowOneBecomesOneWhenFocusMovesOn) {
    struct Case {
        const char* typed;
        const char* after;
    };
    const Case cases[] = {{"0", "1"},  {"0.9", "1"}, {"-3", "1"},    {"", "1"},
                          {"x8", "1"}, {"1", "1"},   {"1.5", "1.5"}, {"500", "500"}};
    frmLinfuse& w = Window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w.txtTabSpaces->setFocus();
        w.txtTabSpaces->selectAll();
        QTest::keyClick(w.txtTabSpaces, Qt::Key_Delete);
        QTest::keyClicks(w.txtTabSpaces, QString::fromLatin1(c.typed));
        EXPECT_EQ(w.txtTabSpaces->text(), QString::fromLatin1(c.typed));  // no check while typing
        QTest::keyClick(w.txtTabSpaces, Qt::Key_Tab);
        EXPECT_FALSE(w.txtTabSpaces->hasFocus());
        EXPECT_EQ(w.txtTabSpaces->text(), QString::fromLatin1(c.after));
    }
}

TEST_F(GuiOptions, TabModulusStaysWhenAMenuOpensOrAnotherWindowBecomesActive) {
    frmLinfuse& w = Window();
    w.txtTabSpaces->setFocus();
    w.txtTabSpaces->setText(QStringLiteral("0"));

    w.mnuFile->popup(w.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.mnuFile));
    w.mnuFile->close();
    EXPECT_EQ(w.txtTabSpaces->text(), QStringLiteral("0"));

    w.Tags()->show();
    w.Tags()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.Tags()));
    EXPECT_EQ(w.txtTabSpaces->text(), QStringLiteral("0"));
    // A run from the menu sees the value as typed.
    EXPECT_EQ(w.ReadControlValues().TabSpaces, "0");
}

TEST_F(GuiOptions, OptionButtonsFormOneGroupThatCanHoldNone) {
    frmLinfuse& w = Window();
    QTest::mouseClick(w.optCrKeepAll, Qt::LeftButton);
    QTest::mouseClick(w.optCrKeepAll, Qt::LeftButton);  // a second click keeps it set
    EXPECT_EQ(w.GetReturnMode(), ReturnMode::CrKeepAll);
    QTest::mouseClick(w.optCrZone, Qt::LeftButton);
    EXPECT_FALSE(w.optCrKeepAll->isChecked());
    EXPECT_EQ(w.GetReturnMode(), ReturnMode::CrZone);

    w.SetReturnMode(ReturnMode::None);
    for (QRadioButton* b : {w.optCrKeepAll, w.optCrDeleteAll, w.opt2Cr2Cr, w.optCrZone}) {
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    }
    EXPECT_EQ(w.ReadControlValues().Mode, ReturnMode::None);
    // The Zone mode's controls follow a code change too.
    EXPECT_FALSE(w.txtZone->isEnabled());

    QTest::mouseClick(w.optCrDeleteAll, Qt::LeftButton);
    EXPECT_EQ(w.GetReturnMode(), ReturnMode::CrDeleteAll);
    QTest::mouseClick(w.opt2Cr2Cr, Qt::LeftButton);
    EXPECT_EQ(w.GetReturnMode(), ReturnMode::TwoCrTwoCr);
    EXPECT_FALSE(w.optCrDeleteAll->isChecked());
}

TEST_F(GuiOptions, RunReadsEveryControl) {
    frmLinfuse& w = Window();
    SetCheck(w.chkTrimSpace, false);
    SetCheck(w.chkTrimTab, true);
    SetCheck(w.chkTrimChar, false);
    w.txtTrimChar->setText(QStringLiteral("|"));
    QTest::mouseClick(w.optCrZone, Qt::LeftButton);
    w.txtZone->setText(QStringLiteral(" 40"));
    SetCheck(w.chkCrSpPad, false);
    SetCheck(w.chkNSp1Sp, false);
    SetCheck(w.chkTabSpaces, true);
    w.txtTabSpaces->setText(QStringLiteral("4"));
    SetCheck(w.chkUseTags, false);
    SetCheck(w.chkReWrap, true);
    ASSERT_GT(w.lstTags->count(), 2);
    w.lstTags->item(1)->setCheckState(Qt::Unchecked);

    ControlValues expected;
    expected.TrimSpace = false;
    expected.TrimTab = true;
    expected.TrimChar = false;
    expected.LeadChar = "|";
    expected.Mode = ReturnMode::CrZone;
    expected.Zone = " 40";
    expected.CrSpPad = false;
    expected.nSp1Sp = false;
    expected.TabToSpaces = true;
    expected.TabSpaces = "4";
    expected.UseTags = false;
    expected.ReWrap = true;
    for (int i = 0; i < w.lstTags->count(); ++i)
        expected.Tags.push_back({w.lstTags->item(i)->text().toStdString(), i != 1});
    EXPECT_EQ(w.ReadControlValues(), expected);
}

// The window's list against the option table: each row's control, of the
// kind its form needs, in the row's place.
TEST_F(GuiOptions, EachOptionRowHasItsControl) {
    struct Expected {
        const char* key;  // none: not stored
        const char* control;
    };
    // clang-format off
    const Expected expected[] = {
        {"TrimSpace", "chkTrimSpace"},
        {"TrimTab", "chkTrimTab"},
        {"TrimChar", "chkTrimChar"},
        {"LeadChar", "txtTrimChar"},
        {"CrKeepAll", "optCrKeepAll"},
        {"CrDeleteAll", "optCrDeleteAll"},
        {"2Cr2Cr", "opt2Cr2Cr"},
        {"CrZone", "optCrZone"},
        {"Zone", "txtZone"},
        {"CrSpPad", "chkCrSpPad"},
        {"nSp1Sp", "chkNSp1Sp"},
        {"TabToSpaces", "chkTabSpaces"},
        {"TabSpaces", "txtTabSpaces"},
        {"UseTags", "chkUseTags"},
        {"KeepLetters", "mnuOptionsKeepLetters"},
        {"KeepQuotes", "mnuOptionsKeepQuotes"},
        {"KeepLists", "mnuOptionsKeepLists"},
        {"TagWords", "mnuOptionsTagWords"},
        {"TidyEnds", "mnuOptionsTidyEnds"},
        {"JoinHyphens", "mnuOptionsJoinHyphens"},
        {"HyphenLanguage", "mnuOptionsHyphenLanguage"},
        {nullptr, "chkReWrap"},
    };
    // clang-format on
    ASSERT_EQ(std::size(expected), OptionTable.size());
    const ui::OptionControlList& controls = Window().OptionControls();
    for (std::size_t i = 0; i < OptionTable.size(); ++i) {
        const OptionRow& row = OptionTable[i];
        SCOPED_TRACE(expected[i].control);
        EXPECT_STREQ(row.Key, expected[i].key);
        EXPECT_EQ(controls[i].index(), static_cast<std::size_t>(row.Form));
        const QObject* control = std::visit([](auto* c) -> const QObject* { return c; }, controls[i]);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->objectName(), QString::fromLatin1(expected[i].control));
        if (const auto* item = std::get_if<QAction*>(&controls[i])) {
            EXPECT_TRUE((*item)->isCheckable());
        }
    }
}

// Without any dictionary the language submenu is greyed and its tip names
// the package to install; a stored language still reads back.
TEST_F(GuiOptions, WithoutDictionariesTheLanguageSubmenuIsDisabledAndNamesThePackage) {
    QMenu options;
    QMenu* languages = options.addMenu(QStringLiteral("Hyphenation Language"));
    ui::FillLanguageMenu(languages, {});
    EXPECT_FALSE(languages->menuAction()->isEnabled());
    EXPECT_TRUE(languages->menuAction()->toolTip().contains(QStringLiteral("hunspell-en-us")));
    ASSERT_EQ(languages->actions().size(), 1);
    EXPECT_EQ(ui::ChosenText(languages), "");
    ui::Choose(languages, "fr_FR");  // a stored language whose dictionary went
    EXPECT_EQ(ui::ChosenText(languages), "fr_FR");
    ui::Choose(languages, "");
    EXPECT_EQ(ui::ChosenText(languages), "");
    EXPECT_EQ(languages->actions().size(), 2);
}

// A window made where no dictionary is installed greys both hyphen items,
// and each names the package to install. With dictionaries, Join Hyphenated
// Words borrows no tip from the submenu (whose tip is then its caption).
TEST_F(GuiOptions, AWindowWithoutDictionariesGreysTheHyphenItems) {
    const QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QByteArray tests = qgetenv("LINFUSE_DICTIONARY_DIR");
    qputenv("LINFUSE_DICTIONARY_DIR", empty.path().toLocal8Bit());
    const auto bare = std::make_unique<frmLinfuse>();
    qputenv("LINFUSE_DICTIONARY_DIR", tests);
    for (const QAction* item : {bare->mnuOptionsJoinHyphens, bare->mnuOptionsHyphenLanguage->menuAction()}) {
        SCOPED_TRACE(item->objectName().toStdString());
        EXPECT_FALSE(item->isEnabled());
        EXPECT_TRUE(item->toolTip().contains(QStringLiteral("hunspell-en-us")));
    }
    EXPECT_TRUE(Window().mnuOptionsJoinHyphens->isEnabled());
    EXPECT_EQ(Window().mnuOptionsJoinHyphens->toolTip().toStdString(), "Join Hyphenated Words");
}

// Each row's value goes into its control and reads back from it.
TEST_F(GuiOptions, EveryOptionValueReadsBackFromItsControl) {
    frmLinfuse& w = Window();
    for (ReturnMode mode : {ReturnMode::None, ReturnMode::CrKeepAll, ReturnMode::CrDeleteAll, ReturnMode::CrZone}) {
        ControlValues values;
        for (const OptionRow& row : OptionTable) {
            if (row.Flag) values.*row.Flag = !(values.*row.Flag);
            if (row.Text) values.*row.Text = "\xC3\xA9" + values.*row.Text;
        }
        values.Mode = mode;
        values.Tags = ui::ReadTagItems(w.lstTags);
        SCOPED_TRACE(testing::PrintToString(values));
        for (const OptionRow& row : OptionTable) w.SetOptionValue(row, values);
        EXPECT_EQ(w.ReadControlValues(), values);
    }
}

}  // namespace
}  // namespace linfuse::test
