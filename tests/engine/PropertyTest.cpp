// Properties over many generated inputs and option sets (fixed seeds): the
// fast form agrees with the literal one in everything a run reports, and
// the tag and rewrap passes only ever insert line ends; with KeepLetters,
// ASCII converts as without it, every printable character comes through,
// and rewrapped lines fit the zone in display columns.
#include "EngineTestSupport.h"

#include "CodePage.h"
#include "ConversionOptions.h"
#include "Letters.h"
#include "Utf8.h"

#include <random>
#include <string>
#include <vector>

namespace linfuse::test {
namespace {

class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Coin() { return Below(2) == 0; }
    template <typename T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(static_cast<int>(N))];
    }

    // letters: characters beyond ASCII of every kind the option meets, and
    // bytes that are not UTF-8, among the tokens.
    std::string Input(bool letters = false) {
        static const char* const tokens[] = {
            "word", "a",  "From:", "To:", "aa", " ",    "  ",   "\t", "\r\n",        "\r\n",
            "\r\n", "\r", "\n",    ">",   "> ", "\xE9", "\x01", "x",  "Subject: re", "abcdefghijklmnopqrstuvwxyz",
            "b a"};
        std::string input;
        for (int n = Below(150); n > 0; --n) input += letters && Coin() ? Pick(LetterTokens) : Pick(tokens);
        return input;
    }

    static constexpr const char* LetterTokens[] = {"\u00E9",
                                                   "Caf\u00E9",
                                                   "\u20AC",
                                                   "\u65E5\u672C",
                                                   "\u8A9E ",
                                                   "e\u0301",
                                                   " \u0301",
                                                   "\U0001F469\u200D\U0001F4BB",
                                                   "\u00A0",
                                                   "\u3000",
                                                   "\u0085",
                                                   "\u00BB ",
                                                   "\u00C0\u00A0:",
                                                   "\u200D",
                                                   "\uFF21\uFF22",
                                                   "\u041C\u0438\u0440",
                                                   "\xE9",
                                                   "\xE2\x82",
                                                   "\x80",
                                                   "\x9D",
                                                   "\U0001F1E9\U0001F1EA"};

    // Lead characters and tags beyond ASCII, for runs with KeepLetters.
    void AddLetters(Options& o) {
        static const char* const leads[] = {"\u00BB", "\u00E9", "\u3000", "\u0301", "\xE9"};
        static const char* const tags[] = {"Caf\u00E9",  "\u00C0\u00A0:", "\u0301",     "\u65E5",
                                           "\U0001F4BB", "\u00E9",        "\U0001F1EA", "\u00A0"};
        o.KeepLetters = true;
        if (Coin()) o.LeadChar = Pick(leads);
        for (TagItem& tag : o.Tags)
            if (Coin()) tag.Text = Pick(tags);
    }

    // withFailures: a modulus or a zone below 1 may turn up.
    Options Controls(bool withFailures) {
        static const char* const leads[] = {">", "", ">>", " ", "a", "x"};
        static const ReturnMode modes[] = {ReturnMode::None, ReturnMode::CrKeepAll, ReturnMode::CrDeleteAll,
                                           ReturnMode::TwoCrTwoCr, ReturnMode::CrZone};
        static const char* const zones[] = {"1", "3", "5", "10", "20", "56", " 7.5", "-2", "0"};
        static const char* const moduli[] = {"1", "3", "4", "8", "2.5", "0", "-1"};
        static const char* const tags[] = {"From:", "To:", "a", "aa", " ", "b a", "x", "", ">", "ab", "Subject:"};
        const int usable = withFailures ? 0 : 2;  // the last two of zones and moduli fail
        Options o;
        o.TrimSpace = Coin();
        o.TrimTab = Coin();
        o.TrimChar = Coin();
        o.LeadChar = Pick(leads);
        o.Mode = Pick(modes);
        o.Zone = zones[Below(static_cast<int>(std::size(zones)) - usable)];
        o.CrSpPad = Coin();
        o.nSp1Sp = Coin();
        o.TabToSpaces = Coin();
        o.TabSpaces = Below(8) == 0 ? moduli[Below(static_cast<int>(std::size(moduli)) - usable)] : "8";
        o.UseTags = Coin();
        for (int n = Below(5); n > 0; --n) o.Tags.push_back({Pick(tags), Below(4) != 0});
        o.ReWrap = Coin();
        o.TagWords = Coin();
        o.TidyEnds = Below(3) == 0;
        return o;
    }

private:
    std::mt19937 rng_;
};

std::string Unbroken(const std::string& text) {
    std::string kept;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\r\n") == 0) ++i;
        else kept += text[i];
    }
    return kept;
}

std::int32_t LineEnds(const std::string& text) {
    std::int32_t pairs = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++pairs;
    return pairs;
}

