#pragma once
// Reading the fuzz targets' text input forms. Inputs are plain text that a
// person can write and read: fields are separated by line feeds, and a field
// spells any byte with C-like escapes (\r \n \t \0 \\ \xHH), so a finding can
// be read, edited and handed on as it is.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linfuse::fuzz {

// Escapes turned into their bytes; a backslash that starts no known escape
// stands for itself.
std::string Unescape(std::string_view field);

// The text split at every line feed; a final line feed ends the last field
// instead of starting an empty one.
std::vector<std::string_view> SplitLines(std::string_view text);

// The first space-separated word of text, and text after that space.
std::string_view FirstWord(std::string_view text, std::string_view* rest);

// A 32-bit number in decimal, or "min"/"max" for the extremes; nothing when
// the word is neither (or does not fit 32 bits).
std::optional<std::int32_t> ParseInt32(std::string_view word);

// Reports a broken invariant with the details and aborts, which the fuzzer
// records as a crash together with the input.
[[noreturn]] void Broken(std::string_view what, std::string_view details = {});

// A byte string shown with the same escapes Unescape reads.
std::string Escape(std::string_view bytes);

}  // namespace linfuse::fuzz

// What libFuzzer calls with each input; every target defines it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
