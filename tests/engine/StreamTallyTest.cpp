// The first pass that lets a long input stream: what it counts decides the
// bound exactly, and a run the bound lets through goes in pieces at any
// length below 32 bits.

#include "BuiltInTags.h"
#include "ConversionOptions.h"
#include "StreamRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace linfuse {
namespace {

constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();

std::string RandomText(std::mt19937& rng) {
    static const char bytes[] = {'a', 'F', ' ', '\t', '\r', '\n', '\xC3', '\xA9', 'x', 'o'};
    std::string text(rng() % 6000, '\0');
    for (char& c : text) c = bytes[rng() % std::size(bytes)];
    return text;
}

struct TallyCase {
    const char* Name;
    bool LfEndsLines;
    TalliedText Text;
    bool Tags;  // "From:" checked
};

// The line pass's text binds the bound here (a tab is one column), so a run
// fails to stream one character past where the counts put the limit: the
// counts are exact, whatever pieces the text came in.
TEST(streamTally, CountsExactlyWhatTheBoundNeeds) {
    // clang-format off
    const TallyCase cases[] = {
        {"raw", false, TalliedText::AsItStands, false},
        {"text", true, TalliedText::AsItStands, false},
        {"text with a tag", true, TalliedText::AsItStands, true},
        {"narrowed text with a tag", true, TalliedText::Narrowed, true},
        {"decoded text with a tag", true, TalliedText::Decoded, true},
    };
    // clang-format on
    std::mt19937 rng(1919);
    for (const TallyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ControlValues controls;
        controls.TabSpaces = "1";
        controls.UseTags = c.Tags;
        controls.Tags = {{"From:", true}, {"unchecked", false}};
        const ConversionOptions options = ReadOptions(controls);
        for (int i = 0; i < 200 && !::testing::Test::HasFailure(); ++i) {
            const std::string text = RandomText(rng) + "\r";
            InputTally tally(options, c.LfEndsLines, c.Text);
            for (std::string_view rest = text; !rest.empty();) {
                const std::size_t n = std::min<std::size_t>(rest.size(), 1 + rng() % 700);
                tally.Add(rest.substr(0, n));
                rest.remove_prefix(n);
            }
            const auto count = [&](char b) {
                return static_cast<std::int64_t>(std::count(text.begin(), text.end(), b));
            };
            // Narrowed, each character beyond ASCII has one byte from 0xC0 up;
            // decoded, each byte from 0x80 up is one.
            const std::int64_t beyond = c.Text == TalliedText::Narrowed  ? count('\xC3')
                                        : c.Text == TalliedText::Decoded ? count('\xC3') + count('\xA9')
                                                                         : 0;
            const std::int64_t lineEnds = count('\r') + (c.LfEndsLines ? count('\n') : 0);
            const std::int64_t tagStarts = c.Tags ? count('F') + beyond : 0;
            const std::int64_t most = limit - 4 - 3 * lineEnds - 2 * tagStarts;
            EXPECT_FALSE(tally.RunCanFail(options, most));
            EXPECT_TRUE(tally.RunCanFail(options, most + 1));
        }
    }
}

// Tallied in blocks of a megabyte.
InputTally Tallied(const ConversionOptions& options, const std::string& line, int megabytes, TalliedText text) {
    std::string block;
    while (block.size() + line.size() <= (std::size_t{1} << 20)) block += line;
    block.resize(std::size_t{1} << 20, 'x');
    InputTally tally(options, true, text);
    for (int i = 0; i < megabytes; ++i) tally.Add(block);
    return tally;
}

// 256 MB of mail-like text streams once its counts are known, where its
// length alone (past what the worst case of every character allows) does
// not let it; 600 MB of line ends, each a paragraph, would overflow.
TEST(streamTally, LetsThroughWhatTheLengthHoldsBack) {
    ControlValues controls;
    controls.Tags = BuiltInTagList();
    controls.UseTags = true;
    for (const bool rewrap : {false, true}) {
        SCOPED_TRACE(rewrap ? "rewrap" : "no rewrap");
        controls.ReWrap = rewrap;
        controls.Zone = "72";
        const ConversionOptions options = ReadOptions(controls);
        const std::string line = "From: a quoted line of mail text\tof seventy characters, caf\xC3\xA9\r\n";
        const InputTally mail = Tallied(options, line, 256, TalliedText::Narrowed);
        EXPECT_TRUE(RunCanFail(options, std::int64_t{256} << 20));
        EXPECT_FALSE(mail.RunCanFail(options, std::int64_t{256} << 20));
        const InputTally returns = Tallied(options, "\r", 600, TalliedText::AsItStands);
        EXPECT_TRUE(returns.RunCanFail(options, std::int64_t{600} << 20));
    }
}

// The longest length of a run of these options that the tally lets stream.
std::int64_t LongestStreamed(const InputTally& tally, const ConversionOptions& options) {
    std::int64_t low = 0, high = limit;
    while (low + 1 < high) {
        const std::int64_t middle = low + (high - low) / 2;
        (tally.RunCanFail(options, middle) ? high : low) = middle;
    }
    return low;
}

// The tally of text in pieces of random sizes.
InputTally TalliedInPieces(const ConversionOptions& options, std::string_view text, bool lfEndsLines,
                           std::mt19937& rng) {
    InputTally tally(options, lfEndsLines, TalliedText::AsItStands);
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t n = std::min<std::size_t>(rest.size(), 1 + rng() % 700);
        tally.Add(rest.substr(0, n));
        rest.remove_prefix(n);
    }
    return tally;
}

