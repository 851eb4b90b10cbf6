#include "CodePageChart.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>

#include <atomic>

namespace linfuse {
namespace {

// A similar letter is what is left of the compatibility decomposition once
// the combining marks are gone ("ā" -> "a", en space -> blank), provided that
// is exactly one character of the chart; "ﬁ", "Ⅷ", ideographs and emoji have
// none.
// Through ICU's C functions alone, which the filter can load on demand.
unsigned char SubstituteByte(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfkd = unorm2_getNFKDInstance(&status);
    if (U_FAILURE(status)) return '?';
    // UTF-16, as the C functions take it (ICU's macros for it are not
    // warning-free here).
    const UChar one[2] = {static_cast<UChar>(c < 0x10000 ? c : 0xD800 + ((c - 0x10000) >> 10)),
                          static_cast<UChar>(0xDC00 + (c & 0x3FF))};
    UChar decomposed[32];  // the longest decomposition of one character is 18
    const int32_t n = unorm2_normalize(nfkd, one, c < 0x10000 ? 1 : 2, decomposed, 32, &status);
    if (U_FAILURE(status)) return '?';
    int kept = 0, byte = -1;
    for (int32_t i = 0; i < n; ++i) {
        char32_t part = decomposed[i];
        const bool pair =
            part >= 0xD800 && part < 0xDC00 && i + 1 < n && decomposed[i + 1] >= 0xDC00 && decomposed[i + 1] < 0xE000;
        if (pair) part = 0x10000 + ((part - 0xD800) << 10) + (decomposed[++i] - 0xDC00u);
        if (u_charType(static_cast<UChar32>(part)) == U_NON_SPACING_MARK) continue;
        if (++kept > 1) return '?';
        byte = ByteOfCharacter(part);
    }
    return byte >= 0 ? static_cast<unsigned char>(byte) : '?';
}

// Decompositions are slow next to a table look-up, so the byte of each
// character of the Basic Multilingual Plane is remembered once found:
// byte + 1, 0 while unknown.
std::atomic<std::uint16_t> bmpCache[0x10000];

}  // namespace

unsigned char BestFitByte(char32_t c) {
    const int own = ByteOfCharacter(c);
    if (own >= 0) return static_cast<unsigned char>(own);
    if (c >= 0x10000) return SubstituteByte(c);
    std::atomic<std::uint16_t>& slot = bmpCache[c];
    std::uint16_t known = slot.load(std::memory_order_relaxed);
    if (known == 0) {
        known = static_cast<std::uint16_t>(SubstituteByte(c) + 1);
        slot.store(known, std::memory_order_relaxed);
    }
    return static_cast<unsigned char>(known - 1);
}

}  // namespace linfuse
