// Reading the conversion options record from the control values.
#include "ConversionOptions.h"
#include "EngineTestSupport.h"
#include "Failure.h"

#include <limits>
#include <string>

namespace linfuse::test {
namespace {

TEST(ReadOptions, CopiesFlagsModeLeadCharTagsAndReWrap) {
    ControlValues controls;
    controls.TrimSpace = false;
    controls.TrimTab = true;
    controls.TrimChar = false;
    controls.LeadChar = "# ";
    controls.Mode = ReturnMode::None;
    controls.CrSpPad = false;
    controls.nSp1Sp = true;
    controls.TabToSpaces = true;
    controls.UseTags = false;
    controls.Tags = {{"From:", true}, {"To:", false}};
    controls.ReWrap = true;
    const ConversionOptions o = ReadOptions(controls);
    EXPECT_FALSE(o.TrimSpace);
    EXPECT_TRUE(o.TrimTab);
    EXPECT_FALSE(o.TrimChar);
    EXPECT_EQ(o.LeadChar, "# ");
    EXPECT_EQ(o.Mode, ReturnMode::None);
    EXPECT_FALSE(o.CrSpPad);
    EXPECT_TRUE(o.nSp1Sp);
    EXPECT_TRUE(o.TabToSpaces);
    EXPECT_FALSE(o.UseTags);
    EXPECT_EQ(o.Tags, controls.Tags);
    EXPECT_TRUE(o.ReWrap);
}

TEST(ReadOptions, NumbersAreLeadingNumbersRoundedHalfToEven) {
    struct Case {
        std::string Text;
        std::int32_t Zone;       // the text read as Zone
        std::int16_t TabSpaces;  // and as TabSpaces, where it fits
    };
    const Case cases[] = {
        {" 56", 56, 56},
        {"56", 56, 56},
        {"abc", 0, 0},
        {"", 0, 0},
        {"56.5", 56, 56},
        {"57.5", 58, 58},
        {"2.5", 2, 2},
        {"3.5", 4, 4},
        {"8 spaces", 8, 8},
        {"&H10", 16, 16},
        {"-3", -3, -3},
        {"32767", 32767, 32767},
        {"-32768.5", -32768, -32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        ControlValues controls;
        controls.Zone = c.Text;
        controls.TabSpaces = c.Text;
        const ConversionOptions o = ReadOptions(controls);
        EXPECT_EQ(o.Zone, c.Zone);
        EXPECT_EQ(o.TabSpaces, c.TabSpaces);
    }
    ControlValues wide;
    wide.Zone = "2147483647";
    EXPECT_EQ(ReadOptions(wide).Zone, std::numeric_limits<std::int32_t>::max());
    wide.Zone = "-2147483648.5";
    EXPECT_EQ(ReadOptions(wide).Zone, std::numeric_limits<std::int32_t>::min());
}

TEST(ReadOptions, NumbersOutOfRangeOverflow) {
    const struct {
        const char* Zone;
        const char* TabSpaces;
    } cases[] = {{"2147483647.5", "8"}, {"1e10", "8"},   {"-2147483649", "8"},
                 {"56", "32767.5"},     {"56", "40000"}, {"56", "-32769"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Zone) + " / " + c.TabSpaces);
        ControlValues controls;
        controls.Zone = c.Zone;
        controls.TabSpaces = c.TabSpaces;
        try {
            (void)ReadOptions(controls);
            ADD_FAILURE() << "no overflow";
        } catch (const Failure& f) {
            EXPECT_EQ(f.Number(), 6);
        }
    }
}

// Without KeepLetters only "!" to "~" are printable; with it any one
// printable character is (malformed UTF-8 read as the code page's bytes).
TEST(ConversionOptions, LeadCharacterOnlyForOnePrintableCharacter) {
    const struct {
        const char* LeadChar;
        std::optional<char32_t> Off;
        std::optional<char32_t> On;
    } cases[] = {{">", U'>', U'>'},
                 {"!", U'!', U'!'},
                 {"~", U'~', U'~'},
                 {"a", U'a', U'a'},
                 {"", std::nullopt, std::nullopt},
                 {">>", std::nullopt, std::nullopt},
                 {" ", std::nullopt, std::nullopt},
                 {"\t", std::nullopt, std::nullopt},
                 {"\x7F", std::nullopt, std::nullopt},
                 {"\xC2\x85", std::nullopt, std::nullopt},  // a control character above "~"
                 {"\xC3\xA9", std::nullopt, U'\u00E9'},
                 {"\xC2\xBB", std::nullopt, U'\u00BB'},
                 {"\xC2\xA0", std::nullopt, U'\u00A0'},  // the no-break space is printable
                 {"\xE9", std::nullopt, U'\u00E9'},
                 {"e\xCC\x81", std::nullopt, std::nullopt},  // two characters, one cluster
                 {"\xE2\x80\x8D", std::nullopt, U'\u200D'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.LeadChar)));
        ConversionOptions o;
        o.LeadChar = c.LeadChar;
        EXPECT_EQ(o.LeadCharacter(), c.Off);
        o.KeepLetters = true;
        EXPECT_EQ(o.LeadCharacter(), c.On);
    }
}

TEST(ConversionOptions, KeepLettersIsReadAsItStands) {
    ControlValues controls;
    EXPECT_FALSE(controls.KeepLetters);
    EXPECT_FALSE(ReadOptions(controls).KeepLetters);
    controls.KeepLetters = true;
    EXPECT_TRUE(ReadOptions(controls).KeepLetters);
}

class OptionsInRunTest : public BothForms {};

// Both numbers are read before any text is converted: an overflow ends the
// run in "Begin" at line 1, in every return mode, before the progress starts.
TEST_P(OptionsInRunTest, OverflowFailsInBegin) {
    const ReturnMode modes[] = {ReturnMode::None, ReturnMode::CrKeepAll, ReturnMode::CrDeleteAll,
                                ReturnMode::TwoCrTwoCr, ReturnMode::CrZone};
    for (const ReturnMode mode : modes) {
        for (const Options& controls : {Options().Tabs("40000"), Options().InZone("1e10")}) {
            Options c = controls;
            c.Mode = mode;
            SCOPED_TRACE(static_cast<int>(mode));
            const Converted converted = Convert(GetParam(), "a\r\nb\tc\r\n", c);
            ExpectFailure(converted.Result, "Begin", 6, "Overflow", 1);
            EXPECT_EQ(converted.Result.Failure->MessageText(), "Overflow - Error at input line  1");
            EXPECT_EQ(converted.Result.Failure->Title(), "Begin Processing Error");
            EXPECT_TRUE(converted.Progress.Maximums.empty());
            EXPECT_EQ(converted.Output, "");
        }
    }
}

LINFUSE_BOTH_FORMS(OptionsInRunTest);

}  // namespace
}  // namespace linfuse::test
