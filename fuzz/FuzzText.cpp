#include "FuzzText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace linfuse::fuzz {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string Unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c != '\\' || i + 1 == field.size()) {
            out.push_back(c);
            continue;
        }
        const char kind = field[i + 1];
        switch (kind) {
            case 'r':
                out.push_back('\r');
                ++i;
                continue;
            case 'n':
                out.push_back('\n');
                ++i;
                continue;
            case 't':
                out.push_back('\t');
                ++i;
                continue;
            case '0':
                out.push_back('\0');
                ++i;
                continue;
            case '\\':
                out.push_back('\\');
                ++i;
                continue;
            default: break;
        }
        if (kind == 'x' && i + 3 < field.size() && HexDigit(field[i + 2]) >= 0 && HexDigit(field[i + 3]) >= 0) {
            out.push_back(static_cast<char>(HexDigit(field[i + 2]) * 16 + HexDigit(field[i + 3])));
            i += 3;
            continue;
        }
        out.push_back(c);
    }
    return out;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(from));
            break;
        }
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

std::string_view FirstWord(std::string_view text, std::string_view* rest) {
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) {
        *rest = {};
        return text;
    }
    *rest = text.substr(space + 1);
    return text.substr(0, space);
}

std::optional<std::int32_t> ParseInt32(std::string_view word) {
    if (word == "min") return std::numeric_limits<std::int32_t>::min();
    if (word == "max") return std::numeric_limits<std::int32_t>::max();
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || word.empty()) return std::nullopt;
    return value;
}

std::string Escape(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\') out += "\\\\";
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (u >= 0x20 && u < 0x7F) out.push_back(c);
        else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        }
    }
    return out;
}

void Broken(std::string_view what, std::string_view details) {
    std::fprintf(stderr, "\n*** broken: %.*s\n", static_cast<int>(what.size()), what.data());
    if (!details.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(details.size()), details.data());
    std::abort();
}

}  // namespace linfuse::fuzz
