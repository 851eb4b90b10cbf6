#include "TagPass.h"

#include "CodePage.h"
#include "FusedTagPass.h"
#include "Letters.h"
#include "PassText.h"
#include "ResultWriter.h"
#include "TagNames.h"
#include "Utf8.h"

#include <algorithm>

namespace linfuse {
namespace {

// With KeepLetters positions are those of UTF-8 bytes while the rule counts
// characters: two of them must stand before a match, and a line end goes
// before it only where it splits no grapheme cluster.
template <typename Text>
bool LetterRoomBefore(const Text& text, std::int32_t f, char32_t first) {
    if (f - 1 <= static_cast<std::int32_t>(Utf8Length(text.Char(1)))) return false;
    const auto byte = [&](std::int64_t p) { return text.Char(static_cast<std::int32_t>(p)); };
    return BreakBetween(LetterBefore(byte, 1, f), first);
}

char32_t FirstLetter(std::string_view utf8) {
    return ReadUtf8Char(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size()).codePoint;
}

template <typename Text>
void InsertBeforeTags(Text text, const ConversionOptions& options, RunState& run) {
    const bool letters = options.KeepLetters;
    const auto byte = [&](std::int64_t p) { return text.Char(static_cast<std::int32_t>(p)); };
    for (const TagItem& item : options.Tags) {
        // An empty tag would be found at the search start forever.
        if (!item.Checked || item.Text.empty()) continue;
        const typename Text::Pattern tag = Text::MakePattern(item.Text, letters);
        const std::int32_t n = Text::PatternLength(tag);
        const char32_t first = letters ? FirstLetter(LettersText(item.Text)) : 0;
        text.HandOver(run.SizeEstimate);
        std::int32_t searchStart = 1, copyStart = 1;
        while (const std::int32_t f = text.Find(tag, searchStart)) {
            if (options.TagWords && NameRunsInto(byte, 1, f, letters)) {
                searchStart = CheckedAdd(f, 1);  // not a match: it ends no search
                continue;
            }
            if (f > copyStart) {
                // The match is not copied here: it begins the next piece.
                text.AppendPiece(copyStart, f - copyStart);
                copyStart = f;
                // Every line end is CR LF, so a match right after one starts a line already.
                // A tag that begins with LF (only a hand-edited store holds one) can match
                // the LF of a pair; a line end put there would split the pair.
                const bool insidePair = f > 1 && text.Char(f - 1) == '\r' && text.Char(f) == '\n';
                if (f > 2 && text.Char(f - 2) != '\r' && !insidePair && (!letters || LetterRoomBefore(text, f, first)))
                    InsertLineEnd(text, run);
            }
            searchStart = CheckedAdd(f, n);  // overlapping matches are not sought
        }
        text.AppendRest(copyStart);
    }
    text.Finish();
}

}  // namespace

TagStage::TagStage(const ConversionOptions& options, PassForm form, RunState& run)
    : options_(options), form_(form), run_(run) {
    if (form == PassForm::Fast) fused_ = FusedTags::For(options.Tags, options.KeepLetters, options.TagWords);
    if (fused_) scanner_.emplace(*fused_, run);
}

void TagStage::Run(CString& source, CString& result) const {
    if (form_ == PassForm::Literal) return InsertBeforeTags(LiteralText(source, result), options_, run_);
    if (fused_) return fused_->Run(source, result, run_, &*scanner_);
    InsertBeforeTags(FastText(source, result), options_, run_);
}

bool TagStage::CanMatch(std::string_view text) const {
    if (!fused_) return true;
    return std::any_of(fused_->Tags().begin(), fused_->Tags().end(),
                       [text](const FusedTags::Tag& tag) { return text.find(tag.bytes) != std::string_view::npos; });
}

bool TagStage::Append(std::string_view text, CString& out) const {
    if (!fused_) return false;
    ResultWriter writer(out);
    TagScan scanner = *scanner_;
    scanner.Advance(text, 0, true, writer);
    writer.Finish();
    return true;
}

void TagPass(CString& source, CString& result, const ConversionOptions& options, RunState& run, PassForm form) {
    TagStage(options, form, run).Run(source, result);
}

}  // namespace linfuse
