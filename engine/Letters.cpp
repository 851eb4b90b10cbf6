#include "Letters.h"

#include <unicode/uchar.h>

namespace linfuse {
namespace {

int ColumnsOf(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return -1;
    const auto cp = static_cast<UChar32>(c);
    const std::int8_t type = u_charType(cp);
    if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_FORMAT_CHAR) return 0;
    const int width = u_getIntPropertyValue(cp, UCHAR_EAST_ASIAN_WIDTH);
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

int ClusterBreak(char32_t c) { return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK); }

bool IsControl(int gcb) { return gcb == U_GCB_CONTROL || gcb == U_GCB_CR || gcb == U_GCB_LF; }

}  // namespace

namespace letters {

std::atomic<std::uint8_t> bmpColumns[0x10000];

int FindColumns(char32_t c) {
    const int columns = ColumnsOf(c);
    if (c < 0x10000) bmpColumns[c].store(static_cast<std::uint8_t>(columns + 2), std::memory_order_relaxed);
    return columns;
}

const std::array<std::int8_t, 32>& TwoByteLeadColumns() {
    static const std::array<std::int8_t, 32> table = [] {
        std::array<std::int8_t, 32> columns{};
        columns.fill(Varied);
        for (char32_t lead = 2; lead < 32; ++lead) {  // 0xC0 and 0xC1 begin no character
            const int first = LetterColumns(lead << 6);
            bool same = true;
            for (char32_t low = 1; low < 64 && same; ++low) same = LetterColumns(lead << 6 | low) == first;
            if (same) columns[lead] = static_cast<std::int8_t>(first);
        }
        return columns;
    }();
    return table;
}

}  // namespace letters

// The rules of extended grapheme clusters, each on the pair alone.
bool BreakBetween(char32_t before, char32_t after) {
    // Between ASCII characters only CR LF holds together.
    if (before < 0x80 && after < 0x80) return !(before == U'\r' && after == U'\n');
    const int b = ClusterBreak(before), a = ClusterBreak(after);
    if (b == U_GCB_CR && a == U_GCB_LF) return false;
    if (IsControl(b) || IsControl(a)) return true;
    // Hangul syllables
    if (b == U_GCB_L && (a == U_GCB_L || a == U_GCB_V || a == U_GCB_LV || a == U_GCB_LVT)) return false;
    if ((b == U_GCB_LV || b == U_GCB_V) && (a == U_GCB_V || a == U_GCB_T)) return false;
    if ((b == U_GCB_LVT || b == U_GCB_T) && a == U_GCB_T) return false;
    // Marks and joiners stay with what they follow, prepended marks with what follows them.
    if (a == U_GCB_EXTEND || a == U_GCB_ZWJ || a == U_GCB_SPACING_MARK) return false;
    if (b == U_GCB_PREPEND) return false;
    // An Indic consonant after a virama (or any other mark or joiner) may
    // continue a conjunct.
    if ((b == U_GCB_EXTEND || b == U_GCB_ZWJ) &&
        u_getIntPropertyValue(static_cast<UChar32>(after), UCHAR_INDIC_SYLLABIC_CATEGORY) == U_INSC_CONSONANT)
        return false;
    if (b == U_GCB_ZWJ && u_hasBinaryProperty(static_cast<UChar32>(after), UCHAR_EXTENDED_PICTOGRAPHIC)) return false;
    if (b == U_GCB_REGIONAL_INDICATOR && a == U_GCB_REGIONAL_INDICATOR) return false;
    return true;
}

}  // namespace linfuse
