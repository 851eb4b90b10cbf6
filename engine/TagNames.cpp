#include "TagNames.h"

#include <unicode/uchar.h>

namespace linfuse {

bool ContinuesName(char32_t c, bool letters) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    // Without letters the text holds no character beyond ASCII.
    return letters && (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
}

}  // namespace linfuse
