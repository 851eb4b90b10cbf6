#pragma once
// The check of Utf8Avx2.h 64 bytes to a vector, for processors with
// AVX-512's byte instructions: the same tables, half the instructions.
#include <cstdint>
#include <optional>
#include <string_view>

namespace linfuse {

// Whether this processor runs Utf8CharactersAvx512.
bool Utf8Avx512Supported();

// As Utf8Characters; and as Utf8CharactersFindingLoneLf.
std::optional<std::int64_t> Utf8CharactersAvx512(std::string_view bytes);
std::optional<std::int64_t> Utf8CharactersAvx512(std::string_view bytes, bool afterCr, bool& loneLf);

}  // namespace linfuse
