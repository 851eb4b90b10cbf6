// A whole conversion run with options drawn from the input (ConversionCase.h),
// checked against what every run must keep: only tabs, CR LF pairs and
// printable characters come out (bytes, or with KeepLetters well-formed
// UTF-8); the line counts match the line ends; the tag and rewrap passes
// only insert line ends (and with TidyEnds, the output's lines end in no
// blank and the text in exactly one line end, with only blanks and line
// ends taken away); the literal passes agree with the fast ones; an
// engine that ran before, or ran on text, or streamed its input in pieces,
// gives what a fresh one gives; ASCII converts alike with and without
// KeepLetters; with KeepLetters (and a lead character that is no letter)
// the output's letters are the input's, in order. With the mail's structure
// kept, the prefixes stand in the way of the line-ends-only check; every word
// keeps its quote depth and place instead (joined hyphenated words within
// their level), and rewrapped lines fit the Zone unless they hold one word. Under LINFUSE_KERNEL, with the kernel it
// names.

#include "CodePage.h"
#include "ConversionCase.h"
#include "ConversionEngine.h"
#include "ConversionOptions.h"
#include "Failure.h"
#include "FuzzText.h"
#include "LineKernel.h"
#include "MailStructure.h"
#include "Utf8.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace linfuse::fuzz {
namespace {

constexpr std::size_t MaxInput = 1 << 16;

struct Outcome {
    RunResult Result;
    std::string Output;  // the result bytes of a successful run
};

// The progress bar's feed: one maximum of input length + 1, then rising
// multiples of 100 that stay within the input.
class ProgressCheck : public ProgressObserver {
public:
    explicit ProgressCheck(std::size_t inputLength) : length_(static_cast<double>(inputLength)) {}

    void ProgressMaximum(double maximum) override {
        if (maximumSet_) Broken("progress maximum set twice in one run");
        if (maximum != length_ + 1)
            Broken("progress maximum is not the input length + 1",
                   "maximum " + std::to_string(maximum) + ", input length " + std::to_string(length_));
        maximumSet_ = true;
    }