TEST(Property, FastFormMatchesLiteralForm) {
    for (const bool letters : {false, true}) {
        Generator generate(20240611);
        for (int i = 0; i < 3000 && !::testing::Test::HasFailure(); ++i) {
            const std::string input = generate.Input(letters);
            Options controls = generate.Controls(true);
            if (letters) generate.AddLetters(controls);
            SCOPED_TRACE(std::string(letters ? "letters " : "") + "case " + std::to_string(i) + ": " +
                         ::testing::PrintToString(input));
            const Converted fast = Convert(PassForm::Fast, input, controls);
            ExpectSameRun(fast, Convert(PassForm::Literal, input, controls));
            if (fast.Result.Ok()) {
                EXPECT_EQ(fast.Result.LinesOut, 1 + LineEnds(fast.Output));
            }
        }
    }
}

bool IsAsciiText(std::string_view text) { return IsValidUtf8(text) && CountCharacters(text) == std::ssize(text); }

// ASCII input, lead character and tags: the option changes nothing a run
// reports, failures included.
TEST(Property, AsciiConvertsAsWithoutTheOption) {
    Generator generate(4242);
    int compared = 0;
    for (int i = 0; i < 3000 && !::testing::Test::HasFailure(); ++i) {
        const std::string input = generate.Input();
        const Options controls = generate.Controls(true);
        bool ascii = IsAsciiText(input) && IsAsciiText(controls.LeadChar);
        for (const TagItem& tag : controls.Tags) ascii = ascii && IsAsciiText(tag.Text);
        if (!ascii) continue;
        ++compared;
        SCOPED_TRACE("case " + std::to_string(i) + ": " + ::testing::PrintToString(input));
        for (const PassForm form : {PassForm::Fast, PassForm::Literal})
            ExpectSameRun(Convert(form, input, controls.Letters()), Convert(form, input, controls));
    }
    EXPECT_GT(compared, 300);
}

class InsertOnlyTest : public BothForms {};

// With every CR LF removed, the text after the tag and rewrap passes is the
// line pass's text, and the output line count grew by the pairs they added.
TEST_P(InsertOnlyTest, TagAndRewrapPassesOnlyInsertLineEnds) {
    for (const bool letters : {false, true}) {
        Generator generate(7321);
        for (int i = 0; i < 2000 && !HasFailure(); ++i) {
            const std::string input = generate.Input(letters);
            Options controls = generate.Controls(false);
            if (letters) generate.AddLetters(controls);
            controls.TidyEnds = false;  // it takes blanks away
            Options linePassOnly = controls;
            linePassOnly.UseTags = false;
            linePassOnly.ReWrap = false;
            SCOPED_TRACE(std::string(letters ? "letters " : "") + "case " + std::to_string(i) + ": " +
                         ::testing::PrintToString(input));
            const Converted full = Convert(GetParam(), input, controls);
            const Converted base = Convert(GetParam(), input, linePassOnly);
            ASSERT_TRUE(full.Result.Ok() && base.Result.Ok());
            EXPECT_EQ(Unbroken(full.Output), Unbroken(base.Output));
            EXPECT_EQ(LineEnds(full.Output) - LineEnds(base.Output), full.Result.LinesOut - base.Result.LinesOut);
            EXPECT_EQ(full.Result.LinesIn, base.Result.LinesIn);
        }
    }
}

// One long line of words shorter than the zone: a first line of at most Z
// characters, further lines of at most Z + 1, each ending in its blank, and
// a last line of at most Z + 3.
TEST_P(InsertOnlyTest, RewrappedLongLineFitsTheZone) {
    Generator generate(99);
    for (int i = 0; i < 500 && !HasFailure(); ++i) {
        const int zone = 2 + generate.Below(30);
        std::string input;
        for (int words = 1 + generate.Below(60); words > 0; --words) {
            input += std::string(1 + generate.Below(zone - 1), 'w');
            input += generate.Coin() ? "\r\n" : " ";
        }
        SCOPED_TRACE("zone " + std::to_string(zone) + ": " + ::testing::PrintToString(input));
        const Converted converted = Convert(GetParam(), input, Options().Delete().Pad().Wrap(std::to_string(zone)));
        ASSERT_TRUE(converted.Result.Ok());
        std::vector<std::string> lines;
        std::size_t from = 0;
        for (std::size_t at; (at = converted.Output.find("\r\n", from)) != std::string::npos; from = at + 2)
            lines.push_back(converted.Output.substr(from, at - from));
        const std::string last = converted.Output.substr(from);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            EXPECT_LE(lines[n].size(), static_cast<std::size_t>(n == 0 ? zone : zone + 1)) << "line " << n;
            EXPECT_EQ(lines[n].back(), ' ') << "line " << n;
        }
        EXPECT_LE(last.size(), static_cast<std::size_t>(zone + 3));
    }
}

