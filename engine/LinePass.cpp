#include "LinePass.h"

#include "CString.h"
#include "Failure.h"
#include "Numbers.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace linfuse {
namespace {

bool IsPrintable(unsigned char c) { return c >= 0x21 && c <= 0x7E; }
bool IsPlain(unsigned char c) { return c >= 0x20 && c <= 0x7E; }  // printable or space

std::int32_t Count(std::string_view text) { return static_cast<std::int32_t>(text.size()); }

// The literal form appends through CString's text Append; the fast form
// appends bytes. Everything this pass outputs is ASCII, so both agree.
struct TextOut {
    CString& result;
    void operator()(std::string_view ascii) const { result.Append(ascii); }
};
struct ByteOut {
    CString& result;
    void operator()(std::string_view ascii) const { result.AppendBytes(ascii); }
};

// The rules of the pass for one character at a time (Step), and for a run of
// printable characters and spaces once the line start is past (PlainRun),
// which must leave output, columns and flags exactly as Step would.
template <typename Out>
class LineRules {
public:
    LineRules(const ConversionOptions& options, RunState& run, Out out)
        : o_(options), lead_(options.LeadByte()), run_(run), s_(run.Line), out_(out) {}

    bool AtLineStart() const { return s_.LineStart; }

    void Step(unsigned char c) {
        if (IsPrintable(c)) Printable(c);
        else if (c == ' ') Space();
        else if (c == '\t') Tab();
        else if (c == '\r') Return();
        // Anything else (LF, control characters, bytes above "~") leaves no trace.
    }

    void PlainRun(std::string_view plain) {
        s_.InputColumn = CheckedAdd(s_.InputColumn, Count(plain));
        if (!o_.nSp1Sp) {
            Emit(plain);
            return;
        }
        while (!plain.empty()) {
            if (s_.SpaceFlag && plain.front() == ' ') {
                plain.remove_prefix(std::min(plain.find_first_not_of(' '), plain.size()));  // collapsed
                continue;
            }
            const std::size_t twin = plain.find("  ");
            const std::size_t keep = twin == std::string_view::npos ? plain.size() : twin + 1;
            Emit(plain.substr(0, keep));
            plain.remove_prefix(keep);
        }
    }

private:
    void Printable(unsigned char c) {
        s_.InputColumn = CheckedAdd(s_.InputColumn, 1);
        if (o_.TrimChar && s_.LineStart && lead_ && static_cast<char>(c) == *lead_) return;
        const char ch = static_cast<char>(c);
        Emit({&ch, 1});
    }

    void Space() {
        s_.InputColumn = CheckedAdd(s_.InputColumn, 1);
        if (o_.TrimSpace && s_.LineStart) return;
        if (!(o_.nSp1Sp && s_.SpaceFlag)) Emit(" ");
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
        s_.OutputColumn = CheckedAdd(s_.OutputColumn, pad);
        Printed(false);
    }

    void Return() {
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
            case ReturnMode::None: break;
        }
        s_.EmptyLine = true;
        s_.InputColumn = 0;
    }

    void LineEnd() {
        out_("\r\n");
        run_.LinesOut = CheckedAdd(run_.LinesOut, 1);
        s_.OutputColumn = 0;
    }

    void ParagraphBreak() {
        out_("\r\n\r\n");
        run_.LinesOut = CheckedAdd(run_.LinesOut, 2);
        s_.OutputColumn = 0;
    }

    void DeleteLineEnd() {
        if (!o_.CrSpPad) return;
        out_(" ");  // the pad space
        s_.OutputColumn = CheckedAdd(s_.OutputColumn, 1);
        s_.SpaceFlag = true;
    }

    // Output that is not a tab: one column per character; the space flag
    // follows the last character.
    void Emit(std::string_view text) {
        out_(text);
        s_.OutputColumn = CheckedAdd(s_.OutputColumn, Count(text));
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
    const std::optional<char> lead_;
    RunState& run_;
    LineState& s_;
    Out out_;
};

void Report(ProgressObserver* progress, std::int64_t position) {
    if (progress && position % 100 == 0) progress->ProgressValue(static_cast<double>(position));
}

// Exactly as the rules read: Char for every position, one step each.
void LiteralPass(const CString& source, LineRules<TextOut>& rules, ProgressObserver* progress) {
    const std::int32_t length = source.Length();
    for (std::int32_t p = 1; p <= length; ++p) {
        rules.Step(source.Char(p));
        Report(progress, p);
    }
}

// Copies runs of printable characters and spaces at once; the line start
// (where trimming happens) and every other character go step by step. Runs
// end at each multiple of 100, so progress comes at the same positions.
void FastPass(std::string_view bytes, LineRules<ByteOut>& rules, ProgressObserver* progress) {
    std::size_t p = 0;
    while (p < bytes.size()) {
        const std::size_t stop = progress ? std::min(bytes.size(), (p / 100 + 1) * 100) : bytes.size();
        while (p < stop) {
            const auto c = static_cast<unsigned char>(bytes[p]);
            if (rules.AtLineStart() || !IsPlain(c)) {
                rules.Step(c);
                ++p;
                continue;
            }
            std::size_t end = p + 1;
            while (end < stop && IsPlain(static_cast<unsigned char>(bytes[end]))) ++end;
            rules.PlainRun(bytes.substr(p, end - p));
            p = end;
        }
        Report(progress, static_cast<std::int64_t>(p));
    }
}

}  // namespace

void LinePass(const CString& source, CString& result, const ConversionOptions& options,
              RunState& run, ProgressObserver* progress, PassForm form) {
    if (form == PassForm::Literal) {
        LineRules<TextOut> rules(options, run, TextOut{result});
        LiteralPass(source, rules, progress);
    } else {
        LineRules<ByteOut> rules(options, run, ByteOut{result});
        FastPass(source.Bytes(), rules, progress);
    }
}

}  // namespace linfuse
