#pragma once
// What a run that keeps all letters knows of a character beyond ASCII: its
// class and display columns for the line and rewrap passes, and where a
// line may break without splitting a grapheme cluster. From ICU's
// properties, so that they follow its Unicode version.

#include <array>
#include <atomic>
#include <cstdint>

namespace linfuse {

namespace letters {
// The columns of each character of the Basic Multilingual Plane once found
// (the property look-ups cost far more than the rest of a character's
// step): columns + 2, 0 while unknown.
extern std::atomic<std::uint8_t> bmpColumns[0x10000];
int FindColumns(char32_t c);  // looks them up, and remembers those of the plane

// For each first byte of a two-byte character, 0xC0 to 0xDF: the columns
// of every character it begins when they all take the same (the letters of
// most alphabets), else Varied. From the properties, on the first call.
constexpr std::int8_t Varied = -2;
const std::array<std::int8_t, 32>& TwoByteLeadColumns();
}  // namespace letters

// The display columns of a character: 2 for East Asian Wide and Fullwidth,
// 0 for combining marks (Mn, Me) and format characters (Cf, such as the
// zero-width joiner), 1 for any other printable character; -1 for the
// control characters, which belong to the class other (blank, tab and CR
// are classes of their own, which the passes test first).
inline int LetterColumns(char32_t c) {
    if (c < 0x10000) {
        const std::uint8_t known = letters::bmpColumns[c].load(std::memory_order_relaxed);
        if (known != 0) return known - 2;
    }
    return letters::FindColumns(c);
}

// Whether a line end may go between two adjacent characters without
// splitting a grapheme cluster. Decided on the pair alone, so that it needs
// no more text than the two characters: where the cluster rules look
// further back (an emoji sequence joined by U+200D, a run of regional
// indicators, an Indic conjunct), the pair keeps together whatever stands
// before it.
bool BreakBetween(char32_t before, char32_t after);

// The character of valid UTF-8 text that ends just before position end,
// byte(i) giving the byte at position i, and no character starting before
// position first.
template <typename Byte>
char32_t LetterBefore(Byte byte, std::int64_t first, std::int64_t end) {
    std::int64_t from = end - 1;
    while (from > first && end - from < 4 && (static_cast<unsigned char>(byte(from)) & 0xC0) == 0x80) --from;
    char32_t c = static_cast<unsigned char>(byte(from));
    if (from + 1 == end) return c;
    c &= 0x3Fu >> (end - from - 1);  // the lead byte's share: 5, 4 or 3 bits
    for (std::int64_t i = from + 1; i < end; ++i) c = (c << 6) | (static_cast<unsigned char>(byte(i)) & 0x3F);
    return c;
}

}  // namespace linfuse
