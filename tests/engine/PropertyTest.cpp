// Properties over many generated inputs and option sets (fixed seeds): the
// fast form agrees with the literal one in everything a run reports, and
// the tag and rewrap passes only ever insert line ends.
#include "EngineTestSupport.h"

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

    std::string Input() {
        static const char* const tokens[] = {
            "word", "a",  "From:", "To:", "aa", " ",    "  ",   "\t", "\r\n",        "\r\n",
            "\r\n", "\r", "\n",    ">",   "> ", "\xE9", "\x01", "x",  "Subject: re", "abcdefghijklmnopqrstuvwxyz",
            "b a"};
        std::string input;
        for (int n = Below(150); n > 0; --n) input += Pick(tokens);
        return input;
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
    Generator generate(20240611);
    for (int i = 0; i < 3000 && !::testing::Test::HasFailure(); ++i) {
        const std::string input = generate.Input();
        const Options controls = generate.Controls(true);
        SCOPED_TRACE("case " + std::to_string(i) + ": " + ::testing::PrintToString(input));
        const Converted fast = Convert(PassForm::Fast, input, controls);
        ExpectSameRun(fast, Convert(PassForm::Literal, input, controls));
        if (fast.Result.Ok()) {
            EXPECT_EQ(fast.Result.LinesOut, 1 + LineEnds(fast.Output));
        }
    }
}

class InsertOnlyTest : public BothForms {};

// With every CR LF removed, the text after the tag and rewrap passes is the
// line pass's text, and the output line count grew by the pairs they added.
TEST_P(InsertOnlyTest, TagAndRewrapPassesOnlyInsertLineEnds) {
    Generator generate(7321);
    for (int i = 0; i < 2000 && !HasFailure(); ++i) {
        const std::string input = generate.Input();
        const Options controls = generate.Controls(false);
        Options linePassOnly = controls;
        linePassOnly.UseTags = false;
        linePassOnly.ReWrap = false;
        SCOPED_TRACE("case " + std::to_string(i) + ": " + ::testing::PrintToString(input));
        const Converted full = Convert(GetParam(), input, controls);
        const Converted base = Convert(GetParam(), input, linePassOnly);
        ASSERT_TRUE(full.Result.Ok() && base.Result.Ok());
        EXPECT_EQ(Unbroken(full.Output), Unbroken(base.Output));
        EXPECT_EQ(LineEnds(full.Output) - LineEnds(base.Output), full.Result.LinesOut - base.Result.LinesOut);
        EXPECT_EQ(full.Result.LinesIn, base.Result.LinesIn);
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

LINFUSE_BOTH_FORMS(InsertOnlyTest);

}  // namespace
}  // namespace linfuse::test
