// What the option parser hands on, where the program's output cannot show it.

#include "BuiltInTags.h"
#include "CliOptions.h"

#include <gtest/gtest.h>

namespace linfuse::cli {
namespace {

CliOptions Parse(std::vector<std::string_view> args) {
    ParseResult result = ParseArguments(args);
    if (auto* error = std::get_if<UsageError>(&result)) ADD_FAILURE() << error->Reason;
    return std::get_if<CliOptions>(&result) ? std::get<CliOptions>(result) : CliOptions{};
}

TEST(cliOptionParser, DefaultsAreAFreshSettingsStoreWithTheBuiltInTags) {
    const CliOptions options = Parse({});
    ControlValues fresh;
    fresh.Tags = BuiltInTagList();
    EXPECT_EQ(options.Controls, fresh);
    EXPECT_EQ(options.Output, OutputKind::StandardOutput);
    EXPECT_FALSE(options.InputPath);
}

TEST(cliOptionParser, TagsAreCheckedAndKeptInTheOrderGiven) {
    const CliOptions options = Parse({"--tag=To:", "--tag=a=b", "--tag=", "--tag=To:"});
    const std::vector<TagItem> expected{{"To:", true}, {"a=b", true}, {"", true}, {"To:", true}};
    EXPECT_EQ(options.Controls.Tags, expected);
}

TEST(cliOptionParser, TextValuesAreTakenAsTyped) {
    const CliOptions options = Parse({"--zone= 56", "--lead-char==", "--tab-spaces=-3"});
    EXPECT_EQ(options.Controls.Zone, " 56");
    EXPECT_EQ(options.Controls.LeadChar, "=");
    EXPECT_EQ(options.Controls.TabSpaces, "-3");
}

// A Latin-1 terminal types e-acute as the single byte E9.
TEST(cliOptionParser, TextThatIsNotUtf8IsWindows1252) {
    EXPECT_EQ(Parse({"--lead-char=\xE9"}).Controls.LeadChar, "\xC3\xA9");
    EXPECT_EQ(Parse({"--tag=\x80:"}).Controls.Tags.at(0).Text, "\xE2\x82\xAC:");
    EXPECT_EQ(Parse({"--lead-char=\xC3\xA9"}).Controls.LeadChar, "\xC3\xA9");
}

TEST(cliOptionParser, OTakesTheNextArgumentWhateverItIs) {
    const CliOptions options = Parse({"-o", "first", "-o", "--mode=keep"});
    EXPECT_EQ(options.Output, OutputKind::Replace);
    EXPECT_EQ(options.OutputPath, "--mode=keep");
    EXPECT_EQ(options.Controls.Mode, ControlValues{}.Mode);
}

TEST(cliOptionParser, FileAfterDoubleDashMayLookLikeAnOption) {
    EXPECT_EQ(Parse({"--", "-o"}).InputPath, "-o");
    EXPECT_FALSE(Parse({"--", "-"}).InputPath);
}

TEST(cliOptionParser, SettingsNameTheStoreOrAFileAndTheLastWins) {
    EXPECT_FALSE(Parse({}).Settings);
    const CliOptions own = Parse({"--settings"});
    ASSERT_TRUE(own.Settings);
    EXPECT_FALSE(own.Settings->File);
    EXPECT_EQ(Parse({"--settings=a b.conf"}).Settings->File, "a b.conf");
    EXPECT_FALSE(Parse({"--settings=a.conf", "--settings"}).Settings->File);
    EXPECT_EQ(Parse({"--settings", "--settings=b.conf"}).Settings->File, "b.conf");
}

// The stored options are the base that typed ones override.
TEST(cliOptionParser, TypedOptionsOverrideTheBaseAndTagsReplaceItsList) {
    ControlValues base;
    base.TrimTab = false;
    base.Zone = " 20";
    base.Mode = ReturnMode::None;
    base.Tags = {{"Abc:", false}, {"Zed:", true}};
    const std::vector<std::string_view> args{"--trim-tab=1", "--tag=To:", "--tag=Cc:"};
    const ParseResult result = ParseArguments(args, base);
    ASSERT_TRUE(std::holds_alternative<CliOptions>(result));
    ControlValues expected = base;
    expected.TrimTab = true;
    expected.Tags = {{"To:", true}, {"Cc:", true}};
    EXPECT_EQ(std::get<CliOptions>(result).Controls, expected);
}

TEST(cliOptionParser, AnEmptyBaseListStaysEmpty) {
    ControlValues base;
    const ParseResult result = ParseArguments({}, base);
    ASSERT_TRUE(std::holds_alternative<CliOptions>(result));
    EXPECT_TRUE(std::get<CliOptions>(result).Controls.Tags.empty());
}

}  // namespace
}  // namespace linfuse::cli
