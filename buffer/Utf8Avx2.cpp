#include "Utf8Avx2.h"

#include "Utf8Classes.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LINFUSE_UTF8_AVX2 1
#endif

namespace linfuse {

#if LINFUSE_UTF8_AVX2
namespace {

#define LINFUSE_AVX2 [[gnu::target("avx2,popcnt"), gnu::always_inline]] inline

using namespace utf8classes;

LINFUSE_AVX2 __m256i Lookup(const Table& table) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data())));
}

LINFUSE_AVX2 __m256i HighHalf(__m256i v) { return _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(0x0F)); }

// The bytes of v moved n places later, the first n from the end of before.
template <int N>
LINFUSE_AVX2 __m256i Earlier(__m256i v, __m256i before) {
    return _mm256_alignr_epi8(v, _mm256_permute2x128_si256(before, v, 0x21), 16 - N);
}

struct Checker {
    __m256i error;
    __m256i before;  // the 32 bytes checked last

    LINFUSE_AVX2 void Check(__m256i v) {
        const __m256i prev1 = Earlier<1>(v, before);
        const __m256i firstHigh = _mm256_shuffle_epi8(Lookup(FirstHigh), HighHalf(prev1));
        const __m256i firstLow = _mm256_shuffle_epi8(Lookup(FirstLow), _mm256_and_si256(prev1, _mm256_set1_epi8(0x0F)));
        const __m256i secondHigh = _mm256_shuffle_epi8(Lookup(SecondHigh), HighHalf(v));
        const __m256i special = _mm256_and_si256(_mm256_and_si256(firstHigh, firstLow), secondHigh);
        const __m256i third = _mm256_subs_epu8(Earlier<2>(v, before), _mm256_set1_epi8(static_cast<char>(ThirdOfLead)));
        const __m256i fourth =
            _mm256_subs_epu8(Earlier<3>(v, before), _mm256_set1_epi8(static_cast<char>(FourthOfLead)));
        const __m256i must =
            _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
        error = _mm256_or_si256(error, _mm256_xor_si256(must, special));
        before = v;
    }

    LINFUSE_AVX2 bool Wrong() const { return !_mm256_testz_si256(error, error); }
};

LINFUSE_AVX2 std::uint32_t Continuing(__m256i v) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpgt_epi8(_mm256_set1_epi8(-64), v)));
}

// The LFs of v that no CR comes just before.
LINFUSE_AVX2 __m256i LoneLfs(__m256i v, __m256i before) {
    const __m256i crBefore = _mm256_cmpeq_epi8(Earlier<1>(v, before), _mm256_set1_epi8('\r'));
    return _mm256_andnot_si256(crBefore, _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n')));
}

// Two vectors: the 64 bytes at data. FindLf: their lone LFs into lone.
// Every block takes the whole check, ASCII or not: a branch on whether a
// block holds a letter is as good as random in mail, and its mispredictions
// cost more than the check.
template <bool FindLf>
LINFUSE_AVX2 void Block(Checker& checker, std::int64_t& continuing, __m256i& lone, const char* data) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 32));
    if constexpr (FindLf) lone = _mm256_or_si256(lone, _mm256_or_si256(LoneLfs(a, checker.before), LoneLfs(b, a)));
    checker.Check(a);
    checker.Check(b);
    continuing += std::popcount(Continuing(a)) + std::popcount(Continuing(b));
}

using Lones = __m256i;

LINFUSE_AVX2 Lones NoLones() { return _mm256_setzero_si256(); }

LINFUSE_AVX2 bool AnyLone(Lones lones) { return !_mm256_testz_si256(lones, lones); }

// A CR just before the bytes, as the last of the bytes checked before
// them: ASCII, which leaves no character open.
LINFUSE_AVX2 Checker CheckerAfter(bool afterCr) {
    alignas(32) char start[32] = {};
    start[31] = afterCr ? '\r' : '\0';
    return {_mm256_setzero_si256(), _mm256_load_si256(reinterpret_cast<const __m256i*>(start))};
}

#define LINFUSE_UTF8_TARGET "avx2,popcnt"
#include "Utf8Walk.inl"
#undef LINFUSE_UTF8_TARGET

}  // namespace

bool Utf8Avx2Supported() {
    static const bool supported = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    return supported;
}

std::optional<std::int64_t> Utf8CharactersAvx2(std::string_view bytes) {
    bool loneLf = false;
    return Characters<false>(bytes, false, loneLf);
}

std::optional<std::int64_t> Utf8CharactersAvx2(std::string_view bytes, bool afterCr, bool& loneLf) {
    return Characters<true>(bytes, afterCr, loneLf);
}

#else

bool Utf8Avx2Supported() { return false; }

std::optional<std::int64_t> Utf8CharactersAvx2(std::string_view) { return std::nullopt; }

std::optional<std::int64_t> Utf8CharactersAvx2(std::string_view, bool, bool&) { return std::nullopt; }

#endif

}  // namespace linfuse
