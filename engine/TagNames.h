#pragma once
// Whole header names for the tag passes: a tag does not match where the
// character before it carries a longer name on ("Reply-To:" holds "To:").

#include "Letters.h"

#include <cstdint>

namespace linfuse {

// Letters and digits (with letters, every Unicode letter and number), "-"
// and "_": what a header name is made of.
bool ContinuesName(char32_t c, bool letters);

// Whether the character before position at continues a name into the match
// there; byte(i) gives the byte at position i, and first is the text's first
// position (nothing stands before it).
template <typename Byte>
bool NameRunsInto(Byte byte, std::int64_t first, std::int64_t at, bool letters) {
    if (at <= first) return false;
    const char32_t before = letters ? LetterBefore(byte, first, at) : static_cast<unsigned char>(byte(at - 1));
    return ContinuesName(before, letters);
}

}  // namespace linfuse
