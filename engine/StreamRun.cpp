#include "StreamRun.h"

#include "CString.h"
#include "FastLinePass.h"
#include "ResultWriter.h"
#include "RewrapScanner.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace linfuse {
namespace {

// Input per step of the pipeline: the characters that give the line pass at
// most this much text, so that every pass's text stays in the cache between
// the passes; fewer where one character can give more (a tab of many blanks).
constexpr std::size_t BatchOutput = std::size_t{1} << 18;
// What a pass may keep back: the longest tag, the zone of the rewrap.
constexpr std::size_t KeptBudget = std::size_t{64} << 20;

// Room for a pass's text of at most bytes: a writer asks for room by half
// the text it already holds, and ahead of where it writes.
std::int32_t Room(std::size_t bytes) {
    return static_cast<std::int32_t>(
        std::min<std::size_t>(2 * bytes + (std::size_t{1} << 17), std::numeric_limits<std::int32_t>::max()));
}

// A pass's text from offset from on: what the pass before has given and
// this pass still needs.
struct Window {
    CString text;
    std::size_t from = 0;

    // Forgets the text before offset keep.
    void Drop(std::size_t keep) {
        if (keep <= from) return;
        text.SetBytes(text.Bytes().substr(keep - from));
        from = keep;
    }
};

}  // namespace

bool RunCanFail(const ConversionOptions& o, std::int64_t length) {
    if (o.TabSpaces < 1) return true;         // at a tab
    if (o.ReWrap && o.Zone < 1) return true;  // as the rewrap pass starts
    const std::int64_t n = length, tab = o.TabSpaces;
    // A CR gives at most a paragraph break, a tab at most its pad of blanks.
    const std::int64_t lineText = n * std::max<std::int64_t>(4, o.TabToSpaces ? tab : 1);
    const std::int64_t tagEnds = o.UseTags && !o.Tags.empty() ? lineText : 0;
    const std::int64_t wrapEnds = o.ReWrap ? lineText : 0;  // a break after a blank, and tags add no blanks
    const std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    return n * tab + lineText > limit                      // the columns, tab stops included
           || lineText + 2 * (tagEnds + wrapEnds) > limit  // the text's length
           || n + 2 * (tagEnds + wrapEnds) > limit         // the size estimate
           || 1 + 2 * n + tagEnds + wrapEnds > limit;      // the output line count
}

std::optional<StreamPlan> PlanStream(const ConversionOptions& o, const std::optional<FusedTags>& tags,
                                     std::int64_t length) {
    // As the run's own bound has it: a character gives the line pass at most
    // this much, and the tag and rewrap passes at most three bytes of each
    // byte they take (a line end before it).
    const std::size_t perCharacter =
        static_cast<std::size_t>(std::max<std::int64_t>(4, o.TabToSpaces ? o.TabSpaces : 1));
    std::size_t longestTag = 0;
    if (tags)
        for (const FusedTags::Tag& tag : tags->Tags()) longestTag = std::max(longestTag, tag.bytes.size());
    // The tag scan keeps a tag's length before an anchor not yet sought and
    // two characters before each match not yet decided, a block beyond.
    const std::size_t tagKept = tags ? longestTag + 128 : 0;
    // The rewrap scanner keeps its window and a line's text below a step.
    const std::size_t wrapKept =
        o.ReWrap ? static_cast<std::size_t>(o.Zone) + 3 * static_cast<std::size_t>(RewrapScanner::Step) : 0;
    if (tagKept > KeptBudget || wrapKept > KeptBudget) return std::nullopt;
    StreamPlan plan;
    plan.Batch = std::min(std::max<std::size_t>(BatchOutput / perCharacter, 1024),
                          static_cast<std::size_t>(std::max<std::int64_t>(length, 1)));
    const std::size_t lineStep = plan.Batch * perCharacter;
    const std::size_t lineText = lineStep + (tags ? tagKept : wrapKept);
    const std::size_t taggedText = tags ? 3 * (lineStep + tagKept) + wrapKept : 0;
    plan.LineText = Room(lineText);
    plan.TaggedText = tags ? Room(taggedText) : 0;
    plan.WrappedText = o.ReWrap ? Room(3 * (tags ? taggedText : lineText)) : 0;
    return plan;
}

void StreamPasses(InputPieces& input, OutputPieces& output, const ConversionOptions& options,
                  const std::optional<FusedTags>& tags, const StreamPlan& plan, RunState& run,
                  ProgressObserver* progress) {
    Window line, tagged;  // the line pass's text, the tag pass's text
    CString wrapped;
    RequestCapacity(line.text, plan.LineText);
    RequestCapacity(tagged.text, plan.TaggedText);
    RequestCapacity(wrapped, plan.WrappedText);
    std::optional<TagScanner> tagScan;
    if (tags) tagScan.emplace(*tags, run);
    std::optional<RewrapScanner> rewrap;
    if (options.ReWrap) rewrap.emplace(options.Zone, run);

    // Each pass takes what the pass before it gave; the last one's output goes out.
    const auto flow = [&](bool last) {
        Window* text = &line;
        if (tagScan) {
            ResultWriter out(tagged.text, false);
            text->Drop(tagScan->Advance(text->text.Bytes(), text->from, last, out));
            out.Finish();
            text = &tagged;
        }
        if (rewrap) {
            ResultWriter out(wrapped, false);
            text->Drop(rewrap->Advance(text->text.Bytes(), text->from, last, out));
            out.Finish();
            if (wrapped.Length() != 0) output.Put(wrapped.Bytes());
            wrapped.Clear();
        } else {
            if (text->text.Length() != 0) output.Put(text->text.Bytes());
            text->Drop(text->from + static_cast<std::size_t>(text->text.Length()));
        }
    };
    std::size_t offset = 0;
    for (std::string_view piece = input.Next(); !piece.empty(); piece = input.Next()) {
        for (; !piece.empty(); piece.remove_prefix(std::min(piece.size(), plan.Batch))) {
            const std::string_view batch = piece.substr(0, plan.Batch);
            FastLinePass(batch, line.text, options, run, progress, LineKernel::Widest, offset);
            offset += batch.size();
            flow(false);
        }
    }
    flow(true);
}

}  // namespace linfuse