// The code points of UTF-8 text.
std::u32string CodePoints(std::string_view utf8) {
    std::u32string points;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Char c = ReadUtf8Char(s + i, utf8.size() - i);
        points += c.codePoint;
        i += c.length;
    }
    return points;
}

bool IsBlankOrControl(char32_t c) { return c <= U' ' || (c >= 0x7F && c <= 0x9F); }

// The printable characters of the input as they should come out: each
// line's start loses the trim characters (blanks, tabs, the lead
// character), with the dropped control characters passed over and not
// ending the start.
std::u32string PrintableAfterTrimming(std::string_view input, const Options& o) {
    const ConversionOptions options = ReadOptions(o);
    const std::optional<char32_t> lead = options.LeadCharacter();
    std::u32string kept;
    bool lineStart = true;
    for (const char32_t c : CodePoints(LettersText(input))) {
        if (c == U'\r') {
            lineStart = true;
            continue;
        }
        const bool trimmed =
            (c == U' ' && o.TrimSpace) || (c == U'\t' && o.TrimTab) || (o.TrimChar && lead && c == *lead);
        const bool other = c != U' ' && c != U'\t' && IsBlankOrControl(c);
        if (lineStart && (trimmed || other)) continue;
        lineStart = false;
        if (!IsBlankOrControl(c)) kept += c;
    }
    return kept;
}

class LettersPropertyTest : public BothForms {};

// Tabs kept and blanks not collapsed: nothing printable is lost or added,
// whatever the return mode, the tags and the rewrap do.
TEST_P(LettersPropertyTest, EveryPrintableCharacterComesThrough) {
    Generator generate(1965);
    for (int i = 0; i < 2000 && !HasFailure(); ++i) {
        const std::string input = generate.Input(true);
        Options controls = generate.Controls(false);
        generate.AddLetters(controls);
        controls.TabToSpaces = false;
        controls.nSp1Sp = false;
        SCOPED_TRACE("case " + std::to_string(i) + ": " + ::testing::PrintToString(input));
        const Converted converted = Convert(GetParam(), input, controls);
        ASSERT_TRUE(converted.Result.Ok());
        ASSERT_TRUE(IsValidUtf8(converted.Output));
        std::u32string shown;
        for (const char32_t c : CodePoints(converted.Output))
            if (!IsBlankOrControl(c)) shown += c;
        EXPECT_TRUE(shown == PrintableAfterTrimming(input, controls));
    }
}

std::int64_t Columns(std::u32string_view text) {
    std::int64_t n = 0;
    for (const char32_t c : text) n += c < 0x80 ? 1 : LetterColumns(c);
    return n;
}

// Every rewrapped line but a last one that no line end closes fits the
// zone once its first character and its closing blank are set aside (the
// pass measures a piece's window from its second character), unless it
// holds no point to break at: one word, or a blank that a mark joins.
TEST_P(LettersPropertyTest, RewrappedLinesFitTheZoneInColumns) {
    Generator generate(2112);
    for (int i = 0; i < 1500 && !HasFailure(); ++i) {
        const std::string input = generate.Input(true);
        const int zone = 1 + generate.Below(12);
        Options controls = generate.Controls(false);
        generate.AddLetters(controls);
        controls.ReWrap = true;
        controls.Zone = std::to_string(zone);
        controls.TidyEnds = false;  // the lines are measured with their closing blanks
        SCOPED_TRACE("zone " + std::to_string(zone) + ", case " + std::to_string(i) + ": " +
                     ::testing::PrintToString(input));
        const Converted converted = Convert(GetParam(), input, controls);
        ASSERT_TRUE(converted.Result.Ok());
        const std::u32string output = CodePoints(converted.Output);
        for (std::size_t from = 0, at; (at = output.find(U"\r\n", from)) != std::u32string::npos; from = at + 2) {
            std::u32string_view line = std::u32string_view(output).substr(from, at - from);
            if (!line.empty() && line.back() == U' ') line.remove_suffix(1);
            if (!line.empty()) line.remove_prefix(1);
            bool breakable = false;
            for (std::size_t k = 0; k < line.size(); ++k)
                breakable = breakable || (line[k] == U' ' && (k + 1 == line.size() || BreakBetween(U' ', line[k + 1])));
            if (breakable) {
                EXPECT_LE(Columns(line), zone) << ::testing::PrintToString(converted.Output);
            }
        }
    }
}

LINFUSE_BOTH_FORMS(InsertOnlyTest);
LINFUSE_BOTH_FORMS(LettersPropertyTest);

}  // namespace
}  // namespace linfuse::test
