#include "Failure.h"
#include "Numbers.h"

#include <gtest/gtest.h>

#include <limits>

using namespace linfuse;

struct LeadingCase {
    const char* text;
    double value;
};

class LeadingNumberTest : public ::testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingNumberTest, ReadsTheNumberTheTextBeginsWith) {
    EXPECT_DOUBLE_EQ(LeadingNumber(GetParam().text), GetParam().value) << GetParam().text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Forms, LeadingNumberTest, ::testing::Values(
    LeadingCase{"56", 56}, LeadingCase{" 56", 56}, LeadingCase{"1 2", 12},
    LeadingCase{"- 3", -3}, LeadingCase{"+7", 7}, LeadingCase{"\t\n9", 9},
    LeadingCase{".5", 0.5}, LeadingCase{"5.", 5}, LeadingCase{"57.5", 57.5},
    LeadingCase{"1e2", 100}, LeadingCase{"5.e3", 5000}, LeadingCase{"2E", 2},
    LeadingCase{"2E+", 2}, LeadingCase{"1E-2", 0.01}, LeadingCase{"8 spaces", 8},
    LeadingCase{"&HFF", 255}, LeadingCase{"&hff", 255}, LeadingCase{"&H", 0},
    LeadingCase{"&O17", 15}, LeadingCase{"&o8", 0}, LeadingCase{"&HFFG", 255},
    LeadingCase{"abc", 0}, LeadingCase{"", 0}, LeadingCase{".", 0}, LeadingCase{"-", 0},
    LeadingCase{"1,5", 1}, LeadingCase{"--1", 0}, LeadingCase{"12abc", 12}));
// clang-format on

TEST(WholeNumberTest, AcceptsOnlyTextsThatAreWhollyANumber) {
    EXPECT_EQ(WholeNumber(" 56"), 56);
    EXPECT_EQ(WholeNumber("1e3"), 1000);
    EXPECT_EQ(WholeNumber("12.5 "), 12.5);
    EXPECT_EQ(WholeNumber("&H10"), 16);
    EXPECT_EQ(WholeNumber("-1"), -1);
    EXPECT_FALSE(WholeNumber("12abc"));
    EXPECT_FALSE(WholeNumber(""));
    EXPECT_FALSE(WholeNumber("  "));
    EXPECT_FALSE(WholeNumber("True"));
    EXPECT_FALSE(WholeNumber("1 2"));
}

TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(RoundToInt32(2.5), 2);
    EXPECT_EQ(RoundToInt32(3.5), 4);
    EXPECT_EQ(RoundToInt32(56.5), 56);
    EXPECT_EQ(RoundToInt32(57.5), 58);
    EXPECT_EQ(RoundToInt32(-2.5), -2);
    EXPECT_EQ(RoundToInt16(2.4), 2);
    EXPECT_EQ(RoundToInt16(-32768.5), -32768);
    EXPECT_EQ(RoundToInt16(32767.4), 32767);
}

void ExpectOverflow(auto&& f) {
    try {
        f();
        FAIL() << "no failure";
    } catch (const Failure& e) {
        EXPECT_EQ(e.Number(), 6);
        EXPECT_EQ(e.Description(), "Overflow");
    }
}

TEST(RoundingTest, OutOfRangeIsAnOverflow) {
    ExpectOverflow([] { RoundToInt16(32767.5); });
    ExpectOverflow([] { RoundToInt16(-32769); });
    ExpectOverflow([] { RoundToInt32(2147483647.5); });
    ExpectOverflow([] { RoundToInt32(-2147483649.0); });
    ExpectOverflow([] { RoundToInt32(std::numeric_limits<double>::quiet_NaN()); });
    ExpectOverflow([] { RoundToInt32(LeadingNumber("1e400")); });
    EXPECT_EQ(RoundToInt32(-2147483648.4), std::numeric_limits<std::int32_t>::min());
}

TEST(CheckedArithmeticTest, OverflowIsAFailureNotAWrap) {
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(CheckedAdd(max - 1, 1), max);
    ExpectOverflow([] { CheckedAdd(max, 1); });
    ExpectOverflow([] { CheckedSub(min, 1); });
    ExpectOverflow([] { CheckedMul(65536, 32768); });
    ExpectOverflow([] { CheckedLength(std::size_t{1} << 31); });
    EXPECT_EQ(CheckedLength(max), max);
}

TEST(SignTextTest, WritesABlankForTheSignOfNonNegativeNumbers) {
    EXPECT_EQ(SignText(56), " 56");
    EXPECT_EQ(SignText(0), " 0");
    EXPECT_EQ(SignText(-3), "-3");
}
