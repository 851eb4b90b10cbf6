#include "CodePage.h"

#include "Ascii.h"
#include "CodePageChart.h"
#include "Utf8.h"
#include "Utf8Avx2.h"
#include "Utf8Avx512.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace linfuse {
namespace {

struct Utf8Form {
    unsigned char length;
    char bytes[3];
};

// UTF-8 of the characters of bytes 0x80-0xFF.
const std::array<Utf8Form, 128>& HighForms() {
    static const std::array<Utf8Form, 128> forms = [] {
        std::array<Utf8Form, 128> table{};
        for (unsigned b = 0x80; b <= 0xFF; ++b) {
            const char32_t c = CharacterOfByte(static_cast<unsigned char>(b));
            Utf8Form& f = table[b - 0x80];
            if (c < 0x800) {
                f = {2, {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}};
            } else {
                f = {3,
                     {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                      static_cast<char>(0x80 | (c & 0x3F))}};
            }
        }
        return table;
    }();
    return forms;
}

// Calls onAscii(pointer, count) for the ASCII runs of bytes and onHigh(byte)
// for every other byte.
template <typename OnAscii, typename OnHigh>
void WalkBytes(std::string_view bytes, OnAscii&& onAscii, OnHigh&& onHigh) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t run = AsciiPrefixLength(bytes.data() + i, bytes.size() - i);
        if (run > 0) onAscii(bytes.data() + i, run);
        i += run;
        if (i < bytes.size()) onHigh(static_cast<unsigned char>(bytes[i++]));
    }
}

}  // namespace

// Every character, and every malformed sequence (see ReadUtf8Char), gives
// exactly one byte, so the result is never longer than the input.
std::string EncodeCodePage(std::string_view utf8) {
    if (IsAscii(utf8.data(), utf8.size())) return std::string(utf8);
    std::string out(utf8.size(), '\0');
    out.resize(EncodeCodePageInto(out.data(), utf8));
    return out;
}

// Each piece is read before its byte is written, and the writing never gets
// ahead of the reading, so out may overlap utf8 from its start.
std::size_t EncodeCodePageInto(char* out, std::string_view utf8) {
    char* to = out;
    WalkUtf8(
        utf8,
        [&](const char* run, std::size_t n) {
            if (to != run) std::memmove(to, run, n);
            to += n;
        },
        [&](const Utf8Char& c) {
            *to++ = CodePageByte(c);
            return true;
        });
    return static_cast<std::size_t>(to - out);
}

std::string_view Utf8OfByte(unsigned char byte) noexcept {
    static constexpr auto ascii = [] {
        std::array<char, 128> chars{};
        for (std::size_t b = 0; b < chars.size(); ++b) chars[b] = static_cast<char>(b);
        return chars;
    }();
    if (byte < 0x80) return {&ascii[byte], 1};
    const Utf8Form& f = HighForms()[byte - 0x80];
    return {f.bytes, f.length};
}

std::string LettersText(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Char c = ReadUtf8Char(s + i, bytes.size() - i);
        // A malformed sequence gives up its first byte only: what follows it
        // is read again, as it would be at the start of the text.
        const std::size_t n = c.valid ? c.length : 1;
        if (c.valid) out.append(bytes.substr(i, n));
        else out += Utf8OfByte(s[i]);
        i += n;
    }
    return out;
}

std::size_t DecodedLength(std::string_view bytes) {
    const auto& forms = HighForms();
    std::size_t size = 0;
    WalkBytes(
        bytes, [&](const char*, std::size_t n) { size += n; },
        [&](unsigned char b) { size += forms[b - 0x80].length; });
    return size;
}

std::string DecodeCodePage(std::string_view bytes) {
    if (IsAscii(bytes.data(), bytes.size())) return std::string(bytes);
    const auto& forms = HighForms();
    std::string out(DecodedLength(bytes), '\0');
    char* to = out.data();
    WalkBytes(
        bytes, [&](const char* run, std::size_t n) { std::memcpy(to, run, n), to += n; },
        [&](unsigned char b) {
            const Utf8Form& f = forms[b - 0x80];
            std::memcpy(to, f.bytes, f.length), to += f.length;
        });
    return out;
}

// 64 bytes at a time: only the characters above 0x7F are looked at, and
// the bytes that continue one (0x80 to 0xBF, below -64 as signed bytes) are
// what the characters fall short of the bytes.
std::optional<std::int64_t> Utf8Characters(std::string_view bytes) {
    if (Utf8Avx512Supported()) return Utf8CharactersAvx512(bytes);
    if (Utf8Avx2Supported()) return Utf8CharactersAvx2(bytes);
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t at = 0, i = 0;
    std::int64_t continuing = 0;
#if defined(__SSE2__)
    const __m128i below = _mm_set1_epi8(-64);
    for (; i + 64 <= size; i += 64) {
        std::uint64_t high = 0, cont = 0;
        for (std::size_t k = 0; k < 64; k += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + k));
            high |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(v))) << k;
            cont |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(v, below)))) << k;
        }
        if (high == 0) continue;
        if (!CheckUtf8Block(data, size, at, i, high)) return std::nullopt;
        continuing += std::popcount(cont);
    }
#endif
    at = std::max(at, i);
    if (!CheckUtf8(data, size, at, size)) return std::nullopt;
    for (; i < size; ++i) continuing += static_cast<signed char>(data[i]) < -64;
    return static_cast<std::int64_t>(size) - continuing;
}

bool HasLoneLf(std::string_view bytes, bool afterCr) {
    const char* const from = bytes.data();
    const std::size_t size = bytes.size();
    if (size == 0) return false;
    if (from[0] == '\n' && !afterCr) return true;
    std::size_t i = 1;
#if defined(__SSE2__)
    // Each byte beside the one before it, loaded again one place earlier.
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    for (; i + 64 <= size; i += 64) {
        __m128i lone = _mm_setzero_si128();
        for (std::size_t k = 0; k < 64; k += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + k));
            const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + k - 1));
            lone = _mm_or_si128(lone, _mm_andnot_si128(_mm_cmpeq_epi8(before, cr), _mm_cmpeq_epi8(v, lf)));
        }
        if (_mm_movemask_epi8(lone) != 0) return true;
    }
#endif
    for (; i < size; ++i)
        if (from[i] == '\n' && from[i - 1] != '\r') return true;
    return false;
}

std::optional<std::int64_t> Utf8CharactersFindingLoneLf(std::string_view bytes, bool afterCr, bool& loneLf) {
    if (Utf8Avx512Supported()) return Utf8CharactersAvx512(bytes, afterCr, loneLf);
    if (Utf8Avx2Supported()) return Utf8CharactersAvx2(bytes, afterCr, loneLf);
    const std::optional<std::int64_t> characters = Utf8Characters(bytes);
    if (characters) loneLf = HasLoneLf(bytes, afterCr);
    return characters;
}

bool IsValidUtf8(std::string_view bytes) { return Utf8Characters(bytes).has_value(); }

TextTally TallyText(std::string_view utf8) {
    TextTally tally;
    WalkUtf8(
        utf8, [&](const char*, std::size_t n) { tally.Characters += static_cast<std::int64_t>(n); },
        [&](const Utf8Char& c) {
            ++tally.Characters;
            tally.DroppedLetters += !c.valid || c.codePoint >= 0xA0;
            return true;
        });
    return tally;
}

std::int64_t CountCharacters(std::string_view utf8) { return TallyText(utf8).Characters; }

}  // namespace linfuse
