#pragma once
// Word-at-a-time scan for the ASCII runs that both conversion directions
// copy whole instead of character by character.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace linfuse {

// Number of leading bytes below 0x80.
inline std::size_t AsciiPrefixLength(const char* bytes, std::size_t size) noexcept {
    constexpr std::uint64_t highBits = 0x8080808080808080ull;
    std::size_t i = 0;
    // Four words per step lets the compiler keep the loop branch-light.
    for (; i + 32 <= size; i += 32) {
        std::uint64_t w[4];
        std::memcpy(w, bytes + i, sizeof w);
        if (((w[0] | w[1] | w[2] | w[3]) & highBits) != 0) break;
    }
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes + i, sizeof w);
        if ((w & highBits) != 0) break;
    }
    while (i < size && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
    return i;
}

inline bool IsAscii(const char* bytes, std::size_t size) noexcept {
    return AsciiPrefixLength(bytes, size) == size;
}

}  // namespace linfuse
