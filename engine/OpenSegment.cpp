#include "OpenSegment.h"

#include "ResultWriter.h"
#include "SegmentPasses.h"

#include <utility>

namespace linfuse {
namespace {

constexpr std::string_view LineEnd = "\r\n";

}  // namespace

void OpenSegment::Window::Drop(std::size_t keep) {
    if (keep <= From) return;
    Text.SetBytes(Text.Bytes().substr(keep - From));
    From = keep;
}

void OpenSegment::Window::Reset() {
    Text.Clear();
    From = 0;
}

OpenSegment::OpenSegment(const ConversionOptions& options, RunState& run, DictionaryOpener dictionary)
    : options_(options), signature_(SignatureOptions(options)), run_(run), dictionary_(std::move(dictionary)) {
    if (UsesTags(options)) fused_ = FusedTags::For(options.Tags, options.KeepLetters, options.TagWords);
}

bool OpenSegment::Covers(const ConversionOptions& options) {
    return !(options.JoinHyphens && options.KeepLetters) &&
           (!UsesTags(options) || FusedTags::For(options.Tags, options.KeepLetters, options.TagWords));
}

// Each pass's state as at the start of a segment's text.
void OpenSegment::Begin(const MailSegment& part) {
    going_ = true;
    run_.Line = LineState{};
    // The notes of the segments before, whose passes have used them, are
    // none of this one's.
    run_.HyphenEnds.clear();
    if (options_.JoinHyphens) join_.emplace(options_.KeepLetters, dictionary_(), run_);
    if (fused_) tags_.emplace(*fused_, run_);
    // A signature goes on as the tag pass leaves it.
    if (!options_.ReWrap || part.Signature) return;
    const std::int32_t zone = LevelZone(part, options_);
    if (options_.KeepLetters) letterRewrap_.emplace(zone, run_);
    else rewrap_.emplace(zone, run_);
}

template <typename Scanner>
OpenSegment::Window& OpenSegment::Advance(Scanner& scanner, Window& text, Window& next, bool last) {
    ResultWriter out(next.Text, false);
    text.Drop(scanner.Advance(text.Text.Bytes(), text.From, last, out));
    out.Finish();
    return next;
}

void OpenSegment::Take(const MailSegment& part, std::string_view text, bool readAhead, bool closes, bool last,
                       Assembly& out) {
    if (!going_) Begin(part);
    SegmentLinePass(text, line_.Text, part, options_, signature_, run_, readAhead);
    Window* done = &line_;
    if (join_) done = &Advance(*join_, *done, joined_, closes);
    if (tags_) done = &Advance(*tags_, *done, tagged_, closes);
    if (rewrap_ || letterRewrap_) {
        // The segment's lines are wrapped as closed ones: a line end after
        // its text, taken off the output again.
        if (closes) done->Text.AppendBytes(LineEnd);
        done =
            rewrap_ ? &Advance(*rewrap_, *done, wrapped_, closes) : &Advance(*letterRewrap_, *done, wrapped_, closes);
        if (closes) done->Text.SetLength(done->Text.Length() - static_cast<std::int32_t>(LineEnd.size()));
    }
    const std::string_view bytes = done->Text.Bytes();
    if (closes) {
        out.Add(part, bytes, last, options_.Mode);
        for (Window* window : {&line_, &joined_, &tagged_, &wrapped_}) window->Reset();
        join_.reset();
        tags_.reset();
        rewrap_.reset();
        letterRewrap_.reset();
        going_ = false;
        return;
    }
    // The last line and the two bytes a closing rewrap takes off stay
    // behind: Add decides how the segment ends.
    if (bytes.size() < 4) return;
    const std::size_t ended = bytes.rfind(LineEnd, bytes.size() - 4);
    if (ended == std::string_view::npos) return;
    out.AddEnded(part, bytes.substr(0, ended + LineEnd.size()));
    done->Drop(done->From + ended + LineEnd.size());
}

}  // namespace linfuse
