// Each form of the tag scan's anchor search that this processor has against
// the byte-by-byte answer: the SSE2 form stops at every anchor byte, the
// wide ones where the classes say, and those stops never miss a pair.
#include "TagAnchors.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace linfuse::test {
namespace {

constexpr std::size_t BlockSize = 64;

// A few anchors, each after a few bytes or after any; beyond eight pairs
// the classes merge.
std::vector<AnchorPairs::Pair> RandomPairs(std::mt19937& rng, const std::string& alphabet) {
    std::vector<AnchorPairs::Pair> pairs;
    const auto pick = [&] { return static_cast<unsigned char>(alphabet[rng() % alphabet.size()]); };
    std::vector<unsigned char> anchors;
    for (std::size_t n = 1 + rng() % AnchorPairs::Classes; anchors.size() < n;) anchors.push_back(pick());
    for (const unsigned char anchor : anchors)
        for (std::size_t n = 1 + rng() % 5; n > 0; --n)
            pairs.push_back({anchor, rng() % 8 == 0 ? std::nullopt : std::optional<unsigned char>(pick())});
    return pairs;
}

bool IsPair(const std::vector<AnchorPairs::Pair>& pairs, unsigned char before, unsigned char byte) {
    for (const AnchorPairs::Pair& pair : pairs)
        if (pair.anchor == byte && (!pair.before || *pair.before == before)) return true;
    return false;
}

bool IsAnchor(const AnchorPairs& pairs, unsigned char byte) {
    for (std::size_t a = 0; a < pairs.Anchors(); ++a)
        if (pairs.Anchor(a) == byte) return true;
    return false;
}

TEST(TagAnchors, EveryFormStopsWhereItsRuleSaysAndAtEveryPair) {
    std::mt19937 rng(4242);
    // Bytes that share their low or high four bits, so that merged classes
    // stop at more than their pairs; and bytes from 0x80 up.
    const std::string alphabet = ":Otmoc- \r\n\x80\xFF\x3A\x4F\x2A\x7A\x8F";
    for (const LineKernel kernel : LineKernels) {
        if (!LineKernelSupported(kernel)) continue;
        SCOPED_TRACE(std::string(LineKernelName(kernel)));
        const AnchorSearch search = AnchorSearchFor(kernel);
        const bool wide = kernel == LineKernel::Avx2 || kernel == LineKernel::Avx512;
        for (int i = 0; i < 400 && !::testing::Test::HasFailure(); ++i) {
            const std::vector<AnchorPairs::Pair> list = RandomPairs(rng, alphabet);
            const AnchorPairs pairs(list);
            const std::size_t blocks = 1 + rng() % 40;
            std::string text(1 + blocks * BlockSize, '\0');
            for (char& c : text) c = alphabet[rng() % alphabet.size()];
            std::vector<std::uint16_t> hits(blocks * BlockSize);
            hits.resize(search(pairs, text.data() + 1, blocks, hits.data()));
            std::vector<std::uint16_t> expected;
            for (std::size_t at = 0; at < blocks * BlockSize; ++at) {
                const auto before = static_cast<unsigned char>(text[at]),
                           byte = static_cast<unsigned char>(text[at + 1]);
                if (IsPair(list, before, byte)) {
                    ASSERT_TRUE(pairs.Stops(before, byte)) << at;
                }
                if (wide ? pairs.Stops(before, byte) : IsAnchor(pairs, byte))
                    expected.push_back(static_cast<std::uint16_t>(at));
            }
            EXPECT_EQ(hits, expected);
        }
    }
}

// Up to eight pairs each have a class of their own: the stops are the pairs.
TEST(TagAnchors, FewPairsStopOnlyAtThemselves) {
    const std::vector<AnchorPairs::Pair> list = {{':', 'm'}, {':', 't'}, {':', 'o'},         {':', 'c'},
                                                 {'O', '-'}, {'O', ' '}, {'a', std::nullopt}};
    const AnchorPairs pairs(list);
    for (unsigned before = 0; before < 256; ++before)
        for (unsigned byte = 0; byte < 256; ++byte)
            EXPECT_EQ(pairs.Stops(static_cast<unsigned char>(before), static_cast<unsigned char>(byte)),
                      IsPair(list, static_cast<unsigned char>(before), static_cast<unsigned char>(byte)))
                << before << " " << byte;
}

}  // namespace
}  // namespace linfuse::test
