#pragma once
// Vector scan for the ASCII runs that both conversion directions
// copy whole instead of character by character.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace linfuse {

// Number of leading bytes below 0x80.
inline std::size_t AsciiPrefixLength(const char* bytes, std::size_t size) noexcept {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time, 64 per step; the first high bit ends the scan
    // with one branch, where word loops would take several.
    for (; i + 64 <= size; i += 64) {
        const auto* p = reinterpret_cast<const __m128i*>(bytes + i);
        const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(p), _mm_loadu_si128(p + 1)),
                                         _mm_or_si128(_mm_loadu_si128(p + 2), _mm_loadu_si128(p + 3)));
        if (_mm_movemask_epi8(any) != 0) break;
    }
    for (; i + 16 <= size; i += 16) {
        const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i)));
        if (high != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(high)));
    }
#else
    constexpr std::uint64_t highBits = 0x8080808080808080ull;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes + i, sizeof w);
        if ((w & highBits) != 0) break;
    }
#endif
    while (i < size && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
    return i;
}

inline bool IsAscii(const char* bytes, std::size_t size) noexcept { return AsciiPrefixLength(bytes, size) == size; }

}  // namespace linfuse
