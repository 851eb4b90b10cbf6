#pragma once
// UTF-8 checked and counted 64 bytes at a time with AVX2, for processors
// that have it: the validity of a whole block comes from three table
// look-ups of each byte and the one before it, with no branch per
// character, so text with many letters above ASCII costs about what ASCII
// does. It accepts what ReadUtf8Char accepts, and nothing else.
#include <cstdint>
#include <optional>
#include <string_view>

namespace linfuse {

// Whether this processor runs Utf8CharactersAvx2.
bool Utf8Avx2Supported();

// As Utf8Characters; and as Utf8CharactersFindingLoneLf.
std::optional<std::int64_t> Utf8CharactersAvx2(std::string_view bytes);
std::optional<std::int64_t> Utf8CharactersAvx2(std::string_view bytes, bool afterCr, bool& loneLf);

}  // namespace linfuse
