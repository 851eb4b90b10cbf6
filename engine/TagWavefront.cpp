#include "TagWavefront.h"

#include "Numbers.h"
#include "ResultWriter.h"
#include "TagNames.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <emmintrin.h>
#include <limits>

namespace linfuse {
namespace {

// How far a tag's front lags behind the one before it: its length less one,
// and at least one byte.
std::size_t LagAfter(const FusedTags::Tag& tag) { return std::max<std::size_t>(tag.bytes.size(), 2) - 1; }

// The bits of the 64 bytes at p that are the byte.
std::uint64_t BytesEqual(const char* p, char byte) {
    const __m128i wanted = _mm_set1_epi8(byte);
    std::uint64_t equal = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        equal |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted)))} << (16 * i);
    }
    return equal;
}

// How many bits are set: the build's lowest target has no instruction for it,
// and a call per word costs more than this.
std::uint64_t Ones(std::uint64_t bits) {
    bits -= bits >> 1 & 0x5555555555555555;
    bits = (bits & 0x3333333333333333) + (bits >> 2 & 0x3333333333333333);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
    return bits * 0x0101010101010101 >> 56;
}

}  // namespace

std::size_t TagWavefront::Lag(const std::vector<FusedTags::Tag>& tags) {
    std::size_t lag = 0;
    for (std::size_t t = 1; t < tags.size(); ++t) lag += LagAfter(tags[t]);
    return lag;
}

TagWavefront::TagWavefront(const FusedTags& fused, RunState& run)
    : tags_(fused.Tags()),
      letters_(fused.Letters()),
      names_(fused.Names()),
      lookBack_(fused.Letters() ? 4 : 2),
      run_(run),
      found_(tags_.size()),
      head_(tags_.size(), 0),
      nextAllowed_(tags_.size(), 0),
      ownAfter_(tags_.size(), 0),
      decidedTo_(tags_.size(), 0),
      lag_(tags_.size(), 0) {
    std::size_t classes = 0;
    for (const FusedTags::Tag& tag : tags_)
        for (const char c : tag.bytes) {
            std::uint16_t& cls = class_[static_cast<unsigned char>(c)];
            if (cls == 0) cls = static_cast<std::uint16_t>(++classes);
        }
    ++classes;
    // Rows a power of two wide, so that a state's number is its row shifted.
    rowShift_ = static_cast<unsigned>(std::bit_width(classes - 1));
    const std::size_t width = std::size_t{1} << rowShift_;
    for (std::size_t t = 0; t < tags_.size(); ++t) {
        longest_ = std::max(longest_, tags_[t].bytes.size());
        if (t > 0) lag_[t] = lag_[t - 1] + LagAfter(tags_[t]);
    }
    // The trie, level by level: a state's ends come before its own, and the
    // states near the start, which most steps read, lie together.
    std::vector<std::uint32_t> child(width, 0);
    std::vector<std::uint32_t> endState(tags_.size(), 0);
    std::size_t states = 1;
    for (std::size_t depth = 0; depth < longest_; ++depth)
        for (std::size_t t = 0; t < tags_.size(); ++t) {
            const std::string& bytes = tags_[t].bytes;
            if (bytes.size() <= depth) continue;
            const std::size_t edge = (endState[t] << rowShift_) + class_[static_cast<unsigned char>(bytes[depth])];
            if (child[edge] == 0) {
                child[edge] = static_cast<std::uint32_t>(states++);
                child.resize(child.size() + width, 0);
            }
            endState[t] = child[edge];
        }
    std::vector<std::vector<std::uint32_t>> endsIn(states);
    // A tag of one byte is no end: its occurrences are found in its own decisions.
    for (std::size_t t = 0; t < tags_.size(); ++t)
        if (tags_[t].bytes.size() > 1) endsIn[endState[t]].push_back(static_cast<std::uint32_t>(t));
    // Where the trie has no step, the step of the longest end of the state
    // that has one; the tags ending in a state are those of its longest end too.
    std::vector<std::uint32_t> fallback(states, 0);
    next_.assign(states << rowShift_, 0);
    for (std::size_t s = 0; s < states; ++s)
        for (std::size_t c = 1; c < classes; ++c) {
            const std::size_t edge = (s << rowShift_) + c;
            const std::uint32_t onward = s == 0 ? 0 : next_[(fallback[s] << rowShift_) + c];
            if (child[edge] == 0) {
                next_[edge] = onward;
                continue;
            }
            next_[edge] = child[edge];
            fallback[child[edge]] = onward;
            const std::vector<std::uint32_t>& inherited = endsIn[onward];
            endsIn[child[edge]].insert(endsIn[child[edge]].end(), inherited.begin(), inherited.end());
        }
    endsStart_.assign(states + 1, 0);
    for (std::size_t s = 0; s < states; ++s) {
        for (const std::uint32_t t : endsIn[s])
            ends_.push_back({t, static_cast<std::uint32_t>(tags_[t].bytes.size() - 1)});
        endsStart_[s + 1] = static_cast<std::uint32_t>(ends_.size());
    }
    for (std::uint32_t& entry : next_)
        entry = static_cast<std::uint32_t>(entry << (rowShift_ + 1)) | (endsIn[entry].empty() ? 0 : 1);
    hits_.resize(Step + longest_);
    for (std::size_t b = 0; b < 256; ++b) continuesName_[b] = ContinuesName(static_cast<char32_t>(b), false);
    // Decided offsets run from the last tag's front to the search's front,
    // and a word either side is read; those a tag reads past its occurrences
    // are cleared ahead.
    const std::size_t span = std::bit_ceil(Step + lag_.back() + longest_ + 512);
    insertedBits_.assign(span / 64, 0);
    ringMask_ = span / 64 - 1;
    cleared_ = span;
}

