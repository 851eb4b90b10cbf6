#pragma once
// Windows-1252, the single-byte code page the text buffer holds: text in
// and out of it. Bytes that arrive from outside are read by TextBytes.h.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace linfuse {

// UTF-8 text to code-page bytes: a character the code page lacks becomes a
// similar letter where one exists, otherwise "?". Malformed UTF-8 sequences
// become "?" each.
std::string EncodeCodePage(std::string_view utf8);
// The same bytes written to out, which may be utf8's own first byte or lie
// before it (in place): the code-page form is never longer. Returns their count.
std::size_t EncodeCodePageInto(char* out, std::string_view utf8);

// Code-page bytes to UTF-8. The five bytes the code page leaves undefined map
// to U+0081 etc., so every byte string survives the round trip.
std::string DecodeCodePage(std::string_view bytes);
// The length of DecodeCodePage(bytes).
std::size_t DecodedLength(std::string_view bytes);

// The UTF-8 form of the character a code-page byte stands for.
std::string_view Utf8OfByte(unsigned char byte) noexcept;

// Bytes as a run that keeps all letters reads them: UTF-8 where they are
// well-formed, and every other byte the character of its code-page byte (the
// reading of a file that is not UTF-8, one byte at a time). Valid UTF-8.
std::string LettersText(std::string_view bytes);

// What one walk over UTF-8 text counts: its characters (CountCharacters),
// and the letters that a run without keep-letters drops or replaces: the
// characters from U+0080 up that are not control characters (U+0080 to
// U+009F), and each malformed sequence, which becomes "?".
struct TextTally {
    std::int64_t Characters = 0;
    std::int64_t DroppedLetters = 0;
};
TextTally TallyText(std::string_view utf8);

bool IsValidUtf8(std::string_view bytes);
// The number of characters of valid UTF-8 text; none for other bytes.
std::optional<std::int64_t> Utf8Characters(std::string_view bytes);
// Whether bytes hold a LF that no CR comes just before (afterCr: the byte
// before them was one): the line end of text that ends its lines with LF
// alone, which a text conversion makes a CR.
bool HasLoneLf(std::string_view bytes, bool afterCr);
// Utf8Characters, and where the bytes are valid, loneLf set to HasLoneLf,
// found on the same pass.
std::optional<std::int64_t> Utf8CharactersFindingLoneLf(std::string_view bytes, bool afterCr, bool& loneLf);

// Number of characters (code points) of UTF-8 text.
std::int64_t CountCharacters(std::string_view utf8);

}  // namespace linfuse
