#include "TagAnchors.h"

#include <bit>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LINFUSE_ANCHORS_X86 1
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace linfuse {

AnchorPairs::AnchorPairs(const std::vector<Pair>& pairs) {
    std::array<std::bitset<256>, Classes> before;
    for (const Pair& pair : pairs) {
        std::size_t a = 0;
        while (a < anchors_ && anchor_[a] != pair.anchor) ++a;
        if (a == anchors_) anchor_[anchors_++] = pair.anchor;
        if (pair.before) before[a].set(*pair.before);
        else before[a].set();
    }
    std::size_t count = 0;
    for (std::size_t a = 0; a < anchors_; ++a) count += before[a].all() ? 1 : before[a].count();
    std::size_t cls = 0;
    for (std::size_t a = 0; a < anchors_; ++a) {
        if (count > Classes || before[a].all()) {
            Classify(cls++, anchor_[a], before[a]);
            continue;
        }
        for (std::size_t b = 0; b < 256; ++b)
            if (before[a][b]) Classify(cls++, anchor_[a], std::bitset<256>().set(b));
    }
}

void AnchorPairs::Classify(std::size_t cls, unsigned char anchor, const std::bitset<256>& before) {
    const auto bit = static_cast<std::uint8_t>(1u << cls);
    asAnchor_[anchor & 15] |= bit;
    asAnchor_[16 + (anchor >> 4)] |= bit;
    for (std::size_t b = 0; b < 256; ++b) {
        if (!before[b]) continue;
        asBefore_[b & 15] |= bit;
        asBefore_[16 + (b >> 4)] |= bit;
    }
}

bool AnchorPairs::Stops(unsigned char before, unsigned char byte) const {
    return (asAnchor_[byte & 15] & asAnchor_[16 + (byte >> 4)] & asBefore_[before & 15] &
            asBefore_[16 + (before >> 4)]) != 0;
}

namespace {

using Mask = std::uint64_t;
constexpr std::size_t BlockSize = 64;

// The first four are written whether the block has so many or not: it
// seldom has more, and how many it has is no branch to guess. What the
// block has beyond its stops is written over by the next block's.
[[gnu::always_inline]] inline std::size_t Emit(Mask stops, std::size_t at, std::uint16_t* hits, std::size_t n) {
    const auto count = static_cast<std::size_t>(std::popcount(stops));
    std::uint16_t* const out = hits + n;
#pragma GCC unroll 4
    for (std::size_t i = 0; i < 4; ++i, stops &= stops - 1)
        out[i] = static_cast<std::uint16_t>(at + static_cast<std::size_t>(std::countr_zero(stops)));
    for (std::size_t i = 4; stops != 0; ++i, stops &= stops - 1)
        out[i] = static_cast<std::uint16_t>(at + static_cast<std::size_t>(std::countr_zero(stops)));
    return n + count;
}

#if defined(__SSE2__)
std::size_t SearchSse2(const AnchorPairs& pairs, const char* begin, std::size_t blocks, std::uint16_t* hits) {
    __m128i anchors[AnchorPairs::Classes];
    const std::size_t count = pairs.Anchors();
    for (std::size_t a = 0; a < count; ++a) anchors[a] = _mm_set1_epi8(static_cast<char>(pairs.Anchor(a)));
    std::size_t n = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
        Mask stops = 0;
        for (std::size_t k = 0; k < BlockSize; k += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + b * BlockSize + k));
            __m128i hit = _mm_setzero_si128();
            for (std::size_t a = 0; a < count; ++a) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, anchors[a]));
            stops |= static_cast<Mask>(static_cast<std::uint16_t>(_mm_movemask_epi8(hit))) << k;
        }
        n = Emit(stops, b * BlockSize, hits, n);
    }
    return n;
}
#else
std::size_t SearchBytes(const AnchorPairs& pairs, const char* begin, std::size_t blocks, std::uint16_t* hits) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < blocks * BlockSize; ++i)
        if (pairs.Stops(static_cast<unsigned char>(begin[i - 1]), static_cast<unsigned char>(begin[i])))
            hits[n++] = static_cast<std::uint16_t>(i);
    return n;
}
#endif

