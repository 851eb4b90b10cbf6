#pragma once
// The one rule for text that arrives as bytes (a file, standard input, a
// pipe): all of it is UTF-8 when all of it is valid UTF-8, a byte-order mark
// at its start dropped; otherwise all of it is Windows-1252, the code page
// itself. The window reads its files by it, the filter its input, whole or
// in pieces.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace linfuse {

struct TextBytes {
    std::string_view Text;  // the input, without the mark when it is UTF-8
    bool Utf8 = false;      // else Windows-1252
};

// validUtf8: whether all of bytes is valid UTF-8, for a caller that found it
// on a pass of its own through them.
TextBytes ReadTextBytes(std::string_view bytes, bool validUtf8);
TextBytes ReadTextBytes(std::string_view bytes);

struct CountedTextBytes {
    TextBytes Bytes;
    std::int64_t Characters = 0;  // of Bytes.Text
};

// For a caller that has to know the length before it decodes: counted on
// the same pass as the check.
CountedTextBytes CountTextBytes(std::string_view bytes);

// The text as UTF-8, as the window holds it.
std::string DecodeTextBytes(std::string_view bytes);

// The text in the code page, as the engine takes it, written to out, which
// may be the input's own first byte (in place): the code-page form is never
// longer. Returns the bytes written.
std::size_t TextBytesToCodePage(char* out, const TextBytes& text);

}  // namespace linfuse
