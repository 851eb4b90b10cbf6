#pragma once
// The hyphens of a text that may end a line, as the line pass with
// JoinHyphens sees them: it notes a line end whose line's last character
// output is a hyphen, so a byte of a hyphen ("-", or with KeepLetters the
// last byte of U+2010 or U+00AD) that is followed up to the line's CR only
// by bytes that may leave no trace (line feeds, control characters, and
// bytes from 0x80 up, some of which are dropped) may end one. Each kind of
// byte is sought once through the text, so asking hyphen after hyphen
// costs one walk.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace linfuse {

class LineEndHyphens {
public:
    LineEndHyphens(std::string_view text, bool letters)
        : text_(text), letters_(letters), kinds_(letters ? std::string_view("-\x90\xAD") : std::string_view("-")) {
        for (std::size_t k = 0; k < kinds_.size(); ++k) at_[k] = Find(kinds_[k], 0);
    }

    // Where the character rules take over to see the next such hyphen from
    // from on (a character's start): the hyphen itself, or with KeepLetters
    // the ASCII byte before the run of bytes above it, which surely starts
    // a character; the text's size for none.
    std::size_t Next(std::size_t from) {
        for (std::size_t h = NextHyphenByte(from); h < text_.size(); h = NextHyphenByte(h + 1)) {
            if (!EndsLine(h)) continue;
            std::size_t start = h;
            if (letters_)
                while (start > from && static_cast<unsigned char>(text_[start]) >= 0x80) --start;
            return start;
        }
        return text_.size();
    }

private:
    std::size_t Find(char c, std::size_t from) const {
        const void* const at = std::memchr(text_.data() + from, c, text_.size() - from);
        return at ? static_cast<std::size_t>(static_cast<const char*>(at) - text_.data()) : text_.size();
    }

    // The first byte of a hyphen at or after p: each kind's search goes on
    // only once p has passed what it found.
    std::size_t NextHyphenByte(std::size_t p) {
        std::size_t first = text_.size();
        for (std::size_t k = 0; k < kinds_.size(); ++k) {
            if (at_[k] < p) at_[k] = Find(kinds_[k], p);
            first = std::min(first, at_[k]);
        }
        return first;
    }

    static bool MayLeaveNoTrace(unsigned char b) { return (b < 0x20 && b != '\t') || b >= 0x7F; }

    bool EndsLine(std::size_t hyphen) const {
        for (std::size_t p = hyphen + 1; p < text_.size() && text_[p] != '\r'; ++p)
            if (!MayLeaveNoTrace(static_cast<unsigned char>(text_[p]))) return false;
        return true;
    }

    std::string_view text_;
    const bool letters_;
    std::string_view kinds_;
    std::array<std::size_t, 3> at_{};
};

}  // namespace linfuse
