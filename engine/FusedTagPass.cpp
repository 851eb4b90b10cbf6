#include "FusedTagPass.h"

#include "CString.h"
#include "CodePage.h"
#include "Letters.h"
#include "Numbers.h"
#include "ResultWriter.h"
#include "TagNames.h"
#include "TagOverlap.h"
#include "TagScan.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace linfuse {
namespace {

using Tag = FusedTags::Tag;

// Lower for rarer bytes in mail text. A byte the tag repeats ("-----")
// stands in runs that the scan would stop at again and again.
int Commonness(std::string_view tag, std::size_t at) {
    const auto b = static_cast<unsigned char>(tag[at]);
    int rank = 0;
    if (b == ' ') rank = 4;
    else if (b >= 'a' && b <= 'z') rank = 3;
    else if (b >= 'A' && b <= 'Z') rank = 2;
    else if (b >= '0' && b <= '9') rank = 1;
    if (std::count(tag.begin(), tag.end(), tag[at]) > 1) rank += 3;
    return rank;
}

// The byte the scan looks for: the rarest, and of equals the last, so that
// the byte before it can narrow the tags down.
std::size_t AnchorOf(std::string_view tag) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < tag.size(); ++i)
        if (Commonness(tag, i) <= Commonness(tag, best)) best = i;
    return best;
}

constexpr std::size_t BlockSize = 64;
// Blocks searched at one call of the anchor search.
constexpr std::size_t StepBlocks = 32;

// Each tag's anchor with the byte before it in the tag.
AnchorPairs PairsOf(const std::vector<Tag>& tags) {
    std::vector<AnchorPairs::Pair> pairs;
    for (const Tag& tag : tags) {
        const auto anchor = static_cast<unsigned char>(tag.bytes[tag.anchorAt]);
        if (tag.anchorAt == 0) pairs.push_back({anchor, std::nullopt});
        else pairs.push_back({anchor, static_cast<unsigned char>(tag.bytes[tag.anchorAt - 1])});
    }
    return AnchorPairs(pairs);
}

}  // namespace

TagScanner::TagScanner(const FusedTags& fused, RunState& run)
    : tags_(fused.Tags()),
      letters_(fused.Letters()),
      names_(fused.Names()),
      lookBack_(fused.Letters() ? 4 : 2),
      run_(run),
      pairs_(PairsOf(fused.Tags())),
      search_(AnchorSearchFor()),
      nextAllowed_(fused.Tags().size(), 0) {
    for (const Tag& tag : tags_) {
        const auto anchor = static_cast<unsigned char>(tag.bytes[tag.anchorAt]);
        if (slot_[anchor] == 0) {
            anchors_.push_back(anchor);
            slot_[anchor] = static_cast<std::uint8_t>(anchors_.size());
        }
        longestReach_ = std::max(longestReach_, tag.anchorAt);
        longestTail_ = std::max(longestTail_, tag.bytes.size() - 1 - tag.anchorAt);
    }
    lists_.resize(anchors_.size());
    for (std::size_t a = 0; a < anchors_.size(); ++a) {
        for (std::size_t before = 0; before <= NoByte; ++before) {
            lists_[a][before].first = static_cast<std::uint32_t>(candidates_.size());
            for (std::size_t t = 0; t < tags_.size(); ++t) {
                const Tag& tag = tags_[t];
                if (static_cast<unsigned char>(tag.bytes[tag.anchorAt]) != anchors_[a]) continue;
                if (tag.anchorAt == 0 ||
                    (before != NoByte && static_cast<unsigned char>(tag.bytes[tag.anchorAt - 1]) == before))
                    candidates_.push_back(CandidateOf(tag, t));
            }
            lists_[a][before].second = static_cast<std::uint32_t>(candidates_.size());
        }
    }
}

void TagScanner::Restart() {
    std::fill(nextAllowed_.begin(), nextAllowed_.end(), 0);
    pendingEnd_ = settled_ = scanned_ = copied_ = 0;
    inserted_ = false;
    insertedAt_ = insertedBy_ = insertions_ = 0;
    text_ = {};
    from_ = 0;
    out_ = nullptr;
}

TagScanner::Candidate TagScanner::CandidateOf(const Tag& tag, std::size_t t) {
    Candidate c;
    c.tag = static_cast<std::uint32_t>(t);
    c.anchorAt = static_cast<std::uint32_t>(tag.anchorAt);
    c.size = static_cast<std::uint32_t>(tag.bytes.size());
    c.wide = tag.bytes.size() <= 16;
    if (c.wide) {
        char bytes[16] = {}, mask[16] = {};
        std::memcpy(bytes, tag.bytes.data(), tag.bytes.size());
        std::memset(mask, 0xFF, tag.bytes.size());
        std::memcpy(c.bytes, bytes, 16);
        std::memcpy(c.mask, mask, 16);
    }
    return c;
}

