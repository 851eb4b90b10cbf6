#pragma once
// The fast form of the tag pass: one scan for all checked tags.
//
// Tag by tag, each checked tag works on the text as the tags before it left
// it. One scan of the line pass's text gives the same text as long as no
// line end that one tag inserts can split the match of a later tag. That
// holds when no tag holds a CR or LF and no tag can begin strictly inside a
// match of a tag after it in the list; For() gives none otherwise, and the
// pass then goes tag by tag. In the scan, matches are decided in the order
// of their position, then of their tag in the list:
//   - a tag passes over a match that overlaps its own last match;
//   - with names, a tag passes over an occurrence that a name runs into,
//     which is no match (a line end that an earlier tag put before it
//     stands only where no name ran into the occurrence);
//   - a match where an earlier tag started a line gets nothing;
//   - a match right after a line end that an earlier tag inserted gets one
//     (two characters back stands that line end's CR LF, not a CR);
//   - any other match gets one unless it stands at position 1 or 2, or the
//     character two back is a CR.
// The size estimate and the output line count grow as one pass per tag
// makes them grow: by 2 and by 1 for every line end inserted.

#include "ControlValues.h"
#include "RunState.h"
#include "TagAnchors.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace linfuse {

class CString;
class ResultWriter;
class TagScan;

class FusedTags {
public:
    // None when no tag is checked or when the tags need a pass each: a tag
    // with a CR or LF could match across a line end another tag inserted.
    // letters: the text is UTF-8 (KeepLetters), and so are the tags.
    // names: a tag matches only where no name runs into it (TagWords).
    static std::optional<FusedTags> For(const std::vector<TagItem>& items, bool letters = false, bool names = false);

    // The whole tag pass on the text the line pass left in result.
    // prepared: a scanner of these tags that has scanned nothing yet, for
    // the many short texts of one run, copied instead of set up again.
    void Run(CString& source, CString& result, RunState& run, const TagScan* prepared = nullptr) const;

    struct Tag {
        std::string bytes;     // in the code page, or UTF-8
        std::size_t anchorAt;  // the byte the scan looks for: the tag's rarest in mail
        char32_t first;        // the first character (UTF-8)
    };
    const std::vector<Tag>& Tags() const { return tags_; }
    bool Letters() const { return letters_; }
    bool Names() const { return names_; }
    // Each tag decides on its own front (TagWavefront): the anchors are too
    // many for the anchor scan, or a line end one tag inserts could split a
    // later tag's match.
    bool Wavefront() const { return wavefront_; }

private:
    std::vector<Tag> tags_;  // the checked tags in list order
    bool letters_ = false;
    bool names_ = false;
    bool wavefront_ = false;
};

// The scan itself, for text that may come in pieces. Positions are 0-based
// offsets into the whole text of the pass.
class TagScanner {
public:
    // The size estimate and the output line count grow in run.
    TagScanner(const FusedTags& tags, RunState& run);

    // text: the pass's text from offset from on, up to what has arrived;
    // last: nothing more comes. Decides what the text allows and appends
    // the decided output to out. Returns the offset before which the text is
    // not needed any more.
    std::size_t Advance(std::string_view text, std::size_t from, bool last, ResultWriter& out);

    std::size_t Insertions() const { return insertions_; }

    // Back to a scan of nothing yet, for the next of many short texts: the
    // tables stay as they are.
    void Restart();

    static constexpr std::size_t MaxAnchors = 8;  // distinct bytes the scan compares with

private:
    static constexpr std::size_t NoByte = 256;  // an anchor at the very start

    struct Match {
        std::size_t at;
        std::size_t tag;
        std::size_t size;  // the tag's length
        bool operator<(const Match& o) const { return at != o.at ? at < o.at : tag < o.tag; }
    };

    struct Candidate;
    void SeekBytes(std::size_t end);
    void Found(const std::uint16_t* hits, std::size_t count, std::size_t base);
    bool Equal(const char* p, std::size_t room, const Candidate& candidate) const;
    void Settle(std::size_t end);
    void Decide(const Match& m);
    void Insert(const Match& m);
    void CopyUpTo(std::size_t end);
    char At(std::size_t offset) const { return text_[offset - from_]; }

    bool RoomBefore(const Match& m) const;

    const std::vector<FusedTags::Tag>& tags_;
    const bool letters_;
    const bool names_;
    // Bytes before an undecided match that deciding it reads: the character
    // two back, or with letters the whole character before it.
    const std::size_t lookBack_;
    RunState& run_;
    std::array<std::uint8_t, 256> slot_{};  // per byte: 1 + its index in anchors_, 0 for none
    std::vector<unsigned char> anchors_;
    AnchorPairs pairs_;
    AnchorSearch search_;
    // A tag that may match at an anchor, with its first 16 bytes and which of them it fills.
    struct Candidate {
        std::uint64_t bytes[2] = {0, 0};
        std::uint64_t mask[2] = {0, 0};
        std::uint32_t tag = 0;
        std::uint32_t anchorAt = 0;
        std::uint32_t size = 0;
        bool wide = false;  // at most 16 bytes
    };
    static Candidate CandidateOf(const FusedTags::Tag& tag, std::size_t t);
    std::vector<Candidate> candidates_;
    // Per anchor and byte before it: the range of candidates_ that can match there.
    std::vector<std::array<std::pair<std::uint32_t, std::uint32_t>, NoByte + 1>> lists_;
    std::size_t longestReach_ = 0;          // the largest anchorAt: how far before its anchor a match starts
    std::size_t longestTail_ = 0;           // how far after its anchor a match ends, at most
    std::vector<std::size_t> nextAllowed_;  // per tag: where its next match may start
    std::vector<Match> pending_;            // found, sorted; those from settled_ to pendingEnd_ not yet decided
    std::size_t pendingEnd_ = 0;
    std::size_t settled_ = 0;
    std::size_t scanned_ = 0;  // anchors are sought from here on
    std::size_t copied_ = 0;   // the output has the text up to here
    bool inserted_ = false;    // the last line end inserted, and by which tag
    std::size_t insertedAt_ = 0;
    std::size_t insertedBy_ = 0;
    std::size_t insertions_ = 0;
    // The current call's text and output.
    std::string_view text_;
    std::size_t from_ = 0;
    ResultWriter* out_ = nullptr;
};

}  // namespace linfuse
