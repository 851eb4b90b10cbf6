#pragma once
// The rewrap pass with KeepLetters: its steps on UTF-8, where a position is
// a byte, "the next character" is the position after the current
// character's last byte, and the lengths the steps compare with the zone
// are display columns (a tab counts one, as it counts one character).
//
//   - A line is longer than the zone when its characters before the CR
//     take more than zone columns; a last line that no CR closes is
//     measured, and searched for blanks, as if it ended before its last two
//     characters.
//   - The window is the characters from the piece's start that fit in zone
//     columns, a character of no columns going with the one before it.
//   - A blank is a break point unless the character after it extends it
//     into a grapheme cluster (a combining mark after a blank): a break
//     there would split the cluster.
//   - Every line is looked at: the check of how much text is left after a
//     line end, with which the steps stop early, only ever skips lines that
//     are not broken.
// A byte that begins no well-formed character (text no line pass made)
// counts as a character of one byte and one column.

#include "Letters.h"
#include "Numbers.h"
#include "PassText.h"
#include "RunState.h"
#include "Utf8.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace linfuse {

class ResultWriter;

// Reading the characters of a text through its Char(position) (1-based).
template <typename Text>
class LetterLines {
public:
    explicit LetterLines(const Text& text) : text_(text) {}

    struct Letter {
        char32_t c;
        std::int32_t length;
        std::int32_t columns;
    };

    Letter At(std::int32_t p) const {
        const auto lead = static_cast<unsigned char>(text_.Char(p));
        if (lead < 0x80) return {lead, 1, 1};
        unsigned char bytes[4] = {lead};
        const std::int32_t n =
            std::min<std::int32_t>(static_cast<std::int32_t>(Utf8Length(lead)), text_.Length() - p + 1);
        for (std::int32_t k = 1; k < n; ++k) bytes[k] = static_cast<unsigned char>(text_.Char(p + k));
        const Utf8Char c = ReadUtf8Char(bytes, static_cast<std::size_t>(n));
        if (!c.valid) return {U'\uFFFD', 1, 1};
        return {c.codePoint, static_cast<std::int32_t>(c.length), std::max(0, LetterColumns(c.codePoint))};
    }

    std::int32_t Next(std::int32_t p) const { return CheckedAdd(p, At(p).length); }

    // The start of the character before p, looking no further back than floor.
    std::int32_t Previous(std::int32_t p, std::int32_t floor) const {
        std::int32_t q = p - 1;
        while (q > floor && p - q < 4 && (static_cast<unsigned char>(text_.Char(q)) & 0xC0) == 0x80) --q;
        return q;
    }

    // The columns of the characters from from up to before to.
    std::int64_t Columns(std::int32_t from, std::int32_t to) const {
        std::int64_t n = 0;
        for (std::int32_t p = from; p < to;) {
            const Letter l = At(p);
            n += l.columns;
            p += l.length;
        }
        return n;
    }

    // Whether a line may break after the character at p: a blank that no
    // combining character joins.
    bool BreakAfter(std::int32_t p) const {
        if (text_.Char(p) != ' ') return false;
        return p == text_.Length() || BreakBetween(U' ', At(p + 1).c);
    }

private:
    const Text& text_;
};

struct LetterLine {
    std::int32_t start;  // after a break: the rest's second character
    std::int32_t end;    // its CR, or where a last line no CR closes is taken to end
    bool closed;
};

// The end of a last line that no CR closes: its second-to-last character.
template <typename Text>
std::int32_t UnclosedLineEnd(const LetterLines<Text>& letters, std::int32_t start, std::int32_t length) {
    const std::int32_t last = letters.Previous(CheckedAdd(length, 1), start);
    return last < start ? last : letters.Previous(last, start);
}

// Breaks one line of more than zone columns, copying it up to its end.
template <typename Text>
void BreakLetterLine(Text& text, const LetterLines<Text>& letters, LetterLine line, std::int32_t& copyStart,
                     std::int32_t zone, RunState& run) {
    std::int64_t rest = letters.Columns(line.start, line.end);
    do {
        std::int32_t breakAt = 0;
        std::int64_t used = 0;
        for (std::int32_t p = line.start;; p = letters.Next(p)) {
            used += letters.At(p).columns;
            if (used > zone) break;
            if (letters.BreakAfter(p)) breakAt = p + 1;
        }
        if (breakAt == 0) {
            // No blank in the window: break after the first word instead.
            std::int32_t p = line.start;
            while (p < line.end && !letters.BreakAfter(p)) p = letters.Next(p);
            // A blank right before the CR would only gain an empty line.
            if (p >= line.end || (line.closed && p + 1 == line.end)) break;
            breakAt = p + 1;
        }
        text.AppendPiece(copyStart, breakAt - copyStart);  // ends with the blank
        InsertLineEnd(text, run);
        copyStart = breakAt;
        const std::int32_t start = letters.Next(breakAt);
        rest -= letters.Columns(line.start, start);
        line.start = start;
    } while (rest > zone);
    text.AppendPiece(copyStart, line.end - copyStart);
    copyStart = line.end;
}

// The fast form, for text that may come in pieces: a line is broken once its
// CR has come (or the text has ended), which the steps of a line need and
// nothing after it; until then the text from the last break on is kept.
class LetterRewrapScanner {
public:
    // zone at least 1; the size estimate and the output line count grow in run.
    LetterRewrapScanner(std::int32_t zone, RunState& run) : zone_(zone), run_(run) {}

    // As RewrapScanner::Advance.
    std::size_t Advance(std::string_view text, std::size_t from, bool last, ResultWriter& out);

    std::size_t Insertions() const { return insertions_; }

    // What BreakLetterLine reads and writes, on the current call's text.
    std::int32_t Length() const { return static_cast<std::int32_t>(from_ + text_.size()); }
    char Char(std::int32_t position) const { return text_[static_cast<std::size_t>(position - 1) - from_]; }
    void AppendPiece(std::int32_t from, std::int32_t count);
    void AppendLineEnd();
    void RequestCapacity(std::int32_t) {}  // made once, when the pass is done

private:
    const std::int32_t zone_;
    RunState& run_;
    // 1-based positions, as the steps count them.
    std::int32_t lineStart_ = 1;
    std::int32_t copyStart_ = 1;
    std::int32_t crSought_ = 1;  // no CR from the line start up to before here
    bool done_ = false;
    std::size_t insertions_ = 0;
    std::string_view text_;
    std::size_t from_ = 0;
    ResultWriter* out_ = nullptr;
};

}  // namespace linfuse
