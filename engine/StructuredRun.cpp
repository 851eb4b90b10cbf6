#include "StructuredRun.h"

#include "CString.h"
#include "CrScan.h"
#include "FastLinePass.h"
#include "HyphenJoin.h"
#include "Letters.h"
#include "LinePass.h"
#include "MailStructure.h"
#include "Numbers.h"
#include "ResultWriter.h"
#include "RewrapPass.h"
#include "TagPass.h"
#include "TidyPass.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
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
// reported: the input position up to which progress was reported.
void LinePasses(Segments& s, const ConversionOptions& options, RunState& run, ProgressObserver* progress, PassForm form,
                std::int32_t& reported) {
    // The signature keeps every line end; the rest of the options hold for it too.
    ConversionOptions signature = options;
    signature.Mode = ReturnMode::CrKeepAll;
    s.Texts.Clear();
    s.HyphenEndsAfter.clear();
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

// A segment the tags cannot match in goes on as it is.
void TagPasses(Segments& s, const TagStage& tags) {
    s.Each(
        [&](std::size_t, std::string_view text) {
            if (!tags.Append(text, s.Next.Bytes())) s.InOwnBuffers(text, [&] { tags.Run(s.Source, s.Result); });
        },
        [&](std::size_t, std::string_view text) { return tags.CanMatch(text); });
}

bool UsesTags(const ConversionOptions& options) { return options.UseTags && !options.Tags.empty(); }

// The offset of the first line end at or after from in text, npos for none.
std::size_t FindLineEnd(CrScan& crs, std::string_view text, std::size_t from) {
    for (std::size_t cr = crs.Find(from); cr != std::string_view::npos; cr = crs.Find(cr + 1))
        if (cr + 1 < text.size() && text[cr + 1] == '\n') return cr;
    return std::string_view::npos;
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
        // Without a prefix the lines go out as they are, all at once.
        const bool prefixed = !prefix_.empty();
        bool emptyLast = false;
        CrScan crs(text);
        for (std::size_t from = 0;;) {
            const std::size_t to = FindLineEnd(crs, text, from);
            const std::string_view line = text.substr(from, to == std::string_view::npos ? to : to - from);
            const bool ended = to != std::string_view::npos;
            if (prefixed) Append(line.empty() ? empty : std::string_view(prefix_), line, ended ? LineEnd : "");
            emptyLast = line.empty();
            if (!ended) break;
            lines_ = CheckedAdd(lines_, 1);
            from = to + LineEnd.size();
        }
        if (!prefixed) result_.AppendBytes(text);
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

    // A line's three pieces in one step; it fails where appending them one
    // by one would, before the buffer grows.
    void Append(std::string_view prefix, std::string_view line, std::string_view end) {
        const std::size_t n = prefix.size() + line.size() + end.size();
        (void)CheckedAdd(result_.Length(), CheckedLength(n));
        char* to = result_.AppendRoom(n);
        for (const std::string_view piece : {prefix, line, end}) {
            std::memcpy(to, piece.data(), piece.size());
            to += piece.size();
        }
        result_.CommitAppend(static_cast<std::int32_t>(n));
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
    std::int32_t reported = 0;
    LinePasses(s, options, run, progress, form, reported);
    if (options.JoinHyphens) JoinPasses(s, options, run, dictionary());
    if (UsesTags(options)) {
        stage = StageTag;
        TagPasses(s, TagStage(options, form, run));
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

namespace {

// Input per step: the segments closed in this much input go through the
// passes together, in buffers that every step reuses.
constexpr std::size_t StepInput = std::size_t{1} << 16;

// The structured passes over input in pieces. The text of the segment
// still open (its prefixes taken out) waits at the start of a buffer that
// every step reuses, the bytes of a line not ended in another. A segment
// closes where the line after it begins another.
class StructuredStream {
public:
    StructuredStream(OutputPieces& output, const ConversionOptions& options, RunState& run, ProgressObserver* progress)
        : output_(output),
          options_(options),
          run_(run),
          progress_(progress),
          splitter_(options),
          out_(assembled_, QuoteBytes(options)) {
        if (UsesTags(options)) tags_.emplace(options, PassForm::Fast, run);
        tidyRun_.LinesOut = 0;
        if (options.TidyEnds) tidy_.emplace(tidyRun_);
    }

    void Take(std::string_view piece) {
        if (!open_.empty()) {
            // The line the last piece cut ends here, or goes on.
            const std::size_t cr = piece.find('\r');
            open_.append(piece.substr(0, cr == std::string_view::npos ? cr : cr + 1));
            if (cr == std::string_view::npos) return;
            Split(open_, false);
            open_.clear();
            piece.remove_prefix(cr + 1);
        }
        const std::size_t cr = piece.rfind('\r');
        const std::size_t lines = cr == std::string_view::npos ? 0 : cr + 1;
        if (lines != 0) Split(piece.substr(0, lines), false);
        open_.assign(piece.substr(lines));
        if (s_.Parts.size() > 1) PassClosed();
    }

    void Finish() {
        Split(open_, true);
        Pass(true);
        run_.LinesOut = out_.Lines() + tidyRun_.LinesOut;
    }

private:
    void Split(std::string_view lines, bool end) {
        // Room for all of the lines, and what the line pass may read after the text.
        const std::size_t room = kept_ + lines.size() + MailParts::ReadAhead;
        if (text_.size() < room) text_.resize(std::max(room, 2 * text_.size()));
        splitter_.Split(lines, text_.data(), kept_, inputAt_, end, s_.Mail);
        s_.Mail.Readable = text_.size();
        inputAt_ += static_cast<std::int64_t>(lines.size());
    }

    // The segments before the open one; the open one's text then moves to
    // the buffer's start.
    void PassClosed() {
        MailSegment open = s_.Parts.back();
        s_.Parts.pop_back();
        Pass(false);
        kept_ = open.TextEnd - open.TextBegin;
        if (open.TextBegin != 0) std::memmove(text_.data(), text_.data() + open.TextBegin, kept_);
        open.TextBegin = 0;
        open.TextEnd = kept_;
        s_.Parts.assign(1, open);
    }

    // The passes over every segment of s_, into the output; last: the
    // last of them is the input's last.
    void Pass(bool last) {
        // Only the result buffers' sizes hang on the estimate, and a run in
        // pieces cannot fail: a step's estimate keeps them to a step's text.
        run_.SizeEstimate = static_cast<std::int32_t>(StepInput);
        LinePasses(s_, options_, run_, progress_, PassForm::Fast, reported_);
        if (tags_) TagPasses(s_, *tags_);
        if (options_.ReWrap) RewrapPasses(s_, options_, run_, PassForm::Fast);
        for (std::size_t i = 0; i < s_.Parts.size(); ++i)
            out_.Add(s_.Parts[i], s_.Texts.Of(i), last && i + 1 == s_.Parts.size(), options_.Mode);
        if (!tidy_) {
            Put(assembled_);
            return;
        }
        ResultWriter out(tidied_, false);
        const std::size_t keep = tidy_->Advance(assembled_.Bytes(), assembledFrom_, last, out);
        out.Finish();
        assembled_.SetBytes(assembled_.Bytes().substr(keep - assembledFrom_));
        assembledFrom_ = keep;
        Put(tidied_);
    }

    // The output has no empty pieces.
    void Put(CString& text) {
        if (text.Length() != 0) output_.Put(text.Bytes());
        text.Clear();
    }

    OutputPieces& output_;
    const ConversionOptions& options_;
    RunState& run_;
    ProgressObserver* const progress_;
    MailSplitter splitter_;
    std::string text_;           // the segments' texts, and room after them
    std::size_t kept_ = 0;       // the bytes of those texts
    std::string open_;           // the line not ended yet
    std::int64_t inputAt_ = 0;   // the input offset of its first byte
    std::int32_t reported_ = 0;  // progress
    Segments s_;
    std::optional<TagStage> tags_;
    CString assembled_, tidied_;
    Assembly out_;
    RunState tidyRun_;  // counts the line ends tidying takes away and puts back
    std::optional<TidyScanner> tidy_;
    std::size_t assembledFrom_ = 0;
};

}  // namespace

void StreamStructured(InputPieces& input, OutputPieces& output, const ConversionOptions& options, RunState& run,
                      ProgressObserver* progress) {
    StructuredStream stream(output, options, run, progress);
    for (std::string_view piece = input.Next(); !piece.empty(); piece = input.Next())
        for (; !piece.empty(); piece.remove_prefix(std::min(piece.size(), StepInput)))
            stream.Take(piece.substr(0, StepInput));
    stream.Finish();
}

}  // namespace linfuse
