#include "Numbers.h"

#include "Failure.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace linfuse {
namespace {

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Parsed {
    double value = 0;
    std::size_t consumed = 0;  // characters of the number; 0 when none
};

// Reads "&H..." or "&O..." at the start of s.
Parsed ParseRadix(std::string_view s) {
    Parsed p;
    if (s.size() < 2 || s[0] != '&') return p;
    const char kind = s[1];
    int radix = 0;
    if (kind == 'H' || kind == 'h') radix = 16;
    if (kind == 'O' || kind == 'o') radix = 8;
    if (radix == 0) return p;
    std::size_t i = 2;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int digit = -1;
        if (IsDigit(c)) digit = c - '0';
        else if (radix == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (radix == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0 || digit >= radix) break;
        p.value = p.value * radix + digit;
    }
    p.consumed = i;
    return p;
}

std::size_t CountDigits(std::string_view s, std::size_t from) {
    std::size_t i = from;
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i - from;
}

// The longest prefix of s that reads as a decimal number. It is rebuilt in
// canonical form for from_chars, which ignores the locale (Qt sets one).
Parsed ParseDecimal(std::string_view s) {
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t wholeAt = i, whole = CountDigits(s, i);
    i += whole;
    std::size_t fractionAt = i + 1, fraction = 0;
    if (i < s.size() && s[i] == '.') {
        fraction = CountDigits(s, fractionAt);
        if (whole > 0 || fraction > 0) i += 1 + fraction;
    }
    if (whole == 0 && fraction == 0) return {};
    std::string canonical = negative ? "-" : "";
    canonical += whole > 0 ? std::string(s.substr(wholeAt, whole)) : "0";
    if (fraction > 0) canonical += "." + std::string(s.substr(fractionAt, fraction));
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t exponent = CountDigits(s, j);
        if (exponent > 0) {
            canonical += "e" + std::string(s.substr(i + 1, j + exponent - i - 1));
            i = j + exponent;
        }
    }
    Parsed p{0, i};
    const auto [end, error] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), p.value);
    if (error == std::errc::result_out_of_range)
        p.value = canonical.find("e-") != std::string::npos ? 0.0 : negative ? -HUGE_VAL : HUGE_VAL;
    (void)end;
    return p;
}

Parsed ParseNumber(std::string_view s) {
    Parsed radix = ParseRadix(s);
    if (radix.consumed > 0) return radix;
    return ParseDecimal(s);
}

template <typename Int>
Int RoundTo(double value) {
    const double rounded = std::nearbyint(value);  // ties to even
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max())))
        throw Failure::Platform(OverflowError);
    return static_cast<Int>(rounded);
}

}  // namespace

void ThrowOverflow() { throw Failure::Platform(OverflowError); }

double LeadingNumber(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (!IsSkipped(c)) kept.push_back(c);
    return ParseNumber(kept).value;
}

std::optional<double> WholeNumber(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && IsSkipped(text[first])) ++first;
    while (last > first && IsSkipped(text[last - 1])) --last;
    const std::string_view core = text.substr(first, last - first);
    const Parsed p = ParseNumber(core);
    if (p.consumed == 0 || p.consumed != core.size()) return std::nullopt;
    return p.value;
}

std::int16_t RoundToInt16(double value) { return RoundTo<std::int16_t>(value); }
std::int32_t RoundToInt32(double value) { return RoundTo<std::int32_t>(value); }

std::string SignText(std::int64_t value) {
    if (value < 0) return std::to_string(value);
    return " " + std::to_string(value);
}

}  // namespace linfuse
