#include "TagWavefront.h"

#include "Numbers.h"
#include "ResultWriter.h"
#include "TagNames.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace linfuse {
namespace {

constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

std::size_t PairOf(unsigned char first, unsigned char second) { return first | (std::size_t{second} << 8); }

}  // namespace

namespace {}  // namespace

std::size_t TagWavefront::Lag(const std::vector<FusedTags::Tag>& tags) {
    std::size_t lag = 0;
    for (std::size_t t = 1; t < tags.size(); ++t) lag += tags[t].bytes.size() - 1;
    return lag;
}

TagWavefront::TagWavefront(const FusedTags& fused, RunState& run)
    : tags_(fused.Tags()),
      letters_(fused.Letters()),
      names_(fused.Names()),
      lookBack_(fused.Letters() ? 4 : 2),
      run_(run),
      pairs_(std::size_t{1} << 10, 0),
      found_(tags_.size()),
      head_(tags_.size(), 0),
      nextAllowed_(tags_.size(), 0),
      lag_(tags_.size(), 0) {
    // The trie of the tags over the classes of the bytes they hold (0: a
    // byte no tag holds), and the pairs of bytes a tag can begin with.
    for (const FusedTags::Tag& tag : tags_)
        for (const char c : tag.bytes) {
            std::uint8_t& cls = class_[static_cast<unsigned char>(c)];
            if (cls == 0) cls = static_cast<std::uint8_t>(++classes_);
        }
    ++classes_;
    for (std::size_t t = 0; t < tags_.size(); ++t) {
        const std::string& bytes = tags_[t].bytes;
        longest_ = std::max(longest_, bytes.size());
        if (t > 0) lag_[t] = lag_[t - 1] + bytes.size() - 1;
        const auto first = static_cast<unsigned char>(bytes[0]);
        for (std::size_t second = 0; second < 256; ++second)
            if (bytes.size() == 1 || static_cast<unsigned char>(bytes[1]) == second) {
                const std::size_t pair = PairOf(first, static_cast<unsigned char>(second));
                pairs_[pair >> 6] |= std::uint64_t{1} << (pair & 63);
            }
    }
    // Level by level, so that the nodes near the root, which every step
    // of the search reads, lie together.
    next_.assign(classes_, 0);
    std::vector<std::uint32_t> endNode(tags_.size(), 0);
    std::size_t nodes = 1;
    for (std::size_t depth = 0; depth < longest_; ++depth)
        for (std::size_t t = 0; t < tags_.size(); ++t) {
            const std::string& bytes = tags_[t].bytes;
            if (bytes.size() <= depth) continue;
            const std::size_t edge = endNode[t] * classes_ + class_[static_cast<unsigned char>(bytes[depth])];
            if (next_[edge] == 0) {
                next_[edge] = static_cast<std::uint32_t>(nodes++);
                next_.resize(next_.size() + classes_, 0);
            }
            endNode[t] = next_[edge];
        }
    // The tags that end at each node, in list order, node by node.
    endsStart_.assign(nodes + 1, 0);
    for (const std::uint32_t node : endNode) ++endsStart_[node + 1];
    for (std::size_t n = 0; n < nodes; ++n) endsStart_[n + 1] += endsStart_[n];
    ends_.resize(tags_.size());
    std::vector<std::uint32_t> filled(endsStart_.begin(), endsStart_.end() - 1);
    for (std::size_t t = 0; t < tags_.size(); ++t) ends_[filled[endNode[t]]++] = static_cast<std::uint32_t>(t);
    // The walk reads a child as 2 × its node + 1 when tags end there, so
    // that most steps look no further.
    for (std::uint32_t& child : next_)
        if (child != 0) child = 2 * child + (endsStart_[child + 1] != endsStart_[child] ? 1 : 0);
    for (std::size_t b = 0; b < 256; ++b) opensName_[b] = !ContinuesName(static_cast<char32_t>(b), false);
    // Decided offsets run from the last tag's front to the search's front.
    const std::size_t span = std::bit_ceil(Step + lag_.back() + longest_ + 64);
    insertedBy_.assign(span, 0);
    insertedBits_.assign(span / 64, 0);
    ringMask_ = span - 1;
}

// Every occurrence that starts before end; textEnd: where the text ends for now.
void TagWavefront::Find(std::size_t end, std::size_t textEnd) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data()) - from_;
    const auto byte = [&](std::int64_t p) { return At(static_cast<std::size_t>(p)); };
    const auto at = [&](std::size_t p) {
        // An occurrence that a name runs into is no match for any tag, whatever the tags before did.
        if (names_ && NameRunsInto(byte, 0, static_cast<std::int64_t>(p), letters_)) return;
        std::uint32_t node = 0;
        for (std::size_t i = p; i < textEnd; ++i) {
            const std::uint32_t child = next_[node * classes_ + class_[bytes[i]]];
            if (child == 0) return;
            node = child >> 1;
            if ((child & 1) == 0) continue;
            for (std::uint32_t e = endsStart_[node]; e < endsStart_[node + 1]; ++e) found_[ends_[e]].push_back(p);
        }
    };
    std::size_t p = searched_;
    // Blocks of 64 offsets: a bit for each where a pair of bytes begins a
    // tag (and, with names, no ASCII name character stands before it), found
    // without a branch; only those are looked at.
    if (p == 0 && p < end) at(p++);
    for (; p + 64 <= end && p + 65 < textEnd; p += 64) {
        std::uint64_t hits = 0;
        for (std::size_t k = 0; k < 64; ++k) {
            const std::size_t pair = PairOf(bytes[p + k], bytes[p + k + 1]);
            std::uint64_t hit = pairs_[pair >> 6] >> (pair & 63) & 1;
            if (names_) hit &= opensName_[bytes[p + k - 1]];
            hits |= hit << k;
        }
        for (; hits != 0; hits &= hits - 1) at(p + static_cast<std::size_t>(std::countr_zero(hits)));
    }
    for (; p < end; ++p) at(p);
    searched_ = std::max(searched_, end);
}

