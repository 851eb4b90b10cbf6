#pragma once
// The tag scan for any set of tags without CR or LF, however many and
// however they overlap: one search finds every occurrence of every tag,
// and each tag then decides its occurrences as its own pass would, in list
// order, on the text as the tags before it left it.
//
// A line end that tag i inserts at offset p splits the occurrences of a
// later tag that hold p strictly inside them; such an occurrence is not
// found by the later tag's pass, and so it neither matches nor ends a
// search. Nothing else an earlier tag does changes a later tag's matches:
// the character before an occurrence is the text's own unless an earlier
// tag matched right there (and then no name ran into it either), and the
// characters two back are those of a line end inserted at the occurrence or
// the one before it. So tag j decides its occurrences before offset h once
// every tag before it has decided its own before h + length of j - 1; each
// tag lags behind the one before it by its length less one, and the text
// between the last tag's front and the search's front is all that waits.
//
// Each tag also lags at least one byte behind the one before it: the line
// end before the byte ahead of its front is then never a later tag's.
// Insertions are kept as bits by offset in a ring as wide as the lag plus one
// step of the search, so memory stays flat for text of any length.
//
// A tag of one byte ("a") is no end in the search: its occurrences are the
// byte's, which its front compares for 64 bytes at once, and since it can
// neither overlap itself nor be split, which of them get a line end follows
// from the ring's bits for the 64 offsets at once.

#include "FusedTagPass.h"
#include "RunState.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace linfuse {

class ResultWriter;

class TagWavefront {
public:
    TagWavefront(const FusedTags& tags, RunState& run);

    // As TagScanner::Advance.
    std::size_t Advance(std::string_view text, std::size_t from, bool last, ResultWriter& out);

    std::size_t Insertions() const { return insertions_; }

    // How far behind the search's front the text may still be needed.
    static std::size_t Lag(const std::vector<FusedTags::Tag>& tags);

private:
    static constexpr std::size_t Step = std::size_t{1} << 15;  // offsets the search covers at once
    static constexpr std::size_t Lanes = 4;                    // parts of a step the automaton reads side by side

    void Find(std::size_t end, std::size_t textEnd);
    std::size_t Read(std::size_t from, std::size_t end, std::size_t base, std::uint32_t& entry,
                     std::uint64_t* hits) const;
    void ReadSideBySide(const unsigned char* bytes, std::size_t quarter, std::array<std::uint32_t, Lanes>& entries,
                        std::array<std::uint64_t*, Lanes>& hits) const;
    // NameRunsIn and Decided run once per occurrence: hidden, so that
    // position-independent code may inline them (an exported member could
    // be replaced at link time).
    [[gnu::visibility("hidden")]] bool NameRunsIn(std::size_t at) const;
    void Record(std::size_t from, const std::uint64_t* hits, std::size_t count);
    template <typename Matches>
    void RecordWhere(std::size_t from, const std::uint64_t* hits, std::size_t count, Matches matches);
    void Decide(std::size_t tag, std::size_t before);
    std::size_t DecideFound(std::size_t tag, std::size_t before);
    std::size_t DecideByte(std::size_t tag, std::size_t before);
    [[gnu::visibility("hidden")]] bool Decided(std::size_t tag, std::size_t at);
    template <bool Letters>
    std::size_t DecideShort(std::size_t tag, const std::size_t* begin, const std::size_t* end);
    // A line end that a tag before this one inserted strictly inside the occurrence.
    bool Splits(std::size_t at, std::size_t length) const {
        for (std::size_t p = at + 1; p < at + length; p = (p | 63) + 1) {
            std::uint64_t bits = Ring(p >> 6) >> (p & 63);
            if (at + length - p < 64) bits &= (std::uint64_t{1} << (at + length - p)) - 1;
            if (bits != 0) return true;
        }
        return false;
    }
    void ClearAhead(std::size_t end);
    void Emit(std::size_t end);
    void EmitWord(std::size_t word, std::uint64_t take);
    void CopyUpTo(std::size_t end);
    char At(std::size_t offset) const { return text_[offset - from_]; }
    std::uint64_t& Ring(std::size_t word) { return insertedBits_[word & ringMask_]; }
    std::uint64_t Ring(std::size_t word) const { return insertedBits_[word & ringMask_]; }
    // A line end inserted before the offset.
    bool Inserted(std::size_t offset) const { return (Ring(offset >> 6) >> (offset & 63) & 1) != 0; }

    const std::vector<FusedTags::Tag>& tags_;
    const bool letters_;
    const bool names_;
    const std::size_t lookBack_;
    RunState& run_;
    std::size_t longest_ = 0;
    // The search: an automaton over the classes of the bytes the tags hold
    // (0: a byte no tag holds), read a byte a step. Its state is the
    // longest end of the text read that begins some tag; a row of
    // 2^rowShift_ entries per state, each 2 × the next state's row, + 1 when
    // some tag ends in that state.
    std::array<std::uint16_t, 256> class_{};
    unsigned rowShift_ = 0;
    std::vector<std::uint32_t> next_;
    std::uint32_t entry_ = 0;  // the entry that led to the state after the text searched
    std::size_t read_ = 0;     // the automaton has read the text up to here
    // Per state, the tags of more than one byte that end in it, in ends_
    // from endsStart_[state], each with how far before its last byte it
    // begins.
    struct End {
        std::uint32_t tag;
        std::uint32_t back;
    };
    std::vector<std::uint32_t> endsStart_;
    std::vector<End> ends_;
    // Where a tag ends, found by a lane of the search: offset << 32 | row.
    std::vector<std::uint64_t> hits_;
    // Per byte before an occurrence: whether a name runs on from it into
    // the occurrence (with letters, for ASCII only).
    std::array<bool, 256> continuesName_{};
    // Per tag: the occurrences found and not yet decided, from head_ on;
    // where its next match may start; the offset after its last line end
    // (whose CR LF is not in the text it searches); its lag behind the
    // search's front.
    std::vector<std::vector<std::size_t>> found_;
    std::vector<std::size_t> head_;
    std::vector<std::size_t> nextAllowed_;
    std::vector<std::size_t> ownAfter_;
    std::vector<std::size_t> decidedTo_;  // for a tag of one byte: its occurrences before this are decided
    std::vector<std::size_t> lag_;
    // The ring, a word per 64 offsets: a bit per line end inserted before an
    // offset. Words ahead of the front are cleared before the tags reach
    // them; behind it they stay until reused.
    std::vector<std::uint64_t> insertedBits_;
    std::size_t ringMask_ = 0;
    std::size_t cleared_ = 0;   // the ring's words of insertions before this are clear or in use
    std::size_t searched_ = 0;  // every occurrence that starts before this is found
    std::size_t emitted_ = 0;   // the insertions before this are in the output
    std::size_t copied_ = 0;    // the output has the text up to here
    std::size_t insertions_ = 0;
    std::string_view text_;
    std::size_t from_ = 0;
    ResultWriter* out_ = nullptr;
};

}  // namespace linfuse
