#pragma once
// The Windows-1252 chart and the choice of a byte for any character.

#include "Utf8.h"

#include <cstdint>

namespace linfuse {

// The character a byte stands for. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for U+0081 etc.
char32_t CharacterOfByte(unsigned char byte) noexcept;

// The byte of a character the chart holds, -1 for any other character.
int ByteOfCharacter(char32_t c) noexcept;

// Whether a byte from 0x80 up stands for a control character: the five the
// code page leaves undefined. Every other one stands for a letter.
constexpr bool IsControlByte(unsigned char byte) noexcept {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// Whether a byte stands for a character beyond ASCII that is no control
// character: a letter (in the wide sense of the dropped-letters count).
constexpr bool IsLetterByte(unsigned char byte) noexcept { return byte >= 0x80 && !IsControlByte(byte); }

// The byte for any character: its own byte, else a similar letter, else '?'.
unsigned char BestFitByte(char32_t c);

// The narrowing of text to the code page, one character read from UTF-8 at
// a time; a malformed sequence becomes "?". Whatever narrows text (the
// panes' and the clipboard's through EncodeCodePage, the filter's pieces)
// narrows by this.
inline char CodePageByte(const Utf8Char& c) { return static_cast<char>(c.valid ? BestFitByte(c.codePoint) : '?'); }

}  // namespace linfuse
