// The settings store through the real start-up and shut-down: what a store
// gives the controls, and what shut-down leaves in the file.
#include "BuiltInTags.h"
#include "LifecycleFixture.h"
#include "TagList.h"
#include "Twips.h"
#include "frmTags.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>

namespace linfuse::test {
namespace {

using ui::ToPixels;

class settingsStore : public LifecycleTest {
protected:
    static double ScreenWidth() { return ui::ScreenWidthTwips(); }
    static double ScreenHeight() { return ui::ScreenHeightTwips(); }
    QRect EditorFrame() { return Window().Tags()->frameGeometry(); }
};

TEST_F(settingsStore, FreshStoreGivesEveryDefault) {
    StartUp();
    ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
    frmLinfuse& w = Window();
    EXPECT_EQ(w.Top(), 105);
    EXPECT_EQ(w.Left(), 0);
    EXPECT_EQ(w.Width(), ScreenWidth() - 105);
    EXPECT_EQ(w.Height(), std::min(6800.0, ScreenHeight() - 105));
    EXPECT_EQ(EditorFrame(),
              QRect(ToPixels(ScreenWidth() / 2), ToPixels(ScreenHeight() / 2), ToPixels(3700), ToPixels(2400)));

    EXPECT_TRUE(w.chkTrimSpace->isChecked());
    EXPECT_TRUE(w.chkTrimTab->isChecked());
    EXPECT_TRUE(w.chkTrimChar->isChecked());
    EXPECT_EQ(w.txtTrimChar->text(), QStringLiteral(">"));
    EXPECT_EQ(w.GetReturnMode(), ReturnMode::TwoCrTwoCr);
    EXPECT_EQ(w.txtZone->text(), QStringLiteral(" 56"));
    EXPECT_TRUE(w.chkCrSpPad->isChecked());
    EXPECT_TRUE(w.chkNSp1Sp->isChecked());
    EXPECT_FALSE(w.chkTabSpaces->isChecked());
    EXPECT_EQ(w.txtTabSpaces->text(), QStringLiteral("8"));
    EXPECT_TRUE(w.chkUseTags->isChecked());
    EXPECT_FALSE(w.chkReWrap->isChecked());
    EXPECT_EQ(ui::ReadTagItems(w.lstTags), BuiltInTagList());

    EXPECT_EQ(QDir::currentPath(), Documents());
    EXPECT_EQ(w.dlgWinDialog->InitDir, Documents());
}

// What a fresh store's first exit writes, in the forms a user reads.
TEST_F(settingsStore, ExitWritesEveryValueAsText) {
    StartUp();
    ClickExit();
    ASSERT_EQ(ProgramEnds(), 1);
    StoredSettings expected{
        {"Settings/Top", "105"},
        {"Settings/Left", "0"},
        {"Settings/Width", QString::number(ScreenWidth() - 105)},
        {"Settings/Height", QString::number(std::min(6800.0, ScreenHeight() - 105))},
        {"Settings/TagsTop", QString::number(ScreenHeight() / 2)},
        {"Settings/TagsLeft", QString::number(ScreenWidth() / 2)},
        {"Settings/TagsWidth", "3700"},
        {"Settings/TagsHeight", "2400"},
        {"Settings/TrimSpace", "1"},
        {"Settings/TrimTab", "1"},
        {"Settings/TrimChar", "1"},
        {"Settings/LeadChar", ">"},
        {"Settings/CrKeepAll", "False"},
        {"Settings/CrDeleteAll", "False"},
        {"Settings/2Cr2Cr", "True"},
        {"Settings/CrZone", "False"},
        {"Settings/Zone", " 56"},
        {"Settings/CrSpPad", "1"},
        {"Settings/nSp1Sp", "1"},
        {"Settings/TabToSpaces", "0"},
        {"Settings/TabSpaces", "8"},
        {"Settings/UseTags", "1"},
        {"Settings/KeepLetters", "False"},
        {"Settings/KeepQuotes", "False"},
        {"Settings/KeepLists", "False"},
        {"Settings/TagWords", "False"},
        {"Settings/TidyEnds", "False"},
        {"Settings/JoinHyphens", "False"},
        {"Settings/HyphenLanguage", ""},
        {"Settings/Live", "False"},
        {"Settings/TagCount", "8"},
        {"Settings/Path", Documents()},
    };
    const std::vector<TagItem> tags = BuiltInTagList();
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const QString key = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        expected[QStringLiteral("TagName/") + key] = QString::fromStdString(tags[i].Text);
        expected[QStringLiteral("TagSet/") + key] = QStringLiteral("True");
    }
    EXPECT_EQ(Stored(), expected);
}

TEST_F(settingsStore, ScreenCapsTheMainWindowAndTheMainWindowCapsTheEditorsHeight) {
    // 99999 is beyond 16 bits as well: Width and Height are read as 32-bit.
    Store({{"Settings/Width", "99999"},
           {"Settings/Height", "99999"},
           {"Settings/TagsWidth", "20010"},
           {"Settings/TagsHeight", "99990"}});
    StartUp();
    ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
    EXPECT_EQ(Window().Width(), ScreenWidth() - 105);
    EXPECT_EQ(Window().Height(), ScreenHeight() - 105);
    EXPECT_EQ(EditorFrame().width(), ToPixels(20010));
    EXPECT_EQ(EditorFrame().height(), ToPixels(ScreenHeight() - 105));

    ClickExit();
    EXPECT_EQ(Stored("Settings/TagsWidth"), QStringLiteral("20010"));
    EXPECT_EQ(Stored("Settings/TagsHeight"), QString::number(ScreenHeight() - 105));
    EXPECT_EQ(Stored("Settings/Height"), QString::number(ScreenHeight() - 105));
}

struct TagListCase {
    const char* name;
    StoredSettings stored;
    std::vector<TagItem> restored;
};

TEST_F(settingsStore, TagCountAndTheTagSectionsGiveTheList) {
    const std::vector<TagListCase> cases{
        {"absent count: built-in tags", {}, BuiltInTagList()},
        {"-1: built-in tags", {{"Settings/TagCount", "-1"}}, BuiltInTagList()},
        {"0: a stored empty list", {{"Settings/TagCount", "0"}, {"TagName/00", "From:"}}, {}},
        {"below -1: empty", {{"Settings/TagCount", "-5"}}, {}},
        {"missing keys and flags that are not exactly True",
         {{"Settings/TagCount", "5"},
          // no TagName/00: "--", which sorts first; TagSet/00 "False"
          {"TagSet/00", "False"},
          {"TagName/01", "Alpha:"},
          {"TagSet/01", "true"},
          {"TagName/02", "Beta:"},
          {"TagSet/02", "1"},
          {"TagName/03", "Gamma:"},   // no TagSet/03: checked
          {"TagName/04", "Zeta:  "},  // blanks belong to the tag
          {"TagSet/04", "True"}},
         {{"--", false}, {"Alpha:", false}, {"Beta:", false}, {"Gamma:", true}, {"Zeta:  ", true}}},
    };
    for (const TagListCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::remove(SettingsFile()) || !QFile::exists(SettingsFile()));
        Store(c.stored);
        StartUp();
        ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
        EXPECT_EQ(ui::ReadTagItems(Window().lstTags), c.restored);
    }
}