    void ProgressValue(double value) override {
        if (!maximumSet_) Broken("progress value before the maximum");
        if (value <= last_ || value > length_ || std::fmod(value, 100) != 0)
            Broken("progress value out of step", "value " + std::to_string(value) + " after " + std::to_string(last_) +
                                                     ", input length " + std::to_string(length_));
        last_ = value;
    }

private:
    double length_;
    double last_ = 0;
    bool maximumSet_ = false;
};

Outcome Finish(const ConversionEngine& engine, RunResult result) {
    Outcome o{std::move(result), {}};
    if (o.Result.Ok()) o.Output = std::string(engine.ResultBytes());
    return o;
}

Outcome RunOn(ConversionEngine& engine, std::string_view input, const ControlValues& controls) {
    ProgressCheck progress(input.size());
    return Finish(engine, engine.RunBytes(input, controls, &progress));
}

Outcome RunFresh(std::string_view input, const ControlValues& controls, PassForm form = PassForm::Fast) {
    ConversionEngine engine;
    engine.SetPassForm(form);
    return RunOn(engine, input, controls);
}

std::string Describe(const Outcome& o) {
    if (!o.Result.Failure)
        return "ok, lines in " + std::to_string(o.Result.LinesIn) + ", out " + std::to_string(o.Result.LinesOut) +
               ", dropped letters " + std::to_string(o.Result.DroppedLetters) + ", output \"" +
               Escape(std::string_view(o.Output).substr(0, 600)) + "\"";
    const RunFailure& f = *o.Result.Failure;
    return "failed in stage " + f.Stage + ", number " + std::to_string(f.Number) + " \"" + f.Description +
           "\", input line " + std::to_string(f.InputLine);
}

bool SameFailure(const RunFailure& a, const RunFailure& b) {
    return a.Stage == b.Stage && a.Number == b.Number && a.Description == b.Description && a.InputLine == b.InputLine;
}

bool Same(const Outcome& a, const Outcome& b) {
    if (a.Result.Ok() != b.Result.Ok()) return false;
    if (a.Result.Failure) return SameFailure(*a.Result.Failure, *b.Result.Failure);
    return a.Output == b.Output && a.Result.LinesIn == b.Result.LinesIn && a.Result.LinesOut == b.Result.LinesOut &&
           a.Result.DroppedLetters == b.Result.DroppedLetters;
}

void RequireSame(const Outcome& expected, const Outcome& actual, std::string_view what) {
    if (!Same(expected, actual)) Broken(what, "expected: " + Describe(expected) + "\nactual:   " + Describe(actual));
}

std::int32_t CountCr(std::string_view text) {
    return static_cast<std::int32_t>(std::count(text.begin(), text.end(), '\r'));
}

void CheckOutputBytes(std::string_view out, bool letters) {
    const auto* s = reinterpret_cast<const unsigned char*>(out.data());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = s[i];
        if (c == '\r' && i + 1 < out.size() && out[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (c == '\t' || (c >= 0x20 && c <= 0x7E)) continue;
        if (letters && c >= 0x80) {
            // Well-formed, and no control character above "~".
            const Utf8Char u = ReadUtf8Char(s + i, out.size() - i);
            if (u.valid && u.codePoint >= 0xA0) {
                i += u.length - 1;
                continue;
            }
        }
        Broken(letters ? "output holds something other than tab, CR LF or printable UTF-8"
                       : "output holds a byte other than tab, CR LF or printable",
               "at offset " + std::to_string(i) + " of \"" + Escape(out.substr(0, 600)) + "\"");
    }
}

// Both counts of a successful run, or where a failed run says it stopped.
void CheckCounts(const Outcome& o, std::string_view input) {
    const std::int32_t lines = 1 + CountCr(input);
    if (o.Result.Ok()) {
        if (o.Result.LinesIn != lines) Broken("input line count is not 1 + the input's CRs", Describe(o));
        if (o.Result.LinesOut != 1 + CountCr(o.Output))
            Broken("output line count is not 1 + the output's CR LF pairs", Describe(o));
        return;
    }
    const RunFailure& f = *o.Result.Failure;
    const bool placed = (f.Stage == StageBegin && f.InputLine == 1) ||
                        (f.Stage == StageLinfuse && f.InputLine >= 1 && f.InputLine <= lines) ||
                        ((f.Stage == StageTag || f.Stage == StageRewrap) && f.InputLine == lines);
    if (!placed) Broken("failure reported at an impossible stage or line", Describe(o));
}

void CheckRun(const Outcome& o, std::string_view input, bool letters) {
    if (o.Result.Ok()) CheckOutputBytes(o.Output, letters);
    if (letters && o.Result.DroppedLetters != 0) Broken("letters dropped with KeepLetters", Describe(o));
    CheckCounts(o, input);
}

// blanks: spaces and tabs go too.
std::string WithoutLineEnds(std::string_view text, bool blanks = false) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        else if (!blanks || (text[i] != ' ' && text[i] != '\t')) out.push_back(text[i]);
    }
    return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// No line ends in a blank; a text that is not empty ends in one line end,
// after something that is neither a blank nor a line end.
void CheckTidy(const ConversionCase& c, const Outcome& o) {
    if (!c.Controls.TidyEnds || !o.Result.Ok() || o.Output.empty()) return;
    const std::string_view out = o.Output;
    for (std::size_t at = out.find("\r\n"); at != std::string_view::npos; at = out.find("\r\n", at + 2))
        if (at > 0 && IsBlank(out[at - 1])) Broken("a tidied line ends in a blank", Describe(o));
    const bool oneEnd = out.size() >= 3 && out.substr(out.size() - 2) == "\r\n" && !IsBlank(out[out.size() - 3]) &&
                        out.substr(out.size() - 3, 1) != "\n";
    if (!oneEnd) Broken("a tidied text does not end in exactly one line end", Describe(o));
}

// The tag and rewrap passes only insert line ends into what the line pass made.
void CheckLaterPasses(const ConversionCase& c, const Outcome& full) {
    if (!c.Controls.UseTags && !c.Controls.ReWrap && !c.Controls.TidyEnds) return;
    if (c.Controls.KeepQuotes || c.Controls.KeepLists) return;
    ControlValues lineOnly = c.Controls;
    lineOnly.UseTags = false;
    lineOnly.ReWrap = false;
    lineOnly.TidyEnds = false;
    const Outcome line = RunFresh(c.Input, lineOnly);
    if (!line.Result.Ok()) {
        RequireSame(line, full, "the line pass failed alone but the whole run did not fail the same way");
        return;
    }
    if (!full.Result.Ok()) {
        const std::string& stage = full.Result.Failure->Stage;
        if (stage != StageTag && stage != StageRewrap)
            Broken("the line pass succeeded alone but failed in the whole run", Describe(full));
        return;
    }
    const bool tidy = c.Controls.TidyEnds;
    if (WithoutLineEnds(full.Output, tidy) != WithoutLineEnds(line.Output, tidy))
        Broken(tidy ? "the later passes changed more than blanks and line ends"
                    : "the tag and rewrap passes changed more than line ends",
               "line pass: " + Describe(line) + "\nwhole run: " + Describe(full));
}

struct MailLine {
    std::int32_t Depth;
    std::vector<std::string> Words;  // split at blanks, the rewrap pass's break points
    std::size_t Width;               // in bytes
};

std::vector<MailLine> MailLines(std::string_view text, std::string_view quote) {
    std::vector<MailLine> lines;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t cr = std::min(text.find('\r', at), text.size());
        std::string_view line = text.substr(at, cr - at);
        if (line.starts_with('\n')) line.remove_prefix(1);
        const QuotePrefix prefix = ReadQuotePrefix(line, quote);
        MailLine mail{prefix.Depth, {}, line.size()};
        std::string word;
        for (const char b : std::string(line.substr(prefix.Length)) + " ") {
            if (b != ' ') word += b;
            else if (!word.empty()) mail.Words.push_back(std::exchange(word, {}));
        }
        lines.push_back(std::move(mail));
        at = cr + 1;
    }
    return lines;
}

