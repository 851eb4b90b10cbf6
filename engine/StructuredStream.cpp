#include "StructuredStream.h"

#include "CString.h"
#include "MailStructure.h"
#include "OpenSegment.h"
#include "ResultWriter.h"
#include "SegmentPasses.h"
#include "TagPass.h"
#include "TidyPass.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace linfuse {
namespace {

// Input per step: the segments closed in this much input go through the
// passes together, in buffers that every step reuses.
constexpr std::size_t StepInput = std::size_t{1} << 16;
// The text of the segment still open that is held at most (and a step's
// input more): past it, the segment's lines so far go through the passes
// that can go on in the next step, so that a segment of any length is never
// held whole.
constexpr std::size_t OpenText = std::size_t{1} << 18;

// The structured passes over input in pieces. The text of the segment
// still open (its prefixes taken out) waits at the start of a buffer that
// every step reuses, the bytes of a line not ended in another. A segment
// closes where the line after it begins another.
class StructuredStream {
public:
    StructuredStream(OutputPieces& output, const ConversionOptions& options, RunState& run, ProgressObserver* progress,
                     const DictionaryOpener& dictionary)
        : output_(output),
          options_(options),
          run_(run),
          progress_(progress),
          openDictionary_(dictionary),
          splitter_(options),
          out_(assembled_, QuoteBytes(options)),
          ahead_(options, run, [this] { return OpenedDictionary(); }) {
        if (UsesTags(options)) tags_.emplace(options, PassForm::Fast, run);
        tidyRun_.LinesOut = 0;
        if (options.TidyEnds) tidy_.emplace(tidyRun_);
        s_.ReleasesLong = true;
        passesAhead_ = OpenSegment::Covers(options);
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
        if (passesAhead_ && s_.Parts.size() == 1 && kept_ - s_.Parts.front().TextBegin > OpenText) PassAhead();
    }

    void Finish() {
        Split(open_, true);
        Pass(true);
        run_.LinesOut = out_.Lines() + tidyRun_.LinesOut;
    }

private:
    void Split(std::string_view lines, bool end) {
        // Room for all of the lines, and what the line pass may read after
        // the text. The string's capacity grows by doubling; only the bytes
        // in use are written, so the rest of it takes no memory yet.
        const std::size_t room = kept_ + lines.size() + MailParts::ReadAhead;
        if (text_.size() < room) text_.resize(room);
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

    // The lines of the open segment so far through the passes; its text
    // then moves to the buffer's start.
    void PassAhead() {
        MailSegment& open = s_.Parts.front();
        const std::string_view text = s_.Mail.TextOf(open);
        const std::size_t lines = text.rfind('\r') + 1;
        if (lines == 0) return;
        run_.SizeEstimate = static_cast<std::int32_t>(StepInput);
        ahead_.Take(open, text.substr(0, lines), open.TextBegin + lines + MailParts::ReadAhead <= s_.Mail.Readable,
                    false, false, out_);
        Tidy(false);
        const std::size_t taken = open.TextBegin + lines;
        kept_ -= taken;
        std::memmove(text_.data(), text_.data() + taken, kept_);
        open.TextBegin = 0;
        open.TextEnd = kept_;
        s_.Mail.Text = std::string_view(text_.data(), kept_);
    }

    // The rest of the segment whose passes went ahead, the first of s_;
    // whether any segment is left.
    bool CloseAhead(bool last) {
        const MailSegment part = s_.Parts.front();
        run_.SizeEstimate = static_cast<std::int32_t>(StepInput);
        ahead_.Take(part, s_.Mail.TextOf(part), s_.Mail.ReadableAfter(part), true, last && s_.Parts.size() == 1, out_);
        ReportProgress(progress_, reported_, part.InputEnd);
        s_.Parts.erase(s_.Parts.begin());
        return !s_.Parts.empty();
    }

    // The passes over every segment of s_, into the output; last: the
    // last of them is the input's last.
    void Pass(bool last) {
        if (ahead_.Going() && !CloseAhead(last)) return Tidy(last);
        // Only the result buffers' sizes hang on the estimate, and a run in
        // pieces cannot fail: a step's estimate keeps them to a step's text.
        run_.SizeEstimate = static_cast<std::int32_t>(StepInput);
        run_.HyphenEnds.clear();  // those of this step's segments, where their texts stand now
        LinePasses(s_, options_, run_, progress_, PassForm::Fast, reported_);
        // No segment's input is read again: a long last segment's input
        // need not stand beside its outputs.
        if (last) std::string().swap(text_);
        if (options_.JoinHyphens) JoinPasses(s_, options_, run_, OpenedDictionary());
        if (tags_) TagPasses(s_, *tags_);
        if (options_.ReWrap) RewrapPasses(s_, options_, run_, PassForm::Fast);
        for (std::size_t i = 0; i < s_.Parts.size(); ++i)
            out_.Add(s_.Parts[i], s_.Texts.Of(i), last && i + 1 == s_.Parts.size(), options_.Mode);
        Segments::ReleaseLong(s_.Texts.Bytes());
        Tidy(last);
    }

    // The text assembled so far, tidied where tidying is on, into the output.
    void Tidy(bool last) {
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

    const Dictionary* OpenedDictionary() {
        if (!opened_) dictionary_ = openDictionary_();
        opened_ = true;
        return dictionary_;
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
    const DictionaryOpener& openDictionary_;
    const Dictionary* dictionary_ = nullptr;
    bool opened_ = false;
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
    OpenSegment ahead_;  // the passes of a long segment still open
    std::size_t assembledFrom_ = 0;
    bool passesAhead_ = false;  // a long open segment goes through the passes in steps
};

}  // namespace

void StreamStructured(InputPieces& input, OutputPieces& output, const ConversionOptions& options, RunState& run,
                      ProgressObserver* progress, const DictionaryOpener& dictionary) {
    StructuredStream stream(output, options, run, progress, dictionary);
    for (std::string_view piece = input.Next(); !piece.empty(); piece = input.Next())
        for (; !piece.empty(); piece.remove_prefix(std::min(piece.size(), StepInput)))
            stream.Take(piece.substr(0, StepInput));
    stream.Finish();
}

}  // namespace linfuse