TEST_F(settingsStore, AShortenedListLeavesTheLaterKeysUnread) {
    StoredSettings stored{{"Settings/TagCount", "10"}};
    for (int i = 0; i < 10; ++i) {
        const QString key = QStringLiteral("0%1").arg(i);
        stored[QStringLiteral("TagName/") + key] = QStringLiteral("Tag%1:").arg(i);
        stored[QStringLiteral("TagSet/") + key] = QStringLiteral("True");
    }
    Store(stored);
    StartUp();
    ASSERT_EQ(Window().lstTags->count(), 10);
    while (Window().lstTags->count() > 3) delete Window().lstTags->takeItem(3);
    ui::SetChecked(Window().lstTags, 1, false);
    ClickExit();

    EXPECT_EQ(Stored("Settings/TagCount"), QStringLiteral("3"));
    EXPECT_EQ(Stored("TagSet/01"), QStringLiteral("False"));
    for (int i = 3; i < 10; ++i) {
        EXPECT_EQ(Stored(QStringLiteral("TagName/0%1").arg(i)), QStringLiteral("Tag%1:").arg(i));
        EXPECT_EQ(Stored(QStringLiteral("TagSet/0%1").arg(i)), QStringLiteral("True"));
    }
    StartUp();
    EXPECT_EQ(ui::ReadTagItems(Window().lstTags),
              (std::vector<TagItem>{{"Tag0:", true}, {"Tag1:", false}, {"Tag2:", true}}));
}

struct ReturnModeCase {
    StoredSettings stored;
    ReturnMode restored;
};