// A line end that a tag before this one inserted strictly inside the occurrence.
bool TagWavefront::Splits(std::size_t at, std::size_t length) const {
    for (std::size_t p = at + 1; p < at + length; ++p)
        if (InsertedAt(p) != 0) return true;
    return false;
}

// The tag's occurrences that start before before.
void TagWavefront::Decide(std::size_t t, std::size_t before) {
    std::vector<std::size_t>& found = found_[t];
    std::size_t i = head_[t];
    const std::size_t length = tags_[t].bytes.size();
    const auto byte = [&](std::int64_t p) { return At(static_cast<std::size_t>(p)); };
    for (; i < found.size() && found[i] < before; ++i) {
        const std::size_t at = found[i];
        if (at < nextAllowed_[t] || Splits(at, length)) continue;
        nextAllowed_[t] = at + length;
        if (InsertedAt(at) != 0) continue;  // an earlier tag started a line here
        // Right after a line end an earlier tag inserted; the tag's own
        // insertions are not in the text it searches. The ring holds none
        // before what is emitted, and the last one emitted may stand there.
        const std::uint32_t inserter = at > emitted_                                              ? InsertedAt(at - 1)
                                       : at > 0 && lastEmitted_ != None && lastEmitted_ + 1 == at ? lastEmittedBy_
                                                                                                  : 0;
        const bool afterInsertion = inserter != 0 && inserter <= t;
        if (!afterInsertion && (at < 2 || At(at - 2) == '\r')) continue;
        if (letters_ && !LetterRoomBefore(byte, at, tags_[t].first)) continue;
        run_.SizeEstimate = CheckedAdd(run_.SizeEstimate, 2);
        run_.LinesOut = CheckedAdd(run_.LinesOut, 1);
        ++insertions_;
        InsertedBy(at) = static_cast<std::uint32_t>(t + 1);
        insertedBits_[(at & ringMask_) >> 6] |= std::uint64_t{1} << (at & 63);
    }
    if (i == found.size()) {
        found.clear();
        i = 0;
    } else if (i > 4096 && 2 * i > found.size()) {
        found.erase(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;
    }
    head_[t] = i;
}

// The text before end, with the line ends inserted into it.
void TagWavefront::Emit(std::size_t end) {
    for (std::size_t word = emitted_ & ~std::size_t{63}; word < end; word += 64) {
        std::uint64_t& bits = insertedBits_[(word & ringMask_) >> 6];
        std::uint64_t take = bits;
        if (word < emitted_) take &= ~std::uint64_t{0} << (emitted_ - word);
        if (end - word < 64) take &= (std::uint64_t{1} << (end - word)) - 1;
        bits &= ~take;
        for (; take != 0; take &= take - 1) {
            const std::size_t at = word + static_cast<std::size_t>(std::countr_zero(take));
            lastEmittedBy_ = InsertedBy(at);
            InsertedBy(at) = 0;
            lastEmitted_ = at;
            if (!out_->PutWithLineEnd(text_.substr(copied_ - from_, at - copied_))) {
                CopyUpTo(at);
                out_->Put("\r\n");
            }
            copied_ = at;
        }
    }
    emitted_ = std::max(emitted_, end);
}

void TagWavefront::CopyUpTo(std::size_t end) {
    if (end <= copied_) return;
    out_->Put(text_.substr(copied_ - from_, end - copied_));
    copied_ = end;
}

std::size_t TagWavefront::Advance(std::string_view text, std::size_t from, bool last, ResultWriter& out) {
    text_ = text;
    from_ = from;
    out_ = &out;
    const std::size_t end = from + text.size();
    // An occurrence needs all its bytes: until the text is complete, the
    // search stops where the longest tag could still run past the end.
    const std::size_t searchable = last ? end : end >= longest_ ? end - longest_ + 1 : 0;
    while (searched_ < searchable || last) {
        const std::size_t front = std::min(searchable, searched_ + Step);
        const bool final = last && front == end;
        Find(front, end);
        for (std::size_t t = 0; t < tags_.size(); ++t) Decide(t, final ? end : front > lag_[t] ? front - lag_[t] : 0);
        const std::size_t decided = final ? end : front > lag_.back() ? front - lag_.back() : 0;
        Emit(decided);
        CopyUpTo(decided);
        if (final) return end;
    }
    const std::size_t keep = std::min(copied_, emitted_);
    return keep >= lookBack_ ? keep - lookBack_ : 0;
}

}  // namespace linfuse