std::vector<std::pair<std::int32_t, std::string>> DepthWords(const std::vector<MailLine>& lines) {
    std::vector<std::pair<std::int32_t, std::string>> words;
    for (const MailLine& line : lines)
        for (const std::string& word : line.Words) words.emplace_back(line.Depth, word);
    return words;
}

// With JoinHyphens two words may become one at a hyphen, which may go: what
// holds then is that each run of words of one depth keeps its characters but
// for hyphens and blanks, so that no word joins across a change of level.
std::vector<std::pair<std::int32_t, std::string>> DepthRuns(const std::vector<MailLine>& lines) {
    std::vector<std::pair<std::int32_t, std::string>> runs;
    for (const auto& [depth, word] : DepthWords(lines)) {
        if (runs.empty() || runs.back().first != depth) runs.emplace_back(depth, std::string());
        for (const char b : word)
            if (b != '-') runs.back().second += b;
    }
    return runs;
}

// Input that the words can be read back from: printable ASCII, blanks, and
// line feeds only after a CR (the line pass drops the others, joining words),
// the quote character only in the prefixes (a rewrapped line may begin with one).
bool PlainMail(std::string_view input, std::string_view quote) {
    for (std::size_t i = 0; i < input.size(); ++i) {
        const auto b = static_cast<unsigned char>(input[i]);
        if (b == '\n' ? i == 0 || input[i - 1] != '\r' : b != ' ' && b != '\r' && (b < 0x21 || b > 0x7E)) return false;
    }
    for (const MailLine& line : MailLines(input, quote))
        for (const std::string& word : line.Words)
            if (word.find(quote) != std::string::npos) return false;
    return true;
}