// Reads the text from from to end on from entry; notes where tags end in
// hits, by their offset from base. Returns how many it noted.
std::size_t TagWavefront::Read(std::size_t from, std::size_t end, std::size_t base, std::uint32_t& entry,
                               std::uint64_t* hits) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data()) - from_;
    std::size_t count = 0;
    std::uint32_t e = entry;
    for (std::size_t i = from; i < end; ++i) {
        e = next_[(e >> 1) + class_[bytes[i]]];
        hits[count] = std::uint64_t{i - base} << 32 | (e >> 1);
        count += e & 1;
    }
    entry = e;
    return count;
}

// The occurrences that end at the hits, for their tags.
void TagWavefront::Record(std::size_t from, const std::uint64_t* hits, std::size_t count) {
    if (names_) return RecordWhere(from, hits, count, [this](std::size_t at) { return !NameRunsIn(at); });
    RecordWhere(from, hits, count, [](std::size_t) { return true; });
}

// Every state a hit stands for has a tag ending in it. The tables are read
// through locals, which the stores of occurrences cannot change.
template <typename Matches>
void TagWavefront::RecordWhere(std::size_t from, const std::uint64_t* hits, std::size_t count, Matches matches) {
    const End* const ends = ends_.data();
    const std::uint32_t* const endsStart = endsStart_.data();
    std::vector<std::size_t>* const found = found_.data();
    const unsigned shift = rowShift_;
    for (std::size_t h = 0; h < count; ++h) {
        const std::size_t last = from + (hits[h] >> 32);
        const std::size_t state = static_cast<std::uint32_t>(hits[h]) >> shift;
        const End* e = ends + endsStart[state];
        const End* const stop = ends + endsStart[state + 1];
        do {
            const std::size_t at = last - e->back;
            if (matches(at)) found[e->tag].push_back(at);
        } while (++e != stop);
    }
}

// The lanes' parts, each quarter bytes long from its own start, their hits
// by offset from it; a lane's state and where its next hit goes are kept in
// registers, and the offset is the same for all.
void TagWavefront::ReadSideBySide(const unsigned char* bytes, std::size_t quarter,
                                  std::array<std::uint32_t, Lanes>& entries,
                                  std::array<std::uint64_t*, Lanes>& hits) const {
    std::array<std::uint32_t, Lanes> entry = entries;
    std::array<std::uint64_t*, Lanes> to = hits;
    const std::uint32_t* const next = next_.data();
    const std::uint16_t* const cls = class_.data();
    for (std::size_t i = 0; i < quarter; ++i) {
        const std::uint64_t offset = std::uint64_t{i} << 32;
#pragma GCC unroll 8
        for (std::size_t k = 0; k < Lanes; ++k) {
            const std::uint32_t e = next[(entry[k] >> 1) + cls[bytes[i + k * quarter]]];
            *to[k] = offset | (e >> 1);
            to[k] += e & 1;
            entry[k] = e;
        }
    }
    entries = entry;
    hits = to;
}

