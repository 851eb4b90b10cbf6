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
    if (!fused_) return;
    scanner_.emplace(*fused_, run);
    work_.emplace(*scanner_);
    std::vector<AnchorPairs::Pair> pairs;
    for (const FusedTags::Tag& tag : fused_->Tags()) {
        const auto anchor = static_cast<unsigned char>(tag.bytes[tag.anchorAt]);
        anchor_[anchor] = true;
        if (tag.anchorAt == 0) pairs.push_back({anchor, std::nullopt});
        else pairs.push_back({anchor, static_cast<unsigned char>(tag.bytes[tag.anchorAt - 1])});
    }
    if (std::count(anchor_.begin(), anchor_.end(), true) > static_cast<std::ptrdiff_t>(AnchorPairs::Classes)) return;
    pairs_.emplace(pairs);
    search_ = AnchorSearchFor();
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

std::vector<char> TagStage::CanMatchEach(std::string_view texts, std::span<const std::int32_t> ends) const {
    std::vector<char> can(ends.size(), 0);
    if (!pairs_) {
        for (std::size_t i = 0, begin = 0; i < ends.size(); begin = static_cast<std::size_t>(ends[i++]))
            can[i] = CanMatch(texts.substr(begin, static_cast<std::size_t>(ends[i]) - begin));
        return can;
    }
    // A tag occurs in a text where it stands around an anchor of that text,
    // and all of it in the text. The anchors come in order.
    std::size_t text = 0;
    const auto at = [&](std::size_t anchor) {
        while (static_cast<std::size_t>(ends[text]) <= anchor) ++text;
        if (can[text]) return;
        const std::size_t begin = text == 0 ? 0 : static_cast<std::size_t>(ends[text - 1]);
        const std::string_view own = texts.substr(begin, static_cast<std::size_t>(ends[text]) - begin);
        const std::size_t in = anchor - begin;
        for (const FusedTags::Tag& tag : fused_->Tags())
            if (tag.bytes[tag.anchorAt] == own[in] && tag.anchorAt <= in &&
                own.substr(in - tag.anchorAt).starts_with(tag.bytes))
                can[text] = 1;
    };
    const auto bytes = [&](std::size_t from, std::size_t to) {
        for (std::size_t p = from; p < to; ++p)
            if (anchor_[static_cast<unsigned char>(texts[p])]) at(p);
    };
    // The search reads the byte before its first block: the first byte is looked at alone.
    constexpr std::size_t Block = 64, StepBlocks = 32;
    bytes(0, std::min<std::size_t>(1, texts.size()));
    std::size_t from = 1;
    std::array<std::uint16_t, StepBlocks * Block + 4> hits;
    while (from + Block <= texts.size()) {
        const std::size_t blocks = std::min((texts.size() - from) / Block, StepBlocks);
        const std::size_t n = search_(*pairs_, texts.data() + from, blocks, hits.data());
        for (std::size_t h = 0; h < n; ++h) at(from + hits[h]);
        from += blocks * Block;
    }
    bytes(from, texts.size());
    return can;
}

bool TagStage::Append(std::string_view text, CString& out) const {
    if (!fused_) return false;
    ResultWriter writer(out);
    work_->Restart(*scanner_);
    work_->Advance(text, 0, true, writer);
    writer.Finish();
    return true;
}

void TagPass(CString& source, CString& result, const ConversionOptions& options, RunState& run, PassForm form) {
    TagStage(options, form, run).Run(source, result);
}

}  // namespace linfuse