// The first block and the last bytes, which the search cannot take: the
// first has no byte before it, the last make no block.
void TagScanner::SeekBytes(std::size_t end) {
    for (; scanned_ < end; ++scanned_)
        if (slot_[static_cast<unsigned char>(At(scanned_))] != 0) {
            const std::uint16_t here = 0;
            Found(&here, 1, scanned_);
        }
}

// Tags are short: compared sixteen bytes at once where the text allows.
// room: how many bytes of the text p has from its first on.
inline bool TagScanner::Equal(const char* p, std::size_t room, const Candidate& candidate) const {
    if (!candidate.wide || room < 16) return std::memcmp(p, tags_[candidate.tag].bytes.data(), candidate.size) == 0;
    std::uint64_t a[2];
    std::memcpy(a, p, 16);
    return ((a[0] & candidate.mask[0]) == candidate.bytes[0]) & ((a[1] & candidate.mask[1]) == candidate.bytes[1]);
}

// The anchor bytes at base + each hit: the tags each may belong to. The
// scanner's state is held in locals here, which stores of matches cannot
// change, and written back once.
void TagScanner::Found(const std::uint16_t* hits, std::size_t count, std::size_t base) {
    const std::string_view text = text_;
    const std::size_t from = from_, textEnd = from + text.size(), settled = settled_;
    std::size_t end = pendingEnd_;
    for (std::size_t h = 0; h < count; ++h) {
        const std::size_t anchor = base + hits[h];
        const std::size_t before = anchor == 0 ? NoByte : static_cast<unsigned char>(text[anchor - 1 - from]);
        const auto [first, last] = lists_[slot_[static_cast<unsigned char>(text[anchor - from])] - 1][before];
        for (std::uint32_t c = first; c < last; ++c) {
            const Candidate& candidate = candidates_[c];
            const std::size_t at = anchor - candidate.anchorAt;
            if (candidate.anchorAt > anchor || textEnd - at < candidate.size) continue;
            if (end == pending_.size()) pending_.resize(std::max<std::size_t>(64, 2 * pending_.size()));
            Match* const pending = pending_.data();
            // Appended whether it matches or not, and counted if it does:
            // which of a few tags matches an anchor is no branch to guess.
            pending[end] = {at, candidate.tag, candidate.size};
            end += static_cast<std::size_t>(Equal(text.data() + (at - from), textEnd - at, candidate));
            // Usually in order already: the tags of one anchor come in list order.
            for (std::size_t i = end; i > settled + 1 && pending[i - 1] < pending[i - 2]; --i)
                std::swap(pending[i - 1], pending[i - 2]);
        }
    }
    pendingEnd_ = end;
}

std::size_t TagScanner::Advance(std::string_view text, std::size_t from, bool last, ResultWriter& out) {
    text_ = text;
    from_ = from;
    out_ = &out;
    const std::size_t end = from + text.size();
    // A match needs its bytes after the anchor: until the text is complete,
    // anchors are sought only where those have arrived.
    const std::size_t seekable = last ? end : end > longestTail_ ? end - longestTail_ : 0;
    while (scanned_ + BlockSize <= seekable) {
        if (scanned_ == 0) {
            SeekBytes(BlockSize);
        } else {
            const std::size_t blocks = std::min((seekable - scanned_) / BlockSize, StepBlocks);
            std::array<std::uint16_t, StepBlocks * BlockSize> hits;
            const std::size_t n = search_(pairs_, text.data() + (scanned_ - from), blocks, hits.data());
            Found(hits.data(), n, scanned_);
            scanned_ += blocks * BlockSize;
        }
        // Every match that starts before this has been found by now.
        const std::size_t known = scanned_ > longestReach_ ? scanned_ - longestReach_ : 0;
        if (settled_ < pendingEnd_) Settle(known);
        // Copied in steps while the text is still in the cache.
        if (known - copied_ >= (std::size_t{1} << 15)) CopyUpTo(known);
    }
    if (last) {
        SeekBytes(end);
        Settle(end);
        CopyUpTo(end);
        return end;
    }
    const std::size_t known = scanned_ > longestReach_ ? scanned_ - longestReach_ : 0;
    if (settled_ < pendingEnd_) Settle(known);
    CopyUpTo(known);
    // Still needed: the bytes before an anchor yet to be sought and, for the
    // matches yet to be decided, the character two before each.
    std::size_t keep = std::min(copied_, scanned_ > longestReach_ + 1 ? scanned_ - longestReach_ - 1 : 0);
    if (settled_ < pendingEnd_) keep = std::min(keep, pending_[settled_].at);
    return keep >= lookBack_ ? keep - lookBack_ : 0;
}