// An occurrence that a name runs into is no match for any tag, whatever the
// tags before did. The byte before decides, but for a letter's last byte.
bool TagWavefront::NameRunsIn(std::size_t at) const {
    if (at == 0) return false;
    const auto before = static_cast<unsigned char>(At(at - 1));
    if (!letters_ || before < 0x80) return continuesName_[before];
    const auto byte = [&](std::int64_t p) { return At(static_cast<std::size_t>(p)); };
    return NameRunsInto(byte, 0, static_cast<std::int64_t>(at), true);
}

// Every occurrence that starts before end; textEnd: where the text ends for now.
void TagWavefront::Find(std::size_t end, std::size_t textEnd) {
    const std::size_t upTo = std::min(textEnd, end + longest_ - 1);
    if (upTo <= read_) return;
    const std::size_t base = read_;
    const std::size_t quarter = (upTo - base) / Lanes;
    if (quarter < 4 * longest_ + 256) {
        Record(base, hits_.data(), Read(base, upTo, base, entry_, hits_.data()));
    } else {
        // Each step of the automaton waits for the one before: four parts of
        // the text read side by side. A part's state is the longest end of
        // the text before it that begins a tag, so reading the longest tag's
        // length before it from the start state finds that state.
        std::array<std::uint32_t, Lanes> entry{entry_};
        std::array<std::uint64_t*, Lanes> hits{};
        const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data()) - from_;
        for (std::size_t k = 0; k < Lanes; ++k) {
            hits[k] = hits_.data() + k * quarter;
            if (k > 0) (void)Read(base + k * quarter - longest_, base + k * quarter, base, entry[k], hits[k]);
        }
        ReadSideBySide(bytes + base, quarter, entry, hits);
        const std::size_t lastLane = base + (Lanes - 1) * quarter;
        hits[Lanes - 1] += Read(base + Lanes * quarter, upTo, lastLane, entry[Lanes - 1], hits[Lanes - 1]);
        for (std::size_t k = 0; k < Lanes; ++k) {
            const std::uint64_t* const start = hits_.data() + k * quarter;
            Record(base + k * quarter, start, static_cast<std::size_t>(hits[k] - start));
        }
        entry_ = entry[Lanes - 1];
    }
    read_ = upTo;
    searched_ = std::max(searched_, end);
}

// The tag's occurrences that start before before.
void TagWavefront::Decide(std::size_t t, std::size_t before) {
    const std::size_t added = tags_[t].bytes.size() == 1 ? DecideByte(t, before) : DecideFound(t, before);
    const std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    const auto most = static_cast<std::int64_t>(added);
    if (run_.SizeEstimate + 2 * most <= limit && run_.LinesOut + most <= limit) {
        run_.SizeEstimate += static_cast<std::int32_t>(2 * most);
        run_.LinesOut += static_cast<std::int32_t>(most);
        insertions_ += added;
        return;
    }
    // One at a time, so that the counts fail where one pass per tag's would.
    for (std::size_t n = 0; n < added; ++n) {
        run_.SizeEstimate = CheckedAdd(run_.SizeEstimate, 2);
        run_.LinesOut = CheckedAdd(run_.LinesOut, 1);
        ++insertions_;
    }
}

