#include "TagPass.h"

#include "FusedTagPass.h"
#include "PassText.h"

namespace linfuse {
namespace {

template <typename Text>
void InsertBeforeTags(Text text, const ConversionOptions& options, RunState& run) {
    for (const TagItem& item : options.Tags) {
        // An empty tag would be found at the search start forever.
        if (!item.Checked || item.Text.empty()) continue;
        const typename Text::Pattern tag = Text::MakePattern(item.Text);
        const std::int32_t n = Text::PatternLength(tag);
        text.HandOver(run.SizeEstimate);
        std::int32_t searchStart = 1, copyStart = 1;
        while (const std::int32_t f = text.Find(tag, searchStart)) {
            if (f > copyStart) {
                // The match is not copied here: it begins the next piece.
                text.AppendPiece(copyStart, f - copyStart);
                copyStart = f;
                // Every line end is CR LF, so a match right after one starts a line already.
                // A tag that begins with LF (only a hand-edited store holds one) can match
                // the LF of a pair; a line end put there would split the pair.
                const bool insidePair = f > 1 && text.Char(f - 1) == '\r' && text.Char(f) == '\n';
                if (f > 2 && text.Char(f - 2) != '\r' && !insidePair) InsertLineEnd(text, run);
            }
            searchStart = CheckedAdd(f, n);  // overlapping matches are not sought
        }
        text.AppendRest(copyStart);
    }
    text.Finish();
}

}  // namespace

void TagPass(CString& source, CString& result, const ConversionOptions& options, RunState& run, PassForm form) {
    if (form == PassForm::Literal) return InsertBeforeTags(LiteralText(source, result), options, run);
    if (const std::optional<FusedTags> tags = FusedTags::For(options.Tags)) return tags->Run(source, result, run);
    InsertBeforeTags(FastText(source, result), options, run);
}

}  // namespace linfuse