#if defined(LINFUSE_ANCHORS_X86)
// The classes of each byte of v by a table of its low and one of its high
// four bits, each table in every 16-byte lane.
[[gnu::target("avx2,popcnt,bmi")]] inline __m256i ClassesOf(__m256i v, __m256i low, __m256i high) {
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    return _mm256_and_si256(_mm256_shuffle_epi8(low, _mm256_and_si256(v, nibble)),
                            _mm256_shuffle_epi8(high, _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble)));
}

[[gnu::target("avx2,popcnt,bmi")]] inline __m256i Table(const std::uint8_t* half) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(half)));
}

[[gnu::target("avx2,popcnt,bmi")]] std::size_t SearchAvx2(const AnchorPairs& pairs, const char* begin,
                                                          std::size_t blocks, std::uint16_t* hits) {
    const __m256i lowA = Table(pairs.AsAnchor().data()), highA = Table(pairs.AsAnchor().data() + 16);
    const __m256i lowB = Table(pairs.AsBefore().data()), highB = Table(pairs.AsBefore().data() + 16);
    std::size_t n = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
        Mask stops = 0;
        for (std::size_t k = 0; k < BlockSize; k += 32) {
            const char* at = begin + b * BlockSize + k;
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
            const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at - 1));
            const __m256i both = _mm256_and_si256(ClassesOf(v, lowA, highA), ClassesOf(p, lowB, highB));
            const auto none =
                static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(both, _mm256_setzero_si256())));
            stops |= static_cast<Mask>(~none) << k;
        }
        n = Emit(stops, b * BlockSize, hits, n);
    }
    return n;
}

[[gnu::target("avx512f,avx512bw,popcnt,bmi")]] inline __m512i ClassesOf(__m512i v, __m512i low, __m512i high) {
    const __m512i nibble = _mm512_set1_epi8(0x0F);
    return _mm512_and_si512(_mm512_shuffle_epi8(low, _mm512_and_si512(v, nibble)),
                            _mm512_shuffle_epi8(high, _mm512_and_si512(_mm512_srli_epi16(v, 4), nibble)));
}

[[gnu::target("avx512f,avx512bw,popcnt,bmi")]] inline __m512i WideTable(const std::uint8_t* half) {
    return _mm512_maskz_broadcast_i32x4(0xFFFF, _mm_loadu_si128(reinterpret_cast<const __m128i*>(half)));
}

[[gnu::target("avx512f,avx512bw,popcnt,bmi")]] std::size_t SearchAvx512(const AnchorPairs& pairs, const char* begin,
                                                                        std::size_t blocks, std::uint16_t* hits) {
    const __m512i lowA = WideTable(pairs.AsAnchor().data()), highA = WideTable(pairs.AsAnchor().data() + 16);
    const __m512i lowB = WideTable(pairs.AsBefore().data()), highB = WideTable(pairs.AsBefore().data() + 16);
    std::size_t n = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
        const char* at = begin + b * BlockSize;
        const __m512i v = _mm512_loadu_si512(at);
        const __m512i p = _mm512_loadu_si512(at - 1);
        const Mask stops = _mm512_test_epi8_mask(ClassesOf(v, lowA, highA), ClassesOf(p, lowB, highB));
        n = Emit(stops, b * BlockSize, hits, n);
    }
    return n;
}
#endif

}  // namespace

AnchorSearch AnchorSearchFor(LineKernel kernel) {
#if defined(LINFUSE_ANCHORS_X86)
    switch (kernel == LineKernel::Widest ? ChosenLineKernel() : ChooseLineKernel(kernel)) {
        case LineKernel::Avx512: return SearchAvx512;
        case LineKernel::Avx2: return SearchAvx2;
        default: return SearchSse2;
    }
#elif defined(__SSE2__)
    (void)kernel;
    return SearchSse2;
#else
    (void)kernel;
    return SearchBytes;
#endif
}

}  // namespace linfuse
