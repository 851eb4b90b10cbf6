#pragma once
// Whole header names for the tag passes: a tag does not match where the
// character before it carries a longer name on ("Reply-To:" holds "To:").

#include "Letters.h"
#include "Utf8.h"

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

// With letters, whether a line end may go before a match at offset at, as
// one pass per tag decides it: at least two characters before the match
// (the character before a match right after an inserted line end is further
// back still), and no grapheme cluster split. first: the tag's first
// character.
template <typename Byte>
bool LetterRoomBefore(Byte byte, std::size_t at, char32_t first) {
    if (at <= 4 && at == Utf8Length(static_cast<unsigned char>(byte(0)))) return false;
    return BreakBetween(LetterBefore(byte, 0, static_cast<std::int64_t>(at)), first);
}

}  // namespace linfuse
