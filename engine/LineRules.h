#pragma once
// The line pass's rules for one character at a time, exactly as they read.
// The literal pass runs every character through them; the fast pass runs
// them wherever its block rules do not apply (tabs, the tail of the text,
// counters near their limits), so that both agree on every input.

#include "ConversionOptions.h"
#include "Failure.h"
#include "Letters.h"
#include "Numbers.h"
#include "RunState.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace linfuse {

inline bool IsPrintable(unsigned char c) { return c >= 0x21 && c <= 0x7E; }

// Out is called with the text to append: ASCII, or with KeepLetters the
// UTF-8 of whole characters.
template <typename Out>
class LineRules {
public:
    LineRules(const ConversionOptions& options, RunState& run, Out out)
        : o_(options), lead_(options.LeadCharacter()), run_(run), s_(run.Line), out_(out) {}

    // One single-byte character (ASCII, or any byte without KeepLetters).
    void Step(unsigned char c) {
        if (IsPrintable(c)) {
            const char ch = static_cast<char>(c);
            Printable(c, {&ch, 1}, 1);
        } else if (c == ' ') {
            Space();
        } else if (c == '\t') {
            Tab();
        } else if (c == '\r') {
            Return();
        }
        // Anything else (LF, control characters, bytes above "~") leaves no trace.
    }

    // With KeepLetters: one character and its UTF-8 form.
    void Step(char32_t c, std::string_view utf8) {
        if (c < 0x80) return Step(static_cast<unsigned char>(c));
        const int columns = LetterColumns(c);
        if (columns >= 0) Printable(c, utf8, columns);  // the control characters above "~" leave no trace
    }

private:
    void Printable(char32_t c, std::string_view text, std::int32_t columns) {
        s_.InputColumn = CheckedAdd(s_.InputColumn, columns);
        if (o_.TrimChar && s_.LineStart && lead_ && c == *lead_) return;
        Emit(text, columns);
        last_ = c;
    }

    void Space() {
        s_.InputColumn = CheckedAdd(s_.InputColumn, 1);
        if (o_.TrimSpace && s_.LineStart) return;
        if (!(o_.nSp1Sp && s_.SpaceFlag)) {
            Emit(" ", 1);
            last_ = ' ';
        }
        s_.LineStart = false;
        s_.EmptyLine = false;
    }

    void Tab() {
        const std::int32_t t = o_.TabSpaces;
        // The tab stop comes first, so a zero or negative modulus fails even
        // for a tab that is then trimmed.
        if (t <= 0) throw Failure::Platform(DivisionByZero);
        s_.InputColumn = CheckedSub(CheckedAdd(s_.InputColumn, t), s_.InputColumn % t);
        if (o_.TrimTab && s_.LineStart) return;
        const std::int32_t pad = t - s_.OutputColumn % t;
        if (o_.TabToSpaces) AppendSpaces(pad);
        else out_("\t");
        last_ = '\t';
        s_.HyphenPending = false;
        s_.OutputColumn = CheckedAdd(s_.OutputColumn, pad);
        Printed(false);
    }

    void Return() {
        // A hyphen before a blank line ends a paragraph: nothing to join.
        if (s_.HyphenPending && s_.EmptyLine) {
            run_.HyphenEnds.pop_back();
            last_ = '\r';
        }
        s_.HyphenPending = false;
        s_.SpaceFlag = false;
        s_.LineStart = true;
        run_.LinesIn = CheckedAdd(run_.LinesIn, 1);
        switch (o_.Mode) {
            case ReturnMode::CrKeepAll: LineEnd(); break;
            case ReturnMode::CrDeleteAll: DeleteLineEnd(); break;
            case ReturnMode::TwoCrTwoCr:
                if (!s_.EmptyLine) DeleteLineEnd();
                else if (s_.OutputColumn != 0) ParagraphBreak();
                break;
            case ReturnMode::CrZone:
                if (s_.InputColumn <= o_.Zone) LineEnd();
                else DeleteLineEnd();
                break;
            case ReturnMode::None: NoteJoin(false); break;
        }
        s_.EmptyLine = true;
        s_.InputColumn = 0;
    }

    void LineEnd() {
        out_("\r\n");
        last_ = '\r';
        run_.LinesOut = CheckedAdd(run_.LinesOut, 1);
        s_.OutputColumn = 0;
    }

    void ParagraphBreak() {
        out_("\r\n\r\n");
        last_ = '\r';
        run_.LinesOut = CheckedAdd(run_.LinesOut, 2);
        s_.OutputColumn = 0;
    }

    void DeleteLineEnd() {
        NoteJoin(o_.CrSpPad);
        if (!o_.CrSpPad) return;
        out_(" ");  // the pad space
        last_ = ' ';
        s_.OutputColumn = CheckedAdd(s_.OutputColumn, 1);
        s_.SpaceFlag = true;
    }

    // With JoinHyphens: a line end deleted right after a hyphen, for the
    // hyphen step to decide.
    void NoteJoin(bool padded) {
        if (!o_.JoinHyphens) return;
        if (!(last_ == '-' || (o_.KeepLetters && (last_ == 0x2010 || last_ == 0xAD)))) return;
        run_.HyphenEnds.push_back({out_.Length(), padded});
        s_.HyphenPending = true;
    }

    // One character that is not a tab; the space flag follows it.
    void Emit(std::string_view text, std::int32_t columns) {
        out_(text);
        s_.HyphenPending = false;
        s_.OutputColumn = CheckedAdd(s_.OutputColumn, columns);
        Printed(text.back() == ' ');
    }

    void Printed(bool space) {
        s_.LineStart = false;
        s_.EmptyLine = false;
        s_.SpaceFlag = space;
    }

    void AppendSpaces(std::int32_t n) {
        static constexpr std::array<char, 256> blanks = [] {
            std::array<char, 256> a{};
            a.fill(' ');
            return a;
        }();
        for (; n > 0; n -= static_cast<std::int32_t>(blanks.size()))
            out_({blanks.data(), static_cast<std::size_t>(std::min<std::int32_t>(n, blanks.size()))});
    }

    const ConversionOptions& o_;
    const std::optional<char32_t> lead_;
    RunState& run_;
    LineState& s_;
    Out out_;
    // With JoinHyphens: the last character output.
    char32_t last_ = 0;
};

}  // namespace linfuse
