#include "CodePage.h"

#include "Ascii.h"
#include "CodePageChart.h"
#include "Utf8.h"

#include <array>
#include <cstring>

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
                f = {3, {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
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
    char* to = out.data();
    WalkUtf8(
        utf8, [&](const char* run, std::size_t n) { std::memcpy(to, run, n), to += n; },
        [&](const Utf8Char& c) {
            *to++ = static_cast<char>(c.valid ? BestFitByte(c.codePoint) : '?');
            return true;
        });
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

std::string DecodeCodePage(std::string_view bytes) {
    if (IsAscii(bytes.data(), bytes.size())) return std::string(bytes);
    const auto& forms = HighForms();
    std::size_t size = 0;
    WalkBytes(
        bytes, [&](const char*, std::size_t n) { size += n; },
        [&](unsigned char b) { size += forms[b - 0x80].length; });
    std::string out(size, '\0');
    char* to = out.data();
    WalkBytes(
        bytes, [&](const char* run, std::size_t n) { std::memcpy(to, run, n), to += n; },
        [&](unsigned char b) {
            const Utf8Form& f = forms[b - 0x80];
            std::memcpy(to, f.bytes, f.length), to += f.length;
        });
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    return WalkUtf8(
        bytes, [](const char*, std::size_t) {}, [](const Utf8Char& c) { return c.valid; });
}

std::int64_t CountCharacters(std::string_view utf8) {
    std::int64_t count = 0;
    WalkUtf8(
        utf8, [&](const char*, std::size_t n) { count += static_cast<std::int64_t>(n); },
        [&](const Utf8Char&) { return ++count, true; });
    return count;
}

std::string DecodeTextBytes(std::string_view bytes) {
    if (!IsValidUtf8(bytes)) return DecodeCodePage(bytes);
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, byteOrderMark.size()) == byteOrderMark) bytes.remove_prefix(byteOrderMark.size());
    return std::string(bytes);
}

}  // namespace linfuse
