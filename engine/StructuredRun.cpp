#include "StructuredRun.h"

#include "CString.h"
#include "FastLinePass.h"
#include "HyphenJoin.h"
#include "Letters.h"
#include "LinePass.h"
#include "MailStructure.h"
#include "Numbers.h"
#include "RewrapPass.h"
#include "TagPass.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace linfuse {
namespace {

constexpr std::string_view LineEnd = "\r\n";

// Every segment's text between two passes, one after the other in one
// buffer: a mail holds hundreds of thousands of short segments, and a
// buffer of its own for each costs more than the passes over them.
class SegmentTexts {
public:
    void Clear() {
        bytes_.Clear();
        ends_.clear();
    }
    CString& Bytes() { return bytes_; }
    // The segment whose text ends where the buffer's text ends now.
    void Close() { ends_.push_back(bytes_.Length()); }
    void Add(std::string_view text) {
        bytes_.AppendBytes(text);
        Close();
    }
    std::int32_t Begin(std::size_t i) const { return i == 0 ? 0 : ends_[i - 1]; }
    std::string_view Of(std::size_t i) const {
        return bytes_.Bytes().substr(static_cast<std::size_t>(Begin(i)), static_cast<std::size_t>(ends_[i] - Begin(i)));
    }
    void Swap(SegmentTexts& other) noexcept {
        bytes_.Swap(other.bytes_);
        ends_.swap(other.ends_);
    }

private:
    CString bytes_;
    std::vector<std::int32_t> ends_;
};

// The segments' texts between the passes, the buffer the next pass writes,
// and the two buffers of a pass's own, which every segment reuses.
struct Segments {
    MailParts Mail;
    std::vector<MailSegment>& Parts = Mail.Segments;
    SegmentTexts Texts, Next;
    CString Source, Result;
    // How many of the run's hyphen ends the line pass had noted after each segment.
    std::vector<std::size_t> HyphenEndsAfter;

    // One pass over every text that wanted(i, text) accepts; the others
    // go on as they are. pass(i, text) appends the output of segment i's
    // text to Next's buffer.
    template <typename Pass, typename Wanted>
    void Each(Pass pass, Wanted wanted) {
        Next.Clear();
        for (std::size_t i = 0; i < Parts.size(); ++i) {
            const std::string_view text = Texts.Of(i);
            if (wanted(i, text)) pass(i, text);
            else Next.Bytes().AppendBytes(text);
            Next.Close();
        }
        Texts.Swap(Next);
    }

    // A pass that works in the two buffers of its own: the text goes in
    // through Result, and its output is read from there.
    template <typename Pass>
    void InOwnBuffers(std::string_view text, Pass pass) {
        Result.SetBytes(text);
        pass();
        Next.Bytes().AppendBytes(Result.Bytes());
    }
};

void ReportProgress(ProgressObserver* progress, std::int32_t& reported, std::int32_t upTo) {
    if (!progress) return;
    for (std::int32_t p = reported - reported % 100 + 100; p <= upTo; p += 100) progress->ProgressValue(p);
    reported = upTo;
}

// Each segment's line pass appends to the one buffer; the fast form reads
// the segment where it lies.
void LinePasses(Segments& s, const ConversionOptions& options, RunState& run, ProgressObserver* progress,
                PassForm form) {
    // The signature keeps every line end; the rest of the options hold for it too.
    ConversionOptions signature = options;
    signature.Mode = ReturnMode::CrKeepAll;
    std::int32_t reported = 0;
    s.Texts.Clear();
    CString& out = s.Texts.Bytes();
    for (const MailSegment& part : s.Parts) {
        const ConversionOptions& own = part.Signature ? signature : options;
        run.Line = LineState{};
        if (form == PassForm::Fast) {
            FastLinePass(s.Mail.TextOf(part), out, own, run, nullptr, LineKernel::Widest, 0,
                         s.Mail.ReadableAfter(part));
        } else {
            s.Source.SetBytes(s.Mail.TextOf(part));
            LinePass(s.Source, out, own, run, nullptr, form);
        }
        s.Texts.Close();
        s.HyphenEndsAfter.push_back(run.HyphenEnds.size());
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
        [&](std::size_t i, std::string_view text) {
            s.InOwnBuffers(text, [&] {
                s.Result.AppendBytes(LineEnd);
                RewrapPass(s.Source, s.Result, LevelZone(s.Parts[i], options), options.KeepLetters, run, form);
                s.Result.SetLength(s.Result.Length() - static_cast<std::int32_t>(LineEnd.size()));
            });
        },
        [&](std::size_t i, std::string_view) { return !s.Parts[i].Signature; });
}

// Each segment's hyphens are decided on its own text, where the hyphen
// ends it holds are: a word never joins across a change of level, whose
// line end stays.
void JoinPasses(Segments& s, const ConversionOptions& options, const RunState& run, const Dictionary* dictionary) {
    const auto firstEnd = [&](std::size_t i) { return i == 0 ? 0 : s.HyphenEndsAfter[i - 1]; };
    std::vector<HyphenEnd> ends;
    s.Each(
        [&](std::size_t i, std::string_view text) {
            ends.clear();
            for (std::size_t e = firstEnd(i); e < s.HyphenEndsAfter[i]; ++e)
                ends.push_back({run.HyphenEnds[e].At - s.Texts.Begin(i), run.HyphenEnds[e].Padded});
            s.Result.SetBytes(text);
            JoinHyphens(s.Result, ends, options.KeepLetters, dictionary);
            s.Next.Bytes().AppendBytes(s.Result.Bytes());
        },
        [&](std::size_t i, std::string_view) { return s.HyphenEndsAfter[i] != firstEnd(i); });
}

bool KeepsBlankLines(ReturnMode mode) {
    return mode == ReturnMode::CrKeepAll || mode == ReturnMode::TwoCrTwoCr || mode == ReturnMode::CrZone;
}

class Assembly {
public:
    Assembly(CString& result, std::string quote) : result_(result), quote_(std::move(quote)) { result_.Clear(); }