// Most matches in mail start a line and get nothing: those are decided
// here, the rest by Insert.
inline void TagScanner::Decide(const Match& m) {
    if (m.at < nextAllowed_[m.tag]) return;  // overlaps this tag's last match
    const auto byte = [&](std::int64_t p) { return At(static_cast<std::size_t>(p)); };
    if (names_ && NameRunsInto(byte, 0, static_cast<std::int64_t>(m.at), letters_)) return;
    nextAllowed_[m.tag] = m.at + m.size;
    if (inserted_ && insertedAt_ == m.at) return;
    const bool afterInsertion = inserted_ && insertedAt_ + 1 == m.at && insertedBy_ < m.tag;
    if (!afterInsertion && (m.at < 2 || At(m.at - 2) == '\r')) return;
    Insert(m);
}

[[gnu::noinline]] void TagScanner::Insert(const Match& m) {
    if (letters_ && !RoomBefore(m)) return;
    // Appended together where nothing can overflow in between.
    if (run_.SizeEstimate <= std::numeric_limits<std::int32_t>::max() - 2 &&
        out_->PutWithLineEnd(text_.substr(copied_ - from_, m.at - copied_))) {
        copied_ = m.at;
        run_.SizeEstimate += 2;
    } else {
        CopyUpTo(m.at);
        run_.SizeEstimate = CheckedAdd(run_.SizeEstimate, 2);
        out_->Put("\r\n");
    }
    run_.LinesOut = CheckedAdd(run_.LinesOut, 1);
    ++insertions_;
    inserted_ = true;
    insertedAt_ = m.at;
    insertedBy_ = m.tag;
}

// Decides the pending matches that start before end.
void TagScanner::Settle(std::size_t end) {
    for (; settled_ < pendingEnd_ && pending_[settled_].at < end; ++settled_) Decide(pending_[settled_]);
    if (settled_ == pendingEnd_) pendingEnd_ = 0, settled_ = 0;
}

bool TagScanner::RoomBefore(const Match& m) const {
    const auto byte = [&](std::int64_t p) { return At(static_cast<std::size_t>(p)); };
    return LetterRoomBefore(byte, m.at, tags_[m.tag].first);
}

void TagScanner::CopyUpTo(std::size_t end) {
    if (end <= copied_) return;
    out_->Put(text_.substr(copied_ - from_, end - copied_));
    copied_ = end;
}

std::optional<FusedTags> FusedTags::For(const std::vector<TagItem>& items, bool letters, bool names) {
    FusedTags fused;
    fused.letters_ = letters;
    fused.names_ = names;
    for (const TagItem& item : items) {
        if (!item.Checked || item.Text.empty()) continue;
        std::string bytes = letters ? LettersText(item.Text) : EncodeCodePage(item.Text);
        // A tag with a CR or LF could match across a line end another tag inserted.
        if (bytes.find_first_of("\r\n") != std::string::npos) return std::nullopt;
        const std::size_t anchorAt = AnchorOf(bytes);
        const auto* start = reinterpret_cast<const unsigned char*>(bytes.data());
        const char32_t first = ReadUtf8Char(start, bytes.size()).codePoint;
        fused.tags_.push_back({std::move(bytes), anchorAt, first});
    }
    if (fused.tags_.empty()) return std::nullopt;
    std::array<bool, 256> anchor{};
    std::size_t anchors = 0;
    for (const Tag& tag : fused.tags_) {
        bool& seen = anchor[static_cast<unsigned char>(tag.bytes[tag.anchorAt])];
        if (!seen && ++anchors > TagScanner::MaxAnchors) fused.wavefront_ = true;
        seen = true;
    }
    std::vector<std::string_view> texts;
    texts.reserve(fused.tags_.size());
    for (const Tag& tag : fused.tags_) texts.push_back(tag.bytes);
    if (!fused.wavefront_ && SomeTagStartsInsideALaterOne(texts)) fused.wavefront_ = true;
    return fused;
}

void FusedTags::Run(CString& source, CString& result, RunState& run, const TagScan* prepared) const {
    HandOver(source, result, run.SizeEstimate, PassForm::Fast);
    ResultWriter out(result);
    TagScan scanner = prepared ? *prepared : TagScan(*this, run);
    scanner.Advance(source.Bytes(), 0, true, out);
    out.Finish();
    if (scanner.Insertions() != 0) RequestCapacity(result, run.SizeEstimate);
}

}  // namespace linfuse
