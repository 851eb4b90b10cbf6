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
    // Each tag's pairs: its first two bytes, or every pair a one-byte tag begins.
    const auto eachPair = [&](std::size_t t, auto take) {
        const std::string& bytes = tags_[t].bytes;
        const auto first = static_cast<unsigned char>(bytes[0]);
        if (bytes.size() > 1) return take(PairOf(first, static_cast<unsigned char>(bytes[1])));
        for (std::size_t second = 0; second < 256; ++second) take(PairOf(first, static_cast<unsigned char>(second)));
    };
    bucketStart_.assign((std::size_t{1} << 16) + 1, 0);
    for (std::size_t t = 0; t < tags_.size(); ++t) {
        const std::string& bytes = tags_[t].bytes;
        longest_ = std::max(longest_, bytes.size());
        if (t > 0) lag_[t] = lag_[t - 1] + bytes.size() - 1;
        if (bytes.size() == 1) oneByte_[static_cast<unsigned char>(bytes[0])].push_back(static_cast<std::uint32_t>(t));
        eachPair(t, [&](std::size_t pair) { ++bucketStart_[pair + 1]; });
    }
    for (std::size_t pair = 0; pair + 1 < bucketStart_.size(); ++pair) {
        if (bucketStart_[pair + 1] != 0) pairs_[pair >> 6] |= std::uint64_t{1} << (pair & 63);
        bucketStart_[pair + 1] += bucketStart_[pair];
    }
    buckets_.resize(bucketStart_.back());
    std::vector<std::uint32_t> filled(bucketStart_.begin(), bucketStart_.end() - 1);
    for (std::size_t t = 0; t < tags_.size(); ++t)
        eachPair(t, [&](std::size_t pair) { buckets_[filled[pair]++] = static_cast<std::uint32_t>(t); });
    // Decided offsets run from the last tag's front to the search's front.
    const std::size_t span = std::bit_ceil(Step + lag_.back() + longest_ + 64);
    insertedBy_.assign(span, 0);
    insertedBits_.assign(span / 64, 0);
    ringMask_ = span - 1;
}

// Every occurrence that starts before end; textEnd: where the text ends for now.
void TagWavefront::Find(std::size_t end, std::size_t textEnd) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data()) - from_;
    for (std::size_t p = searched_; p < end; ++p) {
        const std::uint32_t* first;
        const std::uint32_t* last;
        if (p + 1 < textEnd) {
            const std::size_t pair = PairOf(bytes[p], bytes[p + 1]);
            if ((pairs_[pair >> 6] >> (pair & 63) & 1) == 0) continue;
            first = buckets_.data() + bucketStart_[pair];
            last = buckets_.data() + bucketStart_[pair + 1];
        } else {
            const std::vector<std::uint32_t>& ones = oneByte_[bytes[p]];
            first = ones.data();
            last = first + ones.size();
        }
        for (; first != last; ++first) {
            const std::string& tag = tags_[*first].bytes;
            if (tag.size() <= textEnd - p && std::memcmp(bytes + p, tag.data(), tag.size()) == 0)
                found_[*first].push_back(p);
        }
    }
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
        if (names_ && NameRunsInto(byte, 0, static_cast<std::int64_t>(at), letters_)) continue;
        nextAllowed_[t] = at + length;
        if (InsertedAt(at) != 0) continue;  // an earlier tag started a line here
        // Right after a line end an earlier tag inserted; the tag's own
        // insertions are not in the text it searches. The ring holds none
        // before what is emitted, and the last one emitted may stand there.
        const std::uint32_t inserter = at > emitted_                                  ? InsertedAt(at - 1)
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
        for (std::size_t t = 0; t < tags_.size(); ++t)
            Decide(t, final ? end : front > lag_[t] ? front - lag_[t] : 0);
        const std::size_t decided = final ? end : front > lag_.back() ? front - lag_.back() : 0;
        Emit(decided);
        CopyUpTo(decided);
        if (final) return end;
    }
    const std::size_t keep = std::min(copied_, emitted_);
    return keep >= lookBack_ ? keep - lookBack_ : 0;
}

}  // namespace linfuse