// Keeping quote levels, every output line may get its input line's prefix:
// the most quote characters that one line holds bound them, counted line by
// line whatever blocks and pieces the lines fall in, so that the same lines
// in another order give the same verdicts, and one quote character moved to
// the fullest line lets less through: long lines, and short ones, many to a
// block, of which no line but one is fuller than the fullest before.
TEST(streamTally, QuotesPerLineBoundTheKeptPrefixes) {
    ControlValues controls;
    controls.KeepQuotes = true;
    controls.KeepLists = true;
    controls.LeadChar = ">";
    const ConversionOptions options = ReadOptions(controls);
    const InputTally shortLines = Tallied(options, "> > a quoted line of mail text\r\n", 64, TalliedText::AsItStands);
    EXPECT_TRUE(RunCanFail(options, std::int64_t{64} << 20));
    EXPECT_FALSE(shortLines.RunCanFail(options, std::int64_t{64} << 20));
    std::mt19937 rng(2024);
    for (const std::size_t longest : {90, 6})
        for (const bool lfEndsLines : {false, true}) {
            SCOPED_TRACE(std::string(lfEndsLines ? "LF ends lines" : "CR alone") + ", up to " +
                         std::to_string(longest));
            std::vector<std::string> lines;
            for (int i = 0; i < 2000; ++i)
                lines.push_back(std::string(rng() % longest, '>') + " text" + (lfEndsLines && i % 2 ? "\n" : "\r"));
            const auto join = [](const std::vector<std::string>& parts) {
                std::string text;
                for (const std::string& part : parts) text += part;
                return text;
            };
            const std::string text = join(lines);
            const std::int64_t streamed = LongestStreamed(TalliedInPieces(options, text, lfEndsLines, rng), options);
            std::shuffle(lines.begin(), lines.end(), rng);
            EXPECT_EQ(LongestStreamed(TalliedInPieces(options, join(lines), lfEndsLines, rng), options), streamed);
            const auto fullest = std::max_element(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
                return a.find_first_not_of('>') < b.find_first_not_of('>');
            });
            const auto other =
                std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l[0] == '>' && &l != &*fullest; });
            ASSERT_NE(other, fullest);
            other->erase(0, 1);
            fullest->insert(0, ">");
            EXPECT_LT(LongestStreamed(TalliedInPieces(options, join(lines), lfEndsLines, rng), options), streamed);
        }
}

// Narrowed to the code page, each character beyond ASCII may become the
// quote character: as one, whatever its bytes, so that a line of two such
// characters after a quote character bounds the prefixes as a line of three
// quote characters does.
TEST(streamTally, ANarrowedLetterMayBeOneQuoteCharacter) {
    ControlValues controls;
    controls.KeepQuotes = true;
    controls.UseTags = false;
    controls.LeadChar = ">";
    const ConversionOptions options = ReadOptions(controls);
    const InputTally letters = Tallied(options, ">\xC3\xA9\xE2\x82\xAC text\r", 8, TalliedText::Narrowed);
    const InputTally quotes = Tallied(options, ">>>xxx text\r", 8, TalliedText::AsItStands);
    EXPECT_EQ(LongestStreamed(letters, options), LongestStreamed(quotes, options));
}

// Asked of options whose tags it did not count, a tally cannot know where
// their first bytes stand, so it holds that they may be anywhere.
TEST(streamTally, ATagItDidNotCountMayStandAnywhere) {
    ControlValues controls;
    controls.UseTags = false;
    const ConversionOptions counted = ReadOptions(controls);
    controls.UseTags = true;
    controls.Tags = {{"Zz:", true}};
    const ConversionOptions tagged = ReadOptions(controls);
    InputTally tally(counted, true, TalliedText::AsItStands);
    tally.Add(std::string(1000, 'a'));
    EXPECT_FALSE(tally.RunCanFail(counted, limit / 4));
    EXPECT_TRUE(tally.RunCanFail(tagged, limit / 4));
}

}  // namespace
}  // namespace linfuse