// The occurrences the search found for the tag; returns how many get a line end.
std::size_t TagWavefront::DecideFound(std::size_t t, std::size_t before) {
    std::vector<std::size_t>& found = found_[t];
    const std::size_t first = head_[t];
    const auto last = static_cast<std::size_t>(
        std::lower_bound(found.begin() + static_cast<std::ptrdiff_t>(first), found.end(), before) - found.begin());
    std::size_t added = 0;
    if (tags_[t].bytes.size() > 64) {
        for (std::size_t i = first; i < last; ++i) added += Decided(t, found[i]);
    } else if (letters_) {
        added = DecideShort<true>(t, found.data() + first, found.data() + last);
    } else {
        added = DecideShort<false>(t, found.data() + first, found.data() + last);
    }
    std::size_t i = last;
    if (i == found.size()) {
        found.clear();
        i = 0;
    } else if (i > 4096 && 2 * i > found.size()) {
        found.erase(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;
    }
    head_[t] = i;
    return added;
}

// A tag of one byte, a word of the text at a time: its occurrences are the
// byte's, it neither overlaps itself nor can be split, and which get a line
// end is decided for the word at once. Returns how many get one.
std::size_t TagWavefront::DecideByte(std::size_t t, std::size_t before) {
    const char byte = tags_[t].bytes[0];
    const std::size_t textEnd = from_ + text_.size();
    std::size_t at = decidedTo_[t], ownAfter = ownAfter_[t], added = 0;
    while (at < before) {
        const std::size_t word = at >> 6, start = word << 6, stop = std::min(before, start + 64);
        std::uint64_t occurrences = 0, crTwoBack = 0;
        if (start >= from_ + 2 && start + 64 <= textEnd) {
            occurrences = BytesEqual(text_.data() + (start - from_), byte);
            crTwoBack = BytesEqual(text_.data() + (start - 2 - from_), '\r');
        } else {
            for (std::size_t p = at; p < stop; ++p) {
                occurrences |= std::uint64_t{At(p) == byte} << (p - start);
                crTwoBack |= std::uint64_t{p < 2 || At(p - 2) == '\r'} << (p - start);
            }
        }
        occurrences &= ~std::uint64_t{0} << (at - start);
        if (stop - start < 64) occurrences &= (std::uint64_t{1} << (stop - start)) - 1;
        if (names_)
            for (std::uint64_t rest = occurrences; rest != 0; rest &= rest - 1)
                if (NameRunsIn(start + static_cast<std::size_t>(std::countr_zero(rest))))
                    occurrences &= ~(rest & -rest);
        at = stop;
        if (occurrences == 0) continue;
        // Right after a line end an earlier tag inserted; the tag's own
        // insertions, this word's too, are not in the text it searches.
        const std::uint64_t inserted = Ring(word);
        std::uint64_t afterInsertion = inserted << 1 | Ring(word - 1) >> 63;
        if (ownAfter - start < 64) afterInsertion &= ~(std::uint64_t{1} << (ownAfter - start));
        std::uint64_t insert = occurrences & ~inserted & (afterInsertion | ~crTwoBack);
        if (letters_) {
            const auto text = [&](std::int64_t p) { return At(static_cast<std::size_t>(p)); };
            for (std::uint64_t rest = insert; rest != 0; rest &= rest - 1)
                if (!LetterRoomBefore(text, start + static_cast<std::size_t>(std::countr_zero(rest)), tags_[t].first))
                    insert &= ~(rest & -rest);
        }
        if (insert == 0) continue;
        Ring(word) |= insert;
        ownAfter = start + 64 - static_cast<std::size_t>(std::countl_zero(insert));
        added += Ones(insert);
    }
    decidedTo_[t] = std::max(decidedTo_[t], before);
    ownAfter_[t] = ownAfter;
    return added;
}

// Decided for the occurrences from begin to end of a tag of at most 64
// bytes, all in locals: a line end inside the occurrence is in the two words
// from the byte after its start. Returns how many get one.
template <bool Letters>
std::size_t TagWavefront::DecideShort(std::size_t t, const std::size_t* begin, const std::size_t* end) {
    std::uint64_t* const ring = insertedBits_.data();
    const std::size_t mask = ringMask_;
    const char* const text = text_.data() - from_;
    const std::size_t length = tags_[t].bytes.size();
    const std::uint64_t inside = (std::uint64_t{1} << (length - 1)) - 1;
    const auto bit = [&](std::size_t offset) { return ring[(offset >> 6) & mask] >> (offset & 63) & 1; };
    std::size_t next = nextAllowed_[t], ownAfter = ownAfter_[t], added = 0;
    for (const std::size_t* p = begin; p != end; ++p) {
        const std::size_t at = *p, after = at + 1, off = after & 63;
        const std::uint64_t split =
            (ring[(after >> 6) & mask] >> off | (ring[((after >> 6) + 1) & mask] << 1) << (63 - off)) & inside;
        const bool match = (at >= next) & (split == 0);
        next = match ? at + length : next;
        const bool afterInsertion = at > 0 && bit(at - 1) != 0 && ownAfter != at;
        const bool crTwoBack = at < 2 || text[at < 2 ? at : at - 2] == '\r';
        bool insert = match & (bit(at) == 0) & (afterInsertion | !crTwoBack);
        if (Letters && insert) {
            const auto byte = [&](std::int64_t q) { return text[q]; };
            insert = LetterRoomBefore(byte, at, tags_[t].first);
        }
        ring[(at >> 6) & mask] |= std::uint64_t{insert} << (at & 63);
        ownAfter = insert ? after : ownAfter;
        added += insert;
    }
    nextAllowed_[t] = next;
    ownAfter_[t] = ownAfter;
    return added;
}

// Whether the tag's occurrence at at gets a line end, which it then puts
// in the ring. The tests are combined rather than branched on: which of
// them holds depends on the text and the tags, and is hard to foresee.
bool TagWavefront::Decided(std::size_t t, std::size_t at) {
    const std::size_t length = tags_[t].bytes.size();
    if (at < nextAllowed_[t] || Splits(at, length)) return false;
    nextAllowed_[t] = at + length;
    // Right after a line end an earlier tag inserted (no later tag has
    // decided the byte before); the tag's own insertions are not in the
    // text it searches.
    const bool afterInsertion = at > 0 && Inserted(at - 1) && ownAfter_[t] != at;
    const bool crTwoBack = at < 2 || At(at < 2 ? at : at - 2) == '\r';
    // An earlier tag that started a line here leaves nothing to insert.
    bool insert = (!Inserted(at)) & (afterInsertion | !crTwoBack);
    if (letters_ && insert) {
        const auto byte = [&](std::int64_t p) { return At(static_cast<std::size_t>(p)); };
        insert = LetterRoomBefore(byte, at, tags_[t].first);
    }
    Ring(at >> 6) |= std::uint64_t{insert} << (at & 63);
    ownAfter_[t] = insert ? at + 1 : ownAfter_[t];
    return insert;
}

// Before the tags reach them: the words of the ring up to end, which held
// offsets long emitted.
void TagWavefront::ClearAhead(std::size_t end) {
    for (; cleared_ < end; cleared_ += 64) Ring(cleared_ >> 6) = 0;
}

// The text before end, with the line ends inserted into it.
void TagWavefront::Emit(std::size_t end) {
    for (std::size_t word = emitted_ & ~std::size_t{63}; word < end; word += 64) {
        std::uint64_t take = Ring(word >> 6);
        if (word < emitted_) take &= ~std::uint64_t{0} << (emitted_ - word);
        if (end - word < 64) take &= (std::uint64_t{1} << (end - word)) - 1;
        if (take != 0) EmitWord(word, take);
    }
    emitted_ = std::max(emitted_, end);
}

// The line ends of one word of offsets: in a mail of common words as tags
// they stand a few bytes apart, so the word's output is put together right
// in the result where the 32-bit length leaves room for all it could be.
void TagWavefront::EmitWord(std::size_t word, std::uint64_t take) {
    const std::size_t first = word + static_cast<std::size_t>(std::countr_zero(take));
    CopyUpTo(first);
    constexpr std::size_t most = 3 * 64 + 16;  // the pieces, their line ends, and a copy's overshoot
    std::array<char, most> joined;
    const bool inPlace = out_->Headroom() >= most;
    char* const to = inPlace ? out_->Room(most) : joined.data();
    std::size_t length = 0;
    const char* const textEnd = text_.data() + text_.size();
    for (; take != 0; take &= take - 1) {
        const std::size_t at = word + static_cast<std::size_t>(std::countr_zero(take));
        // Pieces shorter than a word: copied sixteen bytes at a time where the text goes on.
        const char* piece = text_.data() + (copied_ - from_);
        const std::size_t size = at - copied_;
        if (piece + size + 16 <= textEnd) {
            for (std::size_t k = 0; k < size; k += 16) std::memcpy(to + length + k, piece + k, 16);
        } else {
            std::memcpy(to + length, piece, size);
        }
        length += size;
        std::memcpy(to + length, "\r\n", 2);
        length += 2;
        copied_ = at;
    }
    if (inPlace) out_->Advance(length);
    else out_->Put(std::string_view(joined.data(), length));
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
        ClearAhead(front + longest_ + 128);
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
