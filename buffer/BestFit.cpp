#include "CodePageChart.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <atomic>

namespace linfuse {
namespace {

// A similar letter is what is left of the compatibility decomposition once
// the combining marks are gone ("ā" -> "a", en space -> blank), provided that
// is exactly one character of the chart; "ﬁ", "Ⅷ", ideographs and emoji have
// none.
unsigned char SubstituteByte(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
    if (U_FAILURE(status)) return '?';
    const icu::UnicodeString decomposed = nfkd->normalize(icu::UnicodeString(static_cast<UChar32>(c)), status);
    if (U_FAILURE(status)) return '?';
    int kept = 0, byte = -1;
    for (int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
        const UChar32 part = decomposed.char32At(i);
        if (u_charType(part) == U_NON_SPACING_MARK) continue;
        if (++kept > 1) return '?';
        byte = ByteOfCharacter(static_cast<char32_t>(part));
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