    // A segment's output, its lines prefixed; last: the text's last segment.
    void Add(const MailSegment& part, std::string_view text, bool last, ReturnMode mode) {
        SetDepth(part.Depth);
        const std::string_view empty = std::string_view(prefix_).substr(0, emptyLength_);
        const bool closed = text.ends_with(LineEnd);
        if (closed) text.remove_suffix(LineEnd.size());
        bool emptyLast = false;
        for (std::size_t from = 0;;) {
            const std::size_t to = text.find(LineEnd, from);
            const std::string_view line = text.substr(from, to == std::string_view::npos ? to : to - from);
            result_.AppendBytes(line.empty() ? empty : std::string_view(prefix_));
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
    // The prefix of a level: its quote characters, and one blank after
    // them where the line holds text.
    void SetDepth(std::int32_t depth) {
        if (depth == depth_) return;
        depth_ = depth;
        prefix_.clear();
        for (std::int32_t d = 0; d < depth; ++d) prefix_ += quote_;
        emptyLength_ = prefix_.size();
        if (depth != 0) prefix_ += ' ';
    }

    void End() {
        result_.AppendBytes(LineEnd);
        lines_ = CheckedAdd(lines_, 1);
    }

    CString& result_;
    const std::string quote_;
    std::int32_t depth_ = 0;
    std::string prefix_;
    std::size_t emptyLength_ = 0;
    std::int32_t lines_ = 1;
};

}  // namespace

void StructuredPasses(CString& source, CString& result, const ConversionOptions& options, RunState& run,
                      ProgressObserver* progress, PassForm form, const DictionaryOpener& dictionary,
                      const char*& stage) {
    stage = StageLinfuse;
    Segments s;
    s.Mail = SplitMail(source.MutableBytes(), options);
    // The run's two buffers carry the texts between the passes: their
    // memory is at hand already, where fresh buffers of the text's size
    // would cost a page fault every few kilobytes.
    s.Texts.Bytes().Swap(result);
    s.Next.Bytes().Swap(source);
    LinePasses(s, options, run, progress, form);
    if (options.JoinHyphens) JoinPasses(s, options, run, dictionary());
    if (options.UseTags && !options.Tags.empty()) {
        stage = StageTag;
        const TagStage tags(options, form, run);
        s.Each(
            [&](std::size_t, std::string_view text) {
                if (!tags.Append(text, s.Next.Bytes())) s.InOwnBuffers(text, [&] { tags.Run(s.Source, s.Result); });
            },
            [&](std::size_t, std::string_view text) { return tags.CanMatch(text); });
    }
    if (options.ReWrap) {
        stage = StageRewrap;
        RewrapPasses(s, options, run, form);
    }
    Assembly out(s.Next.Bytes(), QuoteBytes(options));
    for (std::size_t i = 0; i < s.Parts.size(); ++i)
        out.Add(s.Parts[i], s.Texts.Of(i), i + 1 == s.Parts.size(), options.Mode);
    run.LinesOut = out.Lines();
    result.Swap(s.Next.Bytes());
    source.Swap(s.Texts.Bytes());
}

}  // namespace linfuse
