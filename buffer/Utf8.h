#pragma once
// UTF-8 reading shared by validation, counting and encoding, so that all
// three agree on where a character (or a malformed sequence) ends.

#include "Ascii.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace linfuse {

struct Utf8Char {
    char32_t codePoint = 0;
    std::size_t length = 1;  // bytes taken; at least 1
    bool valid = false;
};

// The character starting at s[0] (size >= 1). A malformed sequence is the
// longest start of a well-formed one (at least one byte), the same cut that
// ICU and browsers make when they put one U+FFFD for each bad sequence: "E2 82
// 41" is one bad sequence and an "A". Overlong forms, surrogates and values
// above U+10FFFF are rejected at the byte that rules them out.
inline Utf8Char ReadUtf8Char(const unsigned char* s, std::size_t size) noexcept {
    const unsigned lead = s[0];
    if (lead < 0x80) return {lead, 1, true};
    std::size_t trail;
    char32_t cp;
    unsigned low = 0x80, high = 0xBF;  // allowed range of the next byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail = 1, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail = 2, cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trail = 3, cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return {};
    }
    for (std::size_t k = 1; k <= trail; ++k) {
        if (k >= size || s[k] < low || s[k] > high) return {0, k, false};
        cp = (cp << 6) | (s[k] & 0x3F);
        low = 0x80, high = 0xBF;
    }
    return {cp, trail + 1, true};
}

// The bytes of a character whose first byte is lead: 1 for ASCII and for
// any byte that cannot start a longer one.
inline std::size_t Utf8Length(unsigned char lead) noexcept {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

// The UTF-8 form of c (a scalar value) at out, which has room for 4 bytes;
// returns its length.
inline std::size_t EncodeUtf8(char32_t c, char* out) noexcept {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

// How many bytes at the end of text begin a character that only the bytes
// after them could finish (0 to 3): where text that comes in pieces has to
// wait for the next piece before the character can be read.
inline std::size_t UnfinishedTail(std::string_view text) noexcept {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t n = 1; n <= 3 && n <= size; ++n) {
        const unsigned char b = s[size - n];
        if (b < 0x80) return 0;
        if (b < 0xC0) continue;  // continues a character that starts further back
        // A lead byte: its character is unfinished when it wants more than
        // the n bytes there and those are all it allows.
        if (Utf8Length(b) <= n) return 0;
        const Utf8Char c = ReadUtf8Char(s + size - n, n);
        return c.length == n ? n : 0;
    }
    return 0;
}

// Walks UTF-8 text: onAscii(pointer, count) for each run of ASCII bytes,
// onChar(Utf8Char) for every other character or malformed sequence. Stops
// early, returning false, when onChar returns false.
template <typename OnAscii, typename OnChar>
bool WalkUtf8(std::string_view text, OnAscii&& onAscii, OnChar&& onChar) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const std::size_t run = AsciiPrefixLength(text.data() + i, size - i);
        if (run > 0) {
            onAscii(text.data() + i, run);
            i += run;
            if (i == size) break;
        }
        const Utf8Char c = ReadUtf8Char(s + i, size - i);
        if (!onChar(c)) return false;
        i += c.length;
    }
    return true;
}

// For passes that check UTF-8 on their way through the text: checks the
// characters that start from at up to end; false at the first malformed
// one. at is where the check goes on in the next stretch.
inline bool CheckUtf8(const char* text, std::size_t size, std::size_t& at, std::size_t end) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (at < end) {
        if (s[at] < 0x80) {
            ++at;
            continue;
        }
        const Utf8Char c = ReadUtf8Char(s + at, size - at);
        if (!c.valid) return false;
        at += c.length;
    }
    return true;
}

// The same for a block of 64 bytes at from whose bytes above 0x7F are the
// bits of high: only those are visited.
inline bool CheckUtf8Block(const char* text, std::size_t size, std::size_t& at, std::size_t from, std::uint64_t high) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    for (;;) {
        if (at > from) high &= at - from >= 64 ? 0 : ~std::uint64_t{0} << (at - from);
        if (high == 0) break;
        at = from + static_cast<std::size_t>(std::countr_zero(high));
        const Utf8Char c = ReadUtf8Char(s + at, size - at);
        if (!c.valid) return false;
        at += c.length;
    }
    at = std::max(at, from + 64);
    return true;
}

}  // namespace linfuse
