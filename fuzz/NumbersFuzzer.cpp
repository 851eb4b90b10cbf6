// The leading-number and rounding helpers on any text and any double: no
// undefined behaviour, no failure but the overflow (6), results that agree
// with one another and with an independent rounding rule.
//
// The input is the text; its first 8 bytes are also read as a double and the
// next 8 as two 32-bit integers, so the raw bit patterns (NaN, infinities,
// subnormals) are reached as well.

#include "Failure.h"
#include "FuzzText.h"
#include "Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace linfuse::fuzz {
namespace {

std::string Show(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Nearest whole number, halves to the even neighbour, worked out from floor
// rather than from the rounding mode.
double NearestEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1;
    return std::fmod(below, 2) == 0 ? below : below + 1;
}

template <typename Int, typename Round>
void CheckRounding(double value, Round round, const char* name) {
    const double expected = std::isfinite(value) ? NearestEven(value) : value;
    const bool fits = expected >= static_cast<double>(std::numeric_limits<Int>::min()) &&
                      expected <= static_cast<double>(std::numeric_limits<Int>::max());
    try {
        const Int got = round(value);
        if (!fits || static_cast<double>(got) != expected)
            Broken(std::string(name) + " rounded wrongly",
                   Show(value) + " gave " + std::to_string(got) + ", expected " + Show(expected));
    } catch (const Failure& f) {
        if (f.Number() != OverflowError) Broken(std::string(name) + " failed with a number other than 6", Show(value));
        if (fits) Broken(std::string(name) + " failed on a value in range", Show(value));
    }
}

void CheckBothRoundings(double value) {
    CheckRounding<std::int16_t>(value, RoundToInt16, "RoundToInt16");
    CheckRounding<std::int32_t>(value, RoundToInt32, "RoundToInt32");
}

void CheckText(std::string_view text) {
    const double leading = LeadingNumber(text);
    if (std::isnan(leading)) Broken("LeadingNumber gave NaN", Escape(text));
    const std::optional<double> whole = WholeNumber(text);
    if (whole && !(*whole == leading))
        Broken("WholeNumber differs from LeadingNumber",
               "\"" + Escape(text) + "\": " + Show(*whole) + " and " + Show(leading));
    CheckBothRoundings(leading);
}

template <typename Op>
void CheckArithmetic(std::int32_t a, std::int32_t b, Op op, std::int64_t exact, const char* name) {
    const bool fits =
        exact >= std::numeric_limits<std::int32_t>::min() && exact <= std::numeric_limits<std::int32_t>::max();
    try {
        const std::int32_t got = op(a, b);
        if (!fits || got != exact)
            Broken(std::string(name) + " is wrong", std::to_string(a) + ", " + std::to_string(b));
    } catch (const Failure& f) {
        if (f.Number() != OverflowError || fits)
            Broken(std::string(name) + " failed wrongly", std::to_string(a) + ", " + std::to_string(b));
    }
}

void CheckIntegers(std::int32_t a, std::int32_t b) {
    const std::int64_t x = a, y = b;
    CheckArithmetic(a, b, CheckedAdd, x + y, "CheckedAdd");
    CheckArithmetic(a, b, CheckedSub, x - y, "CheckedSub");
    CheckArithmetic(a, b, CheckedMul, x * y, "CheckedMul");
    const std::string signText = SignText(x * y);
    const std::string digits = std::to_string(x * y);
    if (signText != (x * y < 0 ? digits : " " + digits)) Broken("SignText is wrong", signText);
    const std::size_t size =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
    const auto exactSize =
        static_cast<std::int64_t>(std::min<std::uint64_t>(size, std::numeric_limits<std::int64_t>::max()));
    CheckArithmetic(
        a, b, [size](std::int32_t, std::int32_t) { return CheckedLength(size); }, exactSize, "CheckedLength");
}

}  // namespace
}  // namespace linfuse::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace linfuse::fuzz;
    CheckText({reinterpret_cast<const char*>(data), size});
    if (size >= 8) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        CheckBothRoundings(raw);
    }
    if (size >= 16) {
        std::int32_t a, b;
        std::memcpy(&a, data + 8, sizeof a);
        std::memcpy(&b, data + 12, sizeof b);
        CheckIntegers(a, b);
    }
    return 0;
}