void CheckMailStructure(const ConversionCase& c, const Outcome& fresh) {
    if (!fresh.Result.Ok() || !c.Controls.KeepQuotes) return;
    ConversionOptions options;
    try {
        options = ReadOptions(c.Controls);
    } catch (const Failure&) {
        return;
    }
    const std::string quote = QuoteBytes(options);
    if (quote.size() != 1 || !PlainMail(c.Input, quote)) return;
    const std::vector<MailLine> out = MailLines(fresh.Output, quote);
    const bool tags = options.UseTags &&
                      std::any_of(options.Tags.begin(), options.Tags.end(), [](const TagItem& t) { return t.Checked; });
    if (options.CrSpPad && options.Mode != ReturnMode::None && !tags && !options.TabToSpaces) {
        const std::vector<MailLine> in = MailLines(c.Input, quote);
        if (options.JoinHyphens ? DepthRuns(out) != DepthRuns(in) : DepthWords(out) != DepthWords(in))
            Broken("a word of the mail changed its quote depth or place", Describe(fresh));
    }
    if (!options.ReWrap || options.KeepLists || options.Zone < 1) return;
    for (const MailLine& line : out)
        if (line.Width > static_cast<std::size_t>(options.Zone) && line.Words.size() > 1)
            Broken("a rewrapped line of several words is wider than the Zone", Describe(fresh));
}

// Buffers left from earlier runs, longer or shorter, and released ones, never
// show in a result.
void CheckReuse(const ConversionCase& c, const Outcome& fresh) {
    ConversionEngine engine;
    RunOn(engine, std::string_view(c.Input).substr(0, c.Input.size() / 2), c.Controls);
    RequireSame(fresh, RunOn(engine, c.Input, c.Controls), "a run after a shorter one differs from a fresh run");
    RunOn(engine, c.Input + c.Input, c.Controls);
    RequireSame(fresh, RunOn(engine, c.Input, c.Controls), "a run after a longer one differs from a fresh run");
    RequireSame(fresh, RunOn(engine, c.Input, c.Controls), "the same run twice on one engine differs");
    engine.Release();
    RequireSame(fresh, RunOn(engine, c.Input, c.Controls), "a run after Release differs from a fresh run");
}

Outcome RunTextFresh(const std::string& utf8, const ControlValues& controls) {
    ConversionEngine engine;
    ProgressCheck progress(controls.KeepLetters ? utf8.size() : EncodeCodePage(utf8).size());
    Outcome o = Finish(engine, engine.RunText(utf8, controls, &progress));
    if (o.Result.Ok() && engine.ResultText() != o.Output)
        Broken("ResultText of printable output differs from ResultBytes", Describe(o));
    return o;
}

// The input as text: its code-page form converts exactly as the bytes do, and
// the bytes read as UTF-8 (valid or not) still convert soundly. With
// KeepLetters the text is the bytes, and the bytes read as letters are
// already that text.
void CheckTextForms(const ConversionCase& c, const Outcome& fresh) {
    if (c.Controls.KeepLetters) {
        RequireSame(fresh, RunTextFresh(c.Input, c.Controls), "RunText differs from RunBytes of the same bytes");
        const std::string text = LettersText(c.Input);
        if (!IsValidUtf8(text)) Broken("the bytes read as letters are not UTF-8", Escape(text.substr(0, 600)));
        const Outcome asText = RunTextFresh(text, c.Controls);
        if (asText.Result.Ok() != fresh.Result.Ok() || asText.Output != fresh.Output)
            Broken("the input read as letters converts otherwise than its bytes",
                   "bytes: " + Describe(fresh) + "\ntext:  " + Describe(asText));
        return;
    }
    RequireSame(fresh, RunTextFresh(DecodeCodePage(c.Input), c.Controls),
                "RunText of the decoded input differs from RunBytes");
    CheckRun(RunTextFresh(c.Input, c.Controls), c.Input, false);
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; });
}

// Input, lead character and tags in ASCII convert alike with and without
// KeepLetters, failures included.
void CheckAscii(const ConversionCase& c, const Outcome& fresh) {
    bool ascii = IsAscii(c.Input) && IsAscii(c.Controls.LeadChar);
    for (const TagItem& tag : c.Controls.Tags) ascii = ascii && IsAscii(tag.Text);
    if (!ascii) return;
    ControlValues other = c.Controls;
    other.KeepLetters = !other.KeepLetters;
    RequireSame(fresh, RunFresh(c.Input, other), "ASCII converts otherwise with KeepLetters than without");
}

