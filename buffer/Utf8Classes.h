#pragma once
// The tables of the vector UTF-8 checks (Utf8Avx2.cpp, Utf8Avx512.cpp):
// what a pair of bytes (the one before, the one at) can be wrong by. A pair
// is wrong when the kinds its first byte's high half, its low half and the
// second byte's high half allow have one in common; a byte two after a lead
// of three or four, or three after one of four, must continue, which is
// exactly where TwoConts is found.

#include <array>
#include <cstdint>

namespace linfuse::utf8classes {

constexpr std::uint8_t TooShort = 1 << 0;      // a lead, then no continuing byte
constexpr std::uint8_t TooLong = 1 << 1;       // ASCII, then a continuing byte
constexpr std::uint8_t Overlong3 = 1 << 2;     // E0 80-9F
constexpr std::uint8_t TooLarge = 1 << 3;      // F4 90-BF, F5-FF 80-BF
constexpr std::uint8_t Surrogate = 1 << 4;     // ED A0-BF
constexpr std::uint8_t Overlong2 = 1 << 5;     // C0-C1 80-BF
constexpr std::uint8_t TooLarge1000 = 1 << 6;  // F5-FF 80-8F
constexpr std::uint8_t Overlong4 = 1 << 6;     // F0 80-8F
constexpr std::uint8_t TwoConts = 1 << 7;      // two continuing bytes: right only as a third or fourth byte
constexpr std::uint8_t Carry = TooShort | TooLong | TwoConts;
constexpr std::uint8_t Large = Carry | TooLarge | TooLarge1000;
constexpr std::uint8_t Second = TooLong | Overlong2 | TwoConts;

using Table = std::array<std::uint8_t, 16>;

// By the high half of the first byte.
constexpr Table FirstHigh = {TooLong,
                             TooLong,
                             TooLong,
                             TooLong,
                             TooLong,
                             TooLong,
                             TooLong,
                             TooLong,
                             TwoConts,
                             TwoConts,
                             TwoConts,
                             TwoConts,
                             TooShort | Overlong2,
                             TooShort,
                             TooShort | Overlong3 | Surrogate,
                             TooShort | TooLarge | TooLarge1000 | Overlong4};
// By the low half of the first byte.
constexpr Table FirstLow = {Carry | Overlong3 | Overlong2 | Overlong4,
                            Carry | Overlong2,
                            Carry,
                            Carry,
                            Carry | TooLarge,
                            Large,
                            Large,
                            Large,
                            Large,
                            Large,
                            Large,
                            Large,
                            Large,
                            Large | Surrogate,
                            Large,
                            Large};
// By the high half of the second byte.
constexpr Table SecondHigh = {TooShort,
                              TooShort,
                              TooShort,
                              TooShort,
                              TooShort,
                              TooShort,
                              TooShort,
                              TooShort,
                              Second | Overlong3 | TooLarge1000 | Overlong4,
                              Second | Overlong3 | TooLarge,
                              Second | Surrogate | TooLarge,
                              Second | Surrogate | TooLarge,
                              TooShort,
                              TooShort,
                              TooShort,
                              TooShort};

// Subtracted from the bytes two and three before, with saturation: the top
// bit set where a lead of three or four bytes makes the byte continue.
constexpr std::uint8_t ThirdOfLead = 0xE0 - 0x80, FourthOfLead = 0xF0 - 0x80;

}  // namespace linfuse::utf8classes
