// The automaton's answer against the definition: for every pair of an
// earlier and a later tag, every start inside the later one.
#include "TagOverlap.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace linfuse::test {
namespace {

bool StartsInside(std::string_view earlier, std::string_view later) {
    for (std::size_t d = 1; d < later.size(); ++d) {
        const std::size_t n = std::min(later.size() - d, earlier.size());
        if (later.compare(d, n, earlier, 0, n) == 0) return true;
    }
    return false;
}

bool AnyPair(const std::vector<std::string_view>& tags) {
    for (std::size_t k = 0; k < tags.size(); ++k)
        for (std::size_t i = 0; i < k; ++i)
            if (StartsInside(tags[i], tags[k])) return true;
    return false;
}

TEST(TagOverlap, AgreesWithEveryPairOfEarlierAndLaterTag) {
    std::mt19937 rng(31337);
    // Few letters, so that tags repeat, nest and overlap at their ends.
    const std::string letters = "ab:";
    int overlapping = 0;
    for (int round = 0; round < 20000 && !HasFailure(); ++round) {
        std::vector<std::string> texts(1 + rng() % 7);
        for (std::string& text : texts)
            for (std::size_t n = 1 + rng() % 6; n > 0; --n) text += letters[rng() % letters.size()];
        const std::vector<std::string_view> tags(texts.begin(), texts.end());
        const bool expected = AnyPair(tags);
        overlapping += expected;
        EXPECT_EQ(SomeTagStartsInsideALaterOne(tags), expected) << ::testing::PrintToString(texts);
    }
    EXPECT_GT(overlapping, 2000);
    EXPECT_LT(overlapping, 18000);
}

TEST(TagOverlap, OrderDecides) {
    const auto overlaps = [](std::vector<std::string_view> tags) { return SomeTagStartsInsideALaterOne(tags); };
    EXPECT_FALSE(overlaps({"ab", "b"}));  // the later one starts inside the earlier: no harm
    EXPECT_TRUE(overlaps({"b", "ab"}));   // inside the later one
    EXPECT_TRUE(overlaps({"ba", "ab"}));  // over the later one's end
    EXPECT_FALSE(overlaps({"aa"}));       // a tag and itself
    EXPECT_TRUE(overlaps({"aa", "aa"}));  // the same text twice, when it overlaps itself
    EXPECT_FALSE(overlaps({"From:", "From:"}));
    EXPECT_FALSE(overlaps({}));
}

}  // namespace
}  // namespace linfuse::test