// The letters of UTF-8 text in order, a ligature as the letters it stands for.
std::u32string LettersOf(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* const nfkd = unorm2_getNFKDInstance(&status);
    std::u32string letters;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Char c = ReadUtf8Char(s + i, utf8.size() - i);
        i += c.length;
        if (c.codePoint >= 0xFB00 && c.codePoint <= 0xFB06) {
            UChar spelled[8];
            const int32_t n = unorm2_getDecomposition(nfkd, static_cast<UChar32>(c.codePoint), spelled, 8, &status);
            for (int32_t k = 0; k < n; ++k) letters.push_back(spelled[k]);  // all in the BMP
        } else if (u_isalpha(static_cast<UChar32>(c.codePoint))) {
            letters.push_back(c.codePoint);
        }
    }
    return letters;
}

// With KeepLetters nothing but a trimmed lead character takes a letter away.
void CheckLetters(const ConversionCase& c, const Outcome& fresh) {
    if (!c.Controls.KeepLetters || !fresh.Result.Ok()) return;
    const std::u32string lead = LettersOf(LettersText(c.Controls.LeadChar));
    if (c.Controls.TrimChar && !lead.empty()) return;
    if (LettersOf(LettersText(c.Input)) != LettersOf(fresh.Output))
        Broken("the output's letters are not the input's", Describe(fresh));
}

// The input handed over in pieces of one size drawn from the input itself.
class Pieces : public InputPieces {
public:
    Pieces(std::string_view text, std::size_t size) : text_(text), size_(size) {}
    std::string_view Next() override {
        const std::string_view piece = text_.substr(0, size_);
        text_.remove_prefix(piece.size());
        return piece;
    }

private:
    std::string_view text_;
    std::size_t size_;
};

class Collected : public OutputPieces {
public:
    void Put(std::string_view piece) override { text.append(piece); }
    std::string text;
};

// A streamed run, where the engine takes one, gives what the whole-buffer run
// gives: it only takes runs that cannot fail, so the fresh run must succeed.
void CheckStream(const ConversionCase& c, const Outcome& fresh) {
    Pieces input(c.Input, 1 + c.Input.size() % 97);
    Collected output;
    ConversionEngine engine;
    ProgressCheck progress(c.Input.size());
    const std::optional<RunResult> streamed =
        engine.RunStream(static_cast<std::int64_t>(c.Input.size()), input, output, c.Controls, &progress);
    if (!streamed) return;
    RequireSame(fresh, Outcome{*streamed, streamed->Ok() ? output.text : std::string()},
                "a streamed run differs from the whole-buffer run");
}

}  // namespace
}  // namespace linfuse::fuzz

// Hyphens are joined on the tests' own dictionaries, whatever the machine has;
// and fuzz/run fuzzes once under each kernel of the fast line pass
// (LINFUSE_KERNEL); one this processor lacks would only repeat a narrower
// one, so that run ends at once.
extern "C" int LLVMFuzzerInitialize(int*, char***);
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace linfuse;
    setenv("LINFUSE_DICTIONARY_DIR", LINFUSE_TEST_DICTIONARIES, 1);
    const LineKernel requested = RequestedLineKernel();
    if (requested != LineKernel::Widest && !LineKernelSupported(requested)) {
        const std::string name(LineKernelName(requested));
        std::fprintf(stderr, "fuzz_conversion: this processor has no %s kernel; not fuzzed\n", name.c_str());
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace linfuse;
    using namespace linfuse::fuzz;
    if (size > MaxInput) return -1;
    const ConversionCase c = ReadConversionCase({reinterpret_cast<const char*>(data), size});
    const Outcome fast = RunFresh(c.Input, c.Controls, PassForm::Fast);
    CheckRun(fast, c.Input, c.Controls.KeepLetters);
    CheckTidy(c, fast);
    RequireSame(fast, RunFresh(c.Input, c.Controls, PassForm::Literal), "the literal passes differ from the fast ones");
    CheckLaterPasses(c, fast);
    CheckMailStructure(c, fast);
    CheckReuse(c, fast);
    CheckTextForms(c, fast);
    CheckAscii(c, fast);
    CheckStream(c, fast);
    CheckLetters(c, fast);
    return 0;
}
