#pragma once
// Number helpers shared by the engine, the window and the settings store:
// the leading number of a text, rounding to whole numbers, checked 32-bit
// arithmetic, and numbers written with a sign position.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace linfuse {

// The number a text begins with. Blanks, tabs and line feeds are skipped
// wherever they stand; "&H"/"&O" read hexadecimal/octal; 0 when nothing reads.
double LeadingNumber(std::string_view text);

// The number a text holds when the whole text (blanks around it allowed) is a
// number in the leading-number forms; nothing otherwise ("12abc", "").
std::optional<double> WholeNumber(std::string_view text);

// Halves go to the even neighbour, then the range check; out of range is
// failure 6 (Overflow).
std::int16_t RoundToInt16(double value);
std::int32_t RoundToInt32(double value);

// Counters, positions and lengths never wrap: overflow is failure 6. Inline,
// since the engine's passes check every step.
[[noreturn]] void ThrowOverflow();

inline std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r)) ThrowOverflow();
    return r;
}

inline std::int32_t CheckedSub(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) ThrowOverflow();
    return r;
}

inline std::int32_t CheckedMul(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) ThrowOverflow();
    return r;
}

// A size from the outside world taken as a 32-bit length.
inline std::int32_t CheckedLength(std::size_t size) {
    if (size > static_cast<std::size_t>(INT32_MAX)) ThrowOverflow();
    return static_cast<std::int32_t>(size);
}

// One leading blank for zero and positive numbers, a minus sign otherwise:
// 56 -> " 56", -3 -> "-3".
std::string SignText(std::int64_t value);

}  // namespace linfuse