TEST_F(settingsStore, TheLastTrueReturnModeKeyWinsAndAllFalseSelectsNone) {
    const std::vector<ReturnModeCase> cases{
        {{}, ReturnMode::TwoCrTwoCr},
        {{{"Settings/CrKeepAll", "False"},
          {"Settings/CrDeleteAll", "False"},
          {"Settings/2Cr2Cr", "False"},
          {"Settings/CrZone", "False"}},
         ReturnMode::None},
        {{{"Settings/CrKeepAll", "True"}, {"Settings/CrDeleteAll", "True"}, {"Settings/2Cr2Cr", "False"}},
         ReturnMode::CrDeleteAll},
        {{{"Settings/CrKeepAll", "True"}, {"Settings/2Cr2Cr", "False"}, {"Settings/CrZone", "True"}},
         ReturnMode::CrZone},
        // A later False clears only its own button.
        {{{"Settings/CrKeepAll", "True"}, {"Settings/2Cr2Cr", "False"}}, ReturnMode::CrKeepAll},
    };
    for (const ReturnModeCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(static_cast<int>(c.restored)));
        QFile::remove(SettingsFile());
        Store(c.stored);
        StartUp();
        ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
        EXPECT_EQ(Window().GetReturnMode(), c.restored);
    }
}

TEST_F(settingsStore, AVanishedFolderLeavesTheDocumentsFolderCurrentButStaysTheDialogsFolder) {
    const QString gone = TempPath(QStringLiteral("gone"));
    Store(QStringLiteral("Settings/Path"), gone);
    StartUp();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(QDir::currentPath(), Documents());
    EXPECT_EQ(Window().dlgWinDialog->InitDir, gone);
    ClickExit();
    EXPECT_EQ(Stored("Settings/Path"), Documents());
}

TEST_F(settingsStore, AStoredFolderBecomesCurrent) {
    const QString folder = TempPath(QStringLiteral("letters"));
    ASSERT_TRUE(QDir().mkpath(folder));
    Store(QStringLiteral("Settings/Path"), folder);
    StartUp();
    EXPECT_EQ(QDir::currentPath(), folder);
    EXPECT_EQ(Window().dlgWinDialog->InitDir, folder);
}

TEST_F(settingsStore, ChangedOptionsComeBackAtTheNextStart) {
    StartUp();
    Show();
    frmLinfuse& w = Window();
    QTest::mouseClick(w.chkTrimSpace, Qt::LeftButton);
    QTest::mouseClick(w.chkTabSpaces, Qt::LeftButton);
    QTest::mouseClick(w.optCrZone, Qt::LeftButton);
    QTest::mouseClick(w.chkReWrap, Qt::LeftButton);
    w.txtTrimChar->selectAll();
    QTest::keyClicks(w.txtTrimChar, QStringLiteral("#"));
    w.txtTabSpaces->selectAll();
    QTest::keyClicks(w.txtTabSpaces, QStringLiteral("4"));
    ui::SetChecked(w.lstTags, 2, false);
    const std::vector<TagItem> tags = ui::ReadTagItems(w.lstTags);
    ClickExit();
    ASSERT_EQ(ProgramEnds(), 1);
    EXPECT_EQ(Stored("Settings/TrimSpace"), QStringLiteral("0"));
    EXPECT_EQ(Stored("Settings/CrZone"), QStringLiteral("True"));
    EXPECT_EQ(Stored("Settings/2Cr2Cr"), QStringLiteral("False"));
    EXPECT_EQ(Stored("Settings/LeadChar"), QStringLiteral("#"));
    EXPECT_EQ(Stored("TagSet/02"), QStringLiteral("False"));

    StartUp();
    EXPECT_FALSE(Window().chkTrimSpace->isChecked());
    EXPECT_TRUE(Window().chkTabSpaces->isChecked());
    EXPECT_EQ(Window().GetReturnMode(), ReturnMode::CrZone);
    EXPECT_FALSE(Window().chkReWrap->isChecked()) << "ReWrap is clear at every start";
    EXPECT_EQ(Window().txtTrimChar->text(), QStringLiteral("#"));
    EXPECT_EQ(Window().txtTabSpaces->text(), QStringLiteral("4"));
    EXPECT_TRUE(Window().txtZone->isEnabled());
    EXPECT_EQ(ui::ReadTagItems(Window().lstTags), tags);
}

TEST_F(settingsStore, AMinimisedWindowKeepsItsStoredGeometry) {
    const StoredSettings geometry{
        {"Settings/Top", "300"}, {"Settings/Left", "450"}, {"Settings/Width", "10605"}, {"Settings/Height", "7005"}};
    Store(geometry);
    StartUp();
    Show();
    Window().SetTop(900);
    Window().showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window().isMinimized(); }));
    Window().chkUseTags->setChecked(false);
    Window().mnuFileExit->trigger();
    ASSERT_EQ(ProgramEnds(), 1);
    for (const auto& [path, text] : geometry) EXPECT_EQ(Stored(path), text) << path.toStdString();
    EXPECT_EQ(Stored("Settings/UseTags"), QStringLiteral("0"));
}

