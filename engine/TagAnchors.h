#pragma once
// Where the one-scan tag pass stops: the bytes of the text that are a tag's
// anchor byte right after a byte its tag has before the anchor. Most anchor
// bytes in mail (a colon, a capital) follow a byte no tag has there, so the
// pair leaves few stops. The search looks at 64 bytes at a time in the
// widest form the line pass's kernel choice allows, so that LINFUSE_KERNEL
// forces the narrower forms here too.

#include "LineKernel.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace linfuse {

// The pairs to stop at. The wide forms classify each byte by two tables of
// its low and high four bits, as anchor and as byte before; a byte is a
// stop where some class holds both. A class holds one pair, or once pairs
// outnumber the classes, one anchor after any of its bytes: at most more
// stops, never fewer. The SSE2 form, without byte shuffles, stops at every
// anchor byte.
class AnchorPairs {
public:
    static constexpr std::size_t Classes = 8;  // one per bit of a byte; anchors are at most this many

    struct Pair {
        unsigned char anchor;
        std::optional<unsigned char> before;  // none: the tag starts with its anchor
    };
    AnchorPairs() = default;
    explicit AnchorPairs(const std::vector<Pair>& pairs);

    std::size_t Anchors() const { return anchors_; }
    unsigned char Anchor(std::size_t a) const { return anchor_[a]; }
    // Per table, the classes of each value of the low, then of the high four bits.
    const std::array<std::uint8_t, 32>& AsAnchor() const { return asAnchor_; }
    const std::array<std::uint8_t, 32>& AsBefore() const { return asBefore_; }

    // Whether the wide forms stop at a byte after the byte before.
    bool Stops(unsigned char before, unsigned char byte) const;

private:
    void Classify(std::size_t cls, unsigned char anchor, const std::bitset<256>& before);

    std::size_t anchors_ = 0;
    std::array<unsigned char, Classes> anchor_{};
    std::array<std::uint8_t, 32> asAnchor_{};
    std::array<std::uint8_t, 32> asBefore_{};
};

// The stops in the blocks from begin on, as offsets from begin in order.
// The byte before begin is read: the caller has it. hits has room for every
// byte of the blocks. Returns how many stops.
using AnchorSearch = std::size_t (*)(const AnchorPairs& pairs, const char* begin, std::size_t blocks,
                                     std::uint16_t* hits);

// The form for a kernel of the line pass (Widest: the run's choice).
AnchorSearch AnchorSearchFor(LineKernel kernel = LineKernel::Widest);

}  // namespace linfuse
