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

// Input characters per step of the pipeline: small enough that every pass's
// text stays in the cache between the passes.
constexpr std::size_t Batch = std::size_t{1} << 18;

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
    if (o.TabSpaces < 1) return true;        // at a tab
    if (o.ReWrap && o.Zone < 1) return true;  // as the rewrap pass starts
    const std::int64_t n = length, tab = o.TabSpaces;
    // A CR gives at most a paragraph break, a tab at most its pad of blanks.
    const std::int64_t lineText = n * std::max<std::int64_t>(4, o.TabToSpaces ? tab : 1);
    const std::int64_t tagEnds = o.UseTags && !o.Tags.empty() ? lineText : 0;
    const std::int64_t wrapEnds = o.ReWrap ? lineText : 0;  // a break after a blank, and tags add no blanks
    const std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    return n * tab + lineText > limit                     // the columns, tab stops included
           || lineText + 2 * (tagEnds + wrapEnds) > limit  // the text's length
           || n + 2 * (tagEnds + wrapEnds) > limit         // the size estimate
           || 1 + 2 * n + tagEnds + wrapEnds > limit;      // the output line count
}

void StreamPasses(InputPieces& input, OutputPieces& output, const ConversionOptions& options,
                  const std::optional<FusedTags>& tags, RunState& run, ProgressObserver* progress) {
    Window line, tagged;  // the line pass's text, the tag pass's text
    CString wrapped;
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
        for (; !piece.empty(); piece.remove_prefix(std::min(piece.size(), Batch))) {
            const std::string_view batch = piece.substr(0, Batch);
            FastLinePass(batch, line.text, options, run, progress, LineKernel::Widest, offset);
            offset += batch.size();
            flow(false);
        }
    }
    flow(true);
}

}  // namespace linfuse
