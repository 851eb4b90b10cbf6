#include "CString.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

using namespace linfuse;

namespace {

struct SearchCase {
    const char* search;
    std::int32_t startPos;
    std::int32_t expected;
};

// For abcdcd.
const SearchCase kCases[] = {
    {"cd", 1, 3},     {"cd", 4, 5}, {"cd", 6, 0}, {"CD", 1, 0},   {"", 4, 4},         {"", -5, -5},  {"abcdcdx", 1, 0},
    {"abcdcd", 1, 1}, {"d", 6, 6},  {"d", 7, 0},  {"cd", 100, 0}, {"abcdcdxy", 0, 0}, {"dcd", 2, 4}, {"a", 2, 0},
};

// The byte-by-byte rule: every start from StartPos on, in order.
std::int32_t NaiveInstr(std::string_view text, std::string_view pattern, std::int32_t startPos) {
    if (pattern.empty()) return startPos;
    const auto length = static_cast<std::int32_t>(text.size()), p = static_cast<std::int32_t>(pattern.size());
    for (std::int32_t i = startPos - 1; i <= length - p; ++i) {
        std::int32_t k = 0;
        while (k < p && text[i + k] == pattern[k]) ++k;
        if (k == p) return i + 1;
    }
    return 0;
}

}  // namespace

TEST(CStringSearchTest, InstrTable) {
    CString s;
    s.SetValue("abcdcd");
    for (const SearchCase& c : kCases) {
        EXPECT_EQ(s.Instr(c.search, c.startPos), c.expected) << c.search << " " << c.startPos;
        CString pattern;
        pattern.SetValue(c.search);
        EXPECT_EQ(s.Instr(pattern, c.startPos), c.expected) << c.search << " " << c.startPos;
    }
}

TEST(CStringSearchTest, FindAgreesWithInstrWhileReusingItsSkipTable) {
    CString s;
    s.SetValue("abcdcd");
    for (int round = 0; round < 2; ++round)  // the second round reuses tables
        for (const SearchCase& c : kCases)
            EXPECT_EQ(s.Find(c.search, c.startPos), c.expected) << c.search << " " << c.startPos;
    // Repeats of one search over changing text keep the table it built.
    EXPECT_EQ(s.Find("cd"), 3);
    s.SetValue("xxcdyycd");
    EXPECT_EQ(s.Find("cd"), 3);
    EXPECT_EQ(s.Find("cd", 4), 7);
    s.SetValue("dcdc");
    EXPECT_EQ(s.Find("cd"), 2);
    EXPECT_EQ(s.Find("cd", 3), 0);
}

TEST(CStringSearchTest, SearchesCompareConvertedBytes) {
    CString s;
    s.SetValue("caf\u00e9 \u20ac5 a?b");
    EXPECT_EQ(s.Instr("\u00e9"), 4);
    EXPECT_EQ(s.Find("\u20ac5"), 6);
    EXPECT_EQ(s.Instr("\u4e2d"), 10);  // no byte of its own: it searches for "?"
    EXPECT_EQ(s.Find("\u00c9"), 0);
}

TEST(CStringSearchTest, FindHandlesPatternsLongerThanItsSkipRange) {
    std::string text(40000, 'a');
    text += 'b';
    const std::string pattern = std::string(39999, 'a') + 'b';
    CString s;
    s.SetValue(text);
    EXPECT_EQ(s.Find(pattern), 2);
    EXPECT_EQ(s.Instr(pattern), 2);
    EXPECT_EQ(s.Find(std::string(35000, 'c')), 0);
}

TEST(CStringSearchTest, InstrAndFindAgreeWithTheNaiveRuleOnRandomText) {
    std::mt19937 random(20240607);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    CString s;
    for (int round = 0; round < 20000; ++round) {
        std::string text(static_cast<std::size_t>(pick(0, 40)), 'a'),
            pattern(static_cast<std::size_t>(pick(1, 5)), 'a');
        for (char& c : text) c = static_cast<char>('a' + pick(0, 2));
        for (char& c : pattern) c = static_cast<char>('a' + pick(0, 2));
        const std::int32_t startPos = pick(1, static_cast<int>(text.size()) + 2);
        s.SetValue(text);
        const std::int32_t expected = NaiveInstr(text, pattern, startPos);
        ASSERT_EQ(s.Instr(pattern, startPos), expected) << text << " / " << pattern << " @" << startPos;
        ASSERT_EQ(s.Find(pattern, startPos), expected) << text << " / " << pattern << " @" << startPos;
    }
}
