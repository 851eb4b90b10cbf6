#include "StructuredRun.h"

#include "CString.h"
#include "Letters.h"
#include "LinePass.h"
#include "MailStructure.h"
#include "Numbers.h"
#include "RewrapPass.h"
#include "TagPass.h"

#include <algorithm>
#include <string>
#include <vector>

namespace linfuse {
namespace {

constexpr std::string_view LineEnd = "\r\n";

// The segments' texts between the passes, and two buffers that every
// segment reuses.
struct Segments {
    MailParts Mail;
    std::vector<MailSegment>& Parts = Mail.Segments;
    std::vector<std::string> Texts;
    CString Source, Result;

    // One pass over every text that wanted(part, text) accepts.
    template <typename Pass, typename Wanted>
    void Each(Pass pass, Wanted wanted) {
        for (std::size_t i = 0; i < Parts.size(); ++i) {
            if (!wanted(Parts[i], Texts[i])) continue;
            Result.SetBytes(Texts[i]);
            pass(Parts[i]);
            Texts[i] = Result.Bytes();
        }
    }
};

void ReportProgress(ProgressObserver* progress, std::int32_t& reported, std::int32_t upTo) {
    if (!progress) return;
    for (std::int32_t p = reported - reported % 100 + 100; p <= upTo; p += 100) progress->ProgressValue(p);
    reported = upTo;
}

void LinePasses(Segments& s, const ConversionOptions& options, RunState& run, ProgressObserver* progress,
                PassForm form) {
    // The signature keeps every line end; the rest of the options hold for it too.
    ConversionOptions signature = options;
    signature.Mode = ReturnMode::CrKeepAll;
    std::int32_t reported = 0;
    for (const MailSegment& part : s.Parts) {
        s.Source.SetBytes(s.Mail.TextOf(part));
        s.Result.Clear();
        run.Line = LineState{};
        LinePass(s.Source, s.Result, part.Signature ? signature : options, run, nullptr, form);
        s.Texts.emplace_back(s.Result.Bytes());
        ReportProgress(progress, reported, part.InputEnd);
    }
}

// The columns of a level's prefix: its quote characters and one blank.
std::int32_t PrefixColumns(const MailSegment& part, const ConversionOptions& options) {
    if (part.Depth == 0) return 0;
    const std::int64_t quote = options.KeepLetters ? std::max(0, LetterColumns(*options.LeadCharacter())) : 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(quote * part.Depth + 1, options.Zone));
}

// The rewrap pass lets the last piece of a line run one column past its
// window, so a level wraps one column inside the room its prefix leaves:
// no line is then wider than the Zone unless it holds one word. A Zone
// below 1 goes to the pass as it is, to fail there as without levels.
std::int32_t LevelZone(const MailSegment& part, const ConversionOptions& options) {
    if (options.Zone < 1) return options.Zone;
    return std::max(1, options.Zone - PrefixColumns(part, options) - 1);
}

// Each line is wrapped as a closed one, so that the text's last line may
// not run past the window further than the others.
void RewrapPasses(Segments& s, const ConversionOptions& options, RunState& run, PassForm form) {
    s.Each(
        [&](const MailSegment& part) {
            s.Result.AppendBytes(LineEnd);
            RewrapPass(s.Source, s.Result, LevelZone(part, options), options.KeepLetters, run, form);
            s.Result.SetLength(s.Result.Length() - static_cast<std::int32_t>(LineEnd.size()));
        },
        [](const MailSegment& part, const std::string&) { return !part.Signature; });
}

bool KeepsBlankLines(ReturnMode mode) {
    return mode == ReturnMode::CrKeepAll || mode == ReturnMode::TwoCrTwoCr || mode == ReturnMode::CrZone;
}

class Assembly {
public:
    Assembly(CString& result, std::string quote) : result_(result), quote_(std::move(quote)) { result_.Clear(); }

    // A segment's output, its lines prefixed; last: the text's last segment.
    void Add(const MailSegment& part, std::string_view text, bool last, ReturnMode mode) {
        std::string empty;
        for (std::int32_t d = 0; d < part.Depth; ++d) empty += quote_;
        const std::string prefix = part.Depth == 0 ? empty : empty + ' ';
        const bool closed = text.ends_with(LineEnd);
        if (closed) text.remove_suffix(LineEnd.size());
        bool emptyLast = false;
        for (std::size_t from = 0;;) {
            const std::size_t to = text.find(LineEnd, from);
            const std::string_view line = text.substr(from, to == std::string_view::npos ? to : to - from);
            result_.AppendBytes(line.empty() ? empty : prefix);
            result_.AppendBytes(line);
            emptyLast = line.empty();
            if (to == std::string_view::npos) break;
            End();
            from = to + LineEnd.size();
        }
        // The blank lines that ended a level in the input end it in the
        // output, also where the return mode joined them into one line end.
        if (!last && part.EndsBlank && part.HasText && KeepsBlankLines(mode) && !emptyLast) {
            End();
            result_.AppendBytes(empty);
        }
        if (!last || closed) End();
    }

    std::int32_t Lines() const { return lines_; }

private:
    void End() {
        result_.AppendBytes(LineEnd);
        lines_ = CheckedAdd(lines_, 1);
    }

    CString& result_;
    const std::string quote_;
    std::int32_t lines_ = 1;
};

}  // namespace

void StructuredPasses(const CString& source, CString& result, const ConversionOptions& options, RunState& run,
                      ProgressObserver* progress, PassForm form, const char*& stage) {
    stage = StageLinfuse;
    Segments s;
    s.Mail = SplitMail(source.Bytes(), options);
    LinePasses(s, options, run, progress, form);
    if (options.UseTags && !options.Tags.empty()) {
        stage = StageTag;
        const TagStage tags(options, form, run);
        s.Each([&](const MailSegment&) { tags.Run(s.Source, s.Result); },
               [&](const MailSegment&, const std::string& text) { return tags.CanMatch(text); });
    }
    if (options.ReWrap) {
        stage = StageRewrap;
        RewrapPasses(s, options, run, form);
    }
    Assembly out(result, QuoteBytes(options));
    for (std::size_t i = 0; i < s.Parts.size(); ++i)
        out.Add(s.Parts[i], s.Texts[i], i + 1 == s.Parts.size(), options.Mode);
    run.LinesOut = out.Lines();
}

}  // namespace linfuse