// The stop at a damaged value: start-up reports it, and shut-down writes back
// only what start-up read, the damaged key repaired from its control.
TEST_F(settingsStore, ADamagedValueStopsStartUpAndTheLaterKeysKeepTheirValues) {
    const StoredSettings stored{{"Settings/Top", "300"},        {"Settings/Left", "450"},
                                {"Settings/Width", "12abc"},    {"Settings/Height", "7005"},
                                {"Settings/TagsWidth", "5010"}, {"Settings/TrimSpace", "0"},
                                {"Settings/TagCount", "1"},     {"TagName/00", "Dear"},
                                {"TagSet/00", "False"},         {"Settings/Path", TempPath("letters")}};
    Store(stored);
    StartUp();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Warning);
    EXPECT_EQ(Messages()[0], QStringLiteral("Start-up Error: Type mismatch: the setting Width in [Settings] holds "
                                            "\"12abc\" (") +
                                 SettingsFile() + QStringLiteral(") - Form_Load Error"));
    EXPECT_EQ(Window().Top(), 300);
    EXPECT_TRUE(Window().chkTrimSpace->isChecked()) << "options are not restored after the damaged key";
    EXPECT_EQ(Window().Caption(), QStringLiteral("Linfuse - Paste Buffer"));

    Show();
    const double windowWidth = Window().Width();
    ClickExit();
    ASSERT_EQ(ProgramEnds(), 1);
    StoredSettings expected = stored;
    expected["Settings/Width"] = QString::number(windowWidth);
    EXPECT_EQ(Stored(), expected);
}

TEST_F(settingsStore, ADamagedTagCountIsRepairedWithTheListAndTheFolderKeepsItsValue) {
    const QString folder = TempPath(QStringLiteral("letters"));
    Store({{"Settings/TrimSpace", "0"},
           {"Settings/TagCount", "lots"},
           {"TagName/00", "Dear"},
           {"Settings/Path", folder}});
    StartUp();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].startsWith(
        QStringLiteral("Start-up Error: Type mismatch: the setting TagCount in [Settings] holds \"lots\"")));
    EXPECT_FALSE(Window().chkTrimSpace->isChecked());
    ui::AddSortedItem(Window().lstTags, QStringLiteral("Hello"), true);
    ClickExit();
    EXPECT_EQ(Stored("Settings/TrimSpace"), QStringLiteral("0"));
    EXPECT_EQ(Stored("Settings/TagCount"), QStringLiteral("1"));
    EXPECT_EQ(Stored("TagName/00"), QStringLiteral("Hello"));
    EXPECT_EQ(Stored("TagSet/00"), QStringLiteral("False"));
    EXPECT_EQ(Stored("Settings/Path"), folder);
}

// A store that is no settings file is refused before Qt reads it: the
// report gives the reason and names the file, and exit leaves it as it was.
TEST_F(settingsStore, AStoreThatIsNoSettingsFileIsAStartUpErrorNamingTheFile) {
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
        QString reason;
    } cases[] = {
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }, QStringLiteral("Is a directory")},
        {"a huge file",
         [](const QString& path) {
             WriteFile(path, "[Settings]\n");
             ASSERT_TRUE(QFile::resize(path, (qint64{16} << 20) + 1));
         },
         QStringLiteral("File too large: 16777217 bytes (a settings file holds at most 16 MB)")},
        {"a text", [](const QString& path) { WriteFile(path, "Dear Bob,\nthe meeting = noon\n"); },
         QStringLiteral("Not a settings file: no [Settings] group")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(TempPath(QStringLiteral("config/Linfuse"))).removeRecursively();
        c.make(SettingsFile());
        messages.shown.clear();
        StartUp();
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], QStringLiteral("Start-up Error: ") + c.reason + QStringLiteral(" - Error Reading ") +
                                     SettingsFile() + QStringLiteral(" - Form_Load Error"));
        EXPECT_EQ(Window().Caption(), QStringLiteral("Linfuse - Paste Buffer"));
        ClickExit();
        EXPECT_EQ(Messages().size(), 1u) << "exit writes nothing over a store start-up refused";
    }
}

// Qt's typed forms, which Linfuse never writes (a text that begins with "@"
// is stored as "@@..."), are no text of any key.
TEST_F(settingsStore, AValueInQtsTypedFormIsATypeMismatch) {
    WriteFile(SettingsFile(), "[Settings]\nLeadChar=@Rect(1 2 3 4)\n");
    StartUp();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], QStringLiteral("Start-up Error: Type mismatch: the setting LeadChar in [Settings] holds "
                                            "\"@Rect(1 2 3 4)\" (") +
                                 SettingsFile() + QStringLiteral(") - Form_Load Error"));
}

}  // namespace
}  // namespace linfuse::test
