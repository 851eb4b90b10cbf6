// linfuse-cli --settings and the window read a store through the same
// readers: after start-up the window's controls hold what the filter takes
// from the same file. The Zone box aside: start-up's layout pass writes the
// slider's position back into it, where the filter keeps the stored text.
#include "LifecycleFixture.h"
#include "SettingsStore.h"
#include "StoredOptions.h"

#include <QAction>
#include <QFile>

#include <utility>

namespace linfuse::test {
namespace {

class settingsStoredControls : public LifecycleTest {};

TEST_F(settingsStoredControls, AreWhatTheWindowRestores) {
    const std::vector<StoredSettings> stores{
        {},
        {{"Settings/TrimSpace", "0"},
         {"Settings/TrimTab", " 0"},
         {"Settings/TrimChar", "&H0"},
         {"Settings/LeadChar", ""},
         {"Settings/CrKeepAll", "true"},
         {"Settings/CrDeleteAll", "-1"},
         {"Settings/2Cr2Cr", "False"},
         {"Settings/Zone", " 20"},
         {"Settings/CrSpPad", "0"},
         {"Settings/nSp1Sp", "0.4"},
         {"Settings/TabToSpaces", "1"},
         {"Settings/TabSpaces", "abc"},
         {"Settings/UseTags", "0"}},
        {{"Settings/2Cr2Cr", "False"}, {"Settings/CrZone", "False"}},
        // Not saved sorted: the flags go by position as each text is added.
        {{"Settings/TagCount", "4"},
         {"TagName/00", "Zed:"},
         {"TagSet/00", "False"},
         {"TagName/01", "abc:"},
         {"TagName/02", "Abc:"},
         {"TagSet/02", "true"},
         {"TagName/03", "mid\rdle"}},
        {{"Settings/TagCount", "0"}},
        {{"Settings/KeepQuotes", "True"}, {"Settings/KeepLists", "true"}},
    };
    for (const StoredSettings& stored : stores) {
        SCOPED_TRACE(::testing::PrintToString(stored));
        QFile::remove(SettingsFile());
        Store(stored);
        StartUp();
        ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
        store::SettingsStore store;
        const ControlValues filter = store::ReadStoredControls(store);
        ControlValues expected = Window().ReadControlValues();
        const auto zone = stored.find(QStringLiteral("Settings/Zone"));
        expected.Zone = zone == stored.end() ? "56" : zone->second.toStdString();
        expected.ReWrap = false;
        EXPECT_EQ(filter, expected);
    }
}

// The mail structure's menu items leave through Exit and come back at the
// next start, each on its own.
TEST_F(settingsStoredControls, MailMenuItemsComeBackAfterExit) {
    for (const auto& [quotes, lists] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "quotes " << quotes << " lists " << lists);
        QFile::remove(SettingsFile());
        StartUp();
        Window().mnuOptionsKeepQuotes->setChecked(quotes);
        Window().mnuOptionsKeepLists->setChecked(lists);
        ClickExit();
        EXPECT_EQ(Stored("Settings/KeepQuotes"), quotes ? QStringLiteral("True") : QStringLiteral("False"));
        EXPECT_EQ(Stored("Settings/KeepLists"), lists ? QStringLiteral("True") : QStringLiteral("False"));
        StartUp();
        EXPECT_EQ(Window().mnuOptionsKeepQuotes->isChecked(), quotes);
        EXPECT_EQ(Window().mnuOptionsKeepLists->isChecked(), lists);
        const ControlValues values = Window().ReadControlValues();
        EXPECT_EQ(values.KeepQuotes, quotes);
        EXPECT_EQ(values.KeepLists, lists);
    }
}

}  // namespace
}  // namespace linfuse::test
