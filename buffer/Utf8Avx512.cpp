#include "Utf8Avx512.h"

#include "Utf8Classes.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LINFUSE_UTF8_AVX512 1
#endif

namespace linfuse {

#if LINFUSE_UTF8_AVX512
namespace {

using namespace utf8classes;

#define LINFUSE_AVX512 [[gnu::target("avx512f,avx512bw,popcnt"), gnu::always_inline]] inline

// A table in each of the four lanes, as the byte shuffle looks it up.
struct alignas(64) WideTable {
    std::array<std::uint8_t, 64> Bytes;
};

constexpr WideTable Wide(const Table& table) {
    WideTable wide{};
    for (std::size_t i = 0; i < 64; ++i) wide.Bytes[i] = table[i % 16];
    return wide;
}

constexpr WideTable WideFirstHigh = Wide(FirstHigh), WideFirstLow = Wide(FirstLow), WideSecondHigh = Wide(SecondHigh);

LINFUSE_AVX512 __m512i Lookup(const WideTable& table) { return _mm512_load_si512(table.Bytes.data()); }

LINFUSE_AVX512 __m512i Bytes(std::uint8_t b) { return _mm512_set1_epi8(static_cast<char>(b)); }

LINFUSE_AVX512 __m512i HighHalf(__m512i v) { return _mm512_and_si512(_mm512_srli_epi16(v, 4), Bytes(0x0F)); }

// The bytes of v moved one to three places later, the first from the end
// of before: the 16 bytes that end before are put ahead of each lane once,
// and each lane then takes its bytes from its own pair.
struct Earlier {
    __m512i One, Two, Three;

    LINFUSE_AVX512 Earlier(__m512i v, __m512i before) {
        // Masked with all lanes: GCC 12 takes the plain form's undefined source for uninitialized.
        const __m512i lanesBefore = _mm512_maskz_alignr_epi64(0xFF, v, before, 6);
        One = _mm512_alignr_epi8(v, lanesBefore, 15);
        Two = _mm512_alignr_epi8(v, lanesBefore, 14);
        Three = _mm512_alignr_epi8(v, lanesBefore, 13);
    }
};

// Every block takes the whole check, ASCII or not: a branch on whether a
// block holds a letter is as good as random in mail, and its mispredictions
// cost more than the check.
struct Checker {
    __m512i error;
    __m512i before;  // the 64 bytes checked last

    LINFUSE_AVX512 void Check(__m512i v, const Earlier& earlier) {
        const __m512i firstHigh = _mm512_shuffle_epi8(Lookup(WideFirstHigh), HighHalf(earlier.One));
        const __m512i firstLow = _mm512_shuffle_epi8(Lookup(WideFirstLow), _mm512_and_si512(earlier.One, Bytes(0x0F)));
        const __m512i secondHigh = _mm512_shuffle_epi8(Lookup(WideSecondHigh), HighHalf(v));
        const __m512i third = _mm512_subs_epu8(earlier.Two, Bytes(ThirdOfLead));
        const __m512i fourth = _mm512_subs_epu8(earlier.Three, Bytes(FourthOfLead));
        const __m512i must = _mm512_and_si512(_mm512_or_si512(third, fourth), Bytes(0x80));
        // error | (must ^ (firstHigh & firstLow & secondHigh)), in two steps
        const __m512i special = _mm512_ternarylogic_epi32(firstHigh, firstLow, secondHigh, 0x80);
        error = _mm512_ternarylogic_epi32(error, must, special, 0xF6);
        before = v;
    }

    LINFUSE_AVX512 bool Wrong() const { return _mm512_test_epi8_mask(error, error) != 0; }
};

// The 64 bytes at data. FindLf: their LFs that no CR comes just before
// into lone.
template <bool FindLf>
LINFUSE_AVX512 void Block(Checker& checker, std::int64_t& continuing, __mmask64& lone, const char* data) {
    const __m512i v = _mm512_loadu_si512(data);
    const Earlier earlier(v, checker.before);
    if constexpr (FindLf)
        lone |= _mm512_cmpeq_epi8_mask(v, Bytes('\n')) & ~_mm512_cmpeq_epi8_mask(earlier.One, Bytes('\r'));
    checker.Check(v, earlier);
    continuing += std::popcount(_mm512_cmplt_epi8_mask(v, _mm512_set1_epi8(-64)));
}

using Lones = __mmask64;

LINFUSE_AVX512 Lones NoLones() { return 0; }

LINFUSE_AVX512 bool AnyLone(Lones lones) { return lones != 0; }

// A CR just before the bytes, as the last of the bytes checked before
// them: ASCII, which leaves no character open.
LINFUSE_AVX512 Checker CheckerAfter(bool afterCr) {
    alignas(64) char start[64] = {};
    start[63] = afterCr ? '\r' : '\0';
    return {_mm512_setzero_si512(), _mm512_load_si512(start)};
}

#define LINFUSE_UTF8_TARGET "avx512f,avx512bw,popcnt"
#include "Utf8Walk.inl"
#undef LINFUSE_UTF8_TARGET

}  // namespace

bool Utf8Avx512Supported() {
    static const bool supported =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("popcnt");
    return supported;
}

std::optional<std::int64_t> Utf8CharactersAvx512(std::string_view bytes) {
    bool loneLf = false;
    return Characters<false>(bytes, false, loneLf);
}

std::optional<std::int64_t> Utf8CharactersAvx512(std::string_view bytes, bool afterCr, bool& loneLf) {
    return Characters<true>(bytes, afterCr, loneLf);
}

#else

bool Utf8Avx512Supported() { return false; }

std::optional<std::int64_t> Utf8CharactersAvx512(std::string_view) { return std::nullopt; }

std::optional<std::int64_t> Utf8CharactersAvx512(std::string_view, bool, bool&) { return std::nullopt; }

#endif

}  // namespace linfuse
