#pragma once
// What the runs that keep a mail's structure share (StructuredRun.h,
// StructuredStream.h): the segments' texts between the passes, each pass
// over every segment, and the segments' outputs put together with their
// prefixes.

#include "CString.h"
#include "ConversionEngine.h"
#include "ConversionOptions.h"
#include "MailStructure.h"
#include "RunState.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace linfuse {

class Dictionary;
class TagStage;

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
    const std::vector<std::int32_t>& Ends() const { return ends_; }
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
    // Each pass lets go of the long buffers the pass before it has left
    // (ReleaseLong): a run in pieces owns its buffers, where a whole run's
    // are the engine's, kept for the next run.
    bool ReleasesLong = false;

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
        if (ReleasesLong)
            for (CString* held : {&Next.Bytes(), &Source, &Result}) ReleaseLong(*held);
    }

    // A buffer that a long segment's text has grown lets it go, so that
    // the buffers of the passes before do not stand beside those of the
    // passes after; the usual short texts keep reusing theirs.
    static void ReleaseLong(CString& buffer) {
        constexpr std::int32_t Long = std::int32_t{16} << 20;
        if (buffer.Length() > Long) CString().Swap(buffer);
    }

    // A pass that works in the two buffers of its own: the text goes in
    // through Result, and its output is read from there.
    template <typename Pass>
    void InOwnBuffers(std::string_view text, Pass pass) {
        Result.SetBytes(text);
        pass();
        if (ReleasesLong) ReleaseLong(Source);  // the pass's input, before its output is copied
        Next.Bytes().AppendBytes(Result.Bytes());
    }
};

// Each segment's line pass appends to the one buffer; the fast form reads
// the segment where it lies. reported: the input position up to which
// progress was reported.
void LinePasses(Segments& s, const ConversionOptions& options, RunState& run, ProgressObserver* progress, PassForm form,
                std::int32_t& reported);

// Progress at each hundredth input byte up to upTo, from reported on.
void ReportProgress(ProgressObserver* progress, std::int32_t& reported, std::int32_t upTo);

// The zone a segment's lines are wrapped at, inside its level's prefix.
std::int32_t LevelZone(const MailSegment& part, const ConversionOptions& options);

// The options of a signature segment's line pass: it keeps every line end.
ConversionOptions SignatureOptions(const ConversionOptions& options);

// The fast line pass on text, a piece of part's text, appended to out; the
// pass's state goes on from run.Line. options: as LinePasses has them.
void SegmentLinePass(std::string_view text, CString& out, const MailSegment& part, const ConversionOptions& options,
                     const ConversionOptions& signature, RunState& run, bool readAhead);

// Each line is wrapped as a closed one, so that the text's last line may
// not run past the window further than the others.
void RewrapPasses(Segments& s, const ConversionOptions& options, RunState& run, PassForm form);

// Each segment's hyphens are decided on its own text, where the hyphen
// ends it holds are: a word never joins across a change of level, whose
// line end stays.
void JoinPasses(Segments& s, const ConversionOptions& options, const RunState& run, const Dictionary* dictionary);

// A segment the tags cannot match in goes on as it is.
void TagPasses(Segments& s, const TagStage& tags);

bool UsesTags(const ConversionOptions& options);

// The segments' outputs put together, each line with its level's prefix.
class Assembly {
public:
    Assembly(CString& result, std::string quote) : result_(result), quote_(std::move(quote)) { result_.Clear(); }

    // A segment's output, its lines prefixed; last: the text's last segment.
    void Add(const MailSegment& part, std::string_view text, bool last, ReturnMode mode);
    // The segment's first lines, text ending with a line end, where more of
    // it follows in Add: as the same text at the start of Add's.
    void AddEnded(const MailSegment& part, std::string_view text);

    std::int32_t Lines() const { return lines_; }

private:
    void SetDepth(std::int32_t depth);
    // The lines of text, the last one without its line end; whether that one is empty.
    bool AddLines(std::string_view text);
    void End();
    void Append(std::string_view prefix, std::string_view line, std::string_view end);

    CString& result_;
    const std::string quote_;
    std::int32_t depth_ = 0;
    std::string prefix_;
    std::size_t emptyLength_ = 0;
    std::int32_t lines_ = 1;
};

}  // namespace linfuse
