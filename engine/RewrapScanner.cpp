#include "RewrapScanner.h"

#include "Numbers.h"
#include "ResultWriter.h"
#include "TargetPragmas.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LINFUSE_REWRAP_X86 1
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace linfuse {
namespace {

// One call's text and where its output goes.
struct Call {
    const char* text;
    std::int64_t from;       // the 0-based offset of text
    std::int64_t available;  // the last position that has arrived
    bool last;
    std::int32_t zone;
    ResultWriter& out;
    RunState& run;
    std::size_t& insertions;
};

void AppendPiece(const Call& call, std::int32_t from, std::int32_t count) {
    if (count > 0) call.out.Put({call.text + (from - 1 - call.from), static_cast<std::size_t>(count)});
}

// A break through the writer's checked appends, for where the loop's own
// cannot go on: the room or the 32-bit counts are running out.
void BreakAfterChecked(const Call& call, const char* piece, std::size_t size) {
    call.out.Put({piece, size});
    call.run.SizeEstimate = CheckedAdd(call.run.SizeEstimate, 2);
    call.out.Put("\r\n");
    call.run.LinesOut = CheckedAdd(call.run.LinesOut, 1);
    ++call.insertions;
}

// The writer's cursor and the counts the breaks change, in locals while the
// loop runs: the bytes written may alias the writer and the run, so that
// otherwise each break would store them and load them again. Put back
// before anything else appends or the loop returns; a failure in between
// ends the run, which then has no result or counts to keep.
struct BreakOutput {
    explicit BreakOutput(const Call& of) : call(of), ahead(of.out.WritesAhead()) { Load(); }
    void Load() {
        cursor = call.out.Room(0);
        reach = call.out.Reach(cursor);
        size = call.run.SizeEstimate;
        lines = call.run.LinesOut;
        insertions = call.insertions;
    }
    void Store() const {
        call.out.MoveTo(cursor);
        call.run.SizeEstimate = size;
        call.run.LinesOut = lines;
        call.insertions = insertions;
    }

    const Call& call;
    const bool ahead;  // the room is a whole text's, not in the cache yet
    char* cursor = nullptr;
    char* reach = nullptr;  // the room, and the 32-bit length, end here
    std::int32_t size = 0, lines = 0;
    std::size_t insertions = 0;
};

// What the searches look at themselves before they hand a long stretch to
// memchr: a line's end or the blank after a word is seldom further.
constexpr std::size_t NearBytes = 128;
// What the search for a short line's end looks at in one step.
constexpr int BlockSize = 64;

// The 0-based offset of the first c in the count bytes from at, count for none.
std::size_t FirstBeyond(const char* at, std::size_t count, char c) {
    const void* hit = std::memchr(at, c, count);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - at) : count;
}

// The position (1-based) of the last blank of the count bytes from at, 0 for none.
std::int32_t LastBlankBefore(const char* at, std::size_t count) {
    const std::size_t found = std::string_view(at, count).rfind(' ');
    return found == std::string_view::npos ? 0 : static_cast<std::int32_t>(found + 1);
}

// Each form of the searches in a namespace of its own, with the loop that
// uses them compiled for its instruction set; the processor's are checked
// before one runs (LineKernel.cpp).

namespace sse2 {

// The bits of the BlockSize bytes from at that are c.
inline std::uint64_t BlockMatches(const char* at, char c) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(c);
    std::uint64_t hits = 0;
    for (int i = 0; i < BlockSize; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
        hits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted)))) << i;
    }
    return hits;
#else
    std::uint64_t hits = 0;
    for (int i = 0; i < BlockSize; ++i) hits |= static_cast<std::uint64_t>(at[i] == c) << i;
    return hits;
#endif
}

inline std::size_t FirstOf(const char* at, std::size_t count, char c) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(c);
    for (; i + 16 <= count && i < NearBytes; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
        const auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted)));
        if (hits != 0) return i + static_cast<std::size_t>(std::countr_zero(hits));
    }
#endif
    return i + FirstBeyond(at + i, count - i, c);
}

inline void CopyBytes(char* to, const char* from, std::size_t count) { std::memcpy(to, from, count); }

// The last blank is usually a few characters from the window's end:
// sixteen bytes at a time from there.
inline std::int32_t LastBlankIn(const char* at, std::size_t count) {
#if defined(__SSE2__)
    for (; count >= 16; count -= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + count - 16));
        const auto blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))));
        if (blanks != 0)
            return static_cast<std::int32_t>(count - 16 + static_cast<std::size_t>(std::bit_width(blanks)));
    }
#endif
    return LastBlankBefore(at, count);
}

#include "RewrapLines.inl"

}  // namespace sse2

#if defined(LINFUSE_REWRAP_X86)
LINFUSE_TARGET_BEGIN("avx2,popcnt,bmi,bmi2")
namespace avx2 {

inline std::uint64_t BlockMatches(const char* at, char c) {
    const __m256i wanted = _mm256_set1_epi8(c);
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
    return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted))) |
           static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted))))
               << 32;
}

inline std::size_t FirstOf(const char* at, std::size_t count, char c) {
    std::size_t i = 0;
    const __m256i wanted = _mm256_set1_epi8(c);
    for (; i + 32 <= count && i < NearBytes; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + i));
        const auto hits = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, wanted)));
        if (hits != 0) return i + static_cast<std::size_t>(std::countr_zero(hits));
    }
    return i + FirstBeyond(at + i, count - i, c);
}

inline void CopyBytes(char* to, const char* from, std::size_t count) { std::memcpy(to, from, count); }

inline std::int32_t LastBlankIn(const char* at, std::size_t count) {
    const __m256i blank = _mm256_set1_epi8(' ');
    for (; count >= 32; count -= 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + count - 32));
        const auto blanks = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, blank)));
        if (blanks != 0)
            return static_cast<std::int32_t>(count - 32 + static_cast<std::size_t>(std::bit_width(blanks)));
    }
    return LastBlankBefore(at, count);
}

#include "RewrapLines.inl"

}  // namespace avx2
LINFUSE_TARGET_END

// Masked loads read only the bytes the mask asks for, so a stretch's last
// block needs no other form.
LINFUSE_TARGET_BEGIN("avx512f,avx512bw,popcnt,bmi,bmi2,lzcnt")
namespace avx512 {

inline std::uint64_t Matches(const char* at, std::size_t count, char c) {
    const __mmask64 valid = _bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(std::min<std::size_t>(count, 64)));
    return _mm512_mask_cmpeq_epi8_mask(valid, _mm512_maskz_loadu_epi8(valid, at), _mm512_set1_epi8(c));
}

inline std::uint64_t BlockMatches(const char* at, char c) {
    return _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(at), _mm512_set1_epi8(c));
}

inline std::size_t FirstOf(const char* at, std::size_t count, char c) {
    for (std::size_t i = 0; i < count; i += 64) {
        if (i == NearBytes) return i + FirstBeyond(at + i, count - i, c);
        if (const std::uint64_t hits = Matches(at + i, count - i, c))
            return i + static_cast<std::size_t>(std::countr_zero(hits));
    }
    return count;
}

// A line's piece is a block or a few: no call for it, and its last block
// written over the one before rather than through a mask.
inline void CopyBytes(char* to, const char* from, std::size_t count) {
    if (count < 64) {
        const __mmask64 valid = _bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(count));
        return _mm512_mask_storeu_epi8(to, valid, _mm512_maskz_loadu_epi8(valid, from));
    }
    if (count > 4 * 64) return static_cast<void>(std::memcpy(to, from, count));
    for (std::size_t i = 0; i + 64 < count; i += 64) _mm512_storeu_si512(to + i, _mm512_loadu_si512(from + i));
    _mm512_storeu_si512(to + count - 64, _mm512_loadu_si512(from + count - 64));
}

inline std::int32_t LastBlankIn(const char* at, std::size_t count) {
    for (; count >= 64; count -= 64)
        if (const std::uint64_t blanks = Matches(at + count - 64, 64, ' '))
            return static_cast<std::int32_t>(count - static_cast<std::size_t>(std::countl_zero(blanks)));
    const std::uint64_t blanks = Matches(at, count, ' ');
    return blanks != 0 ? 64 - std::countl_zero(blanks) : 0;
}

#include "RewrapLines.inl"

}  // namespace avx512
LINFUSE_TARGET_END
#endif

}  // namespace

std::size_t RewrapScanner::Advance(std::string_view text, std::size_t from, bool last, ResultWriter& out) {
    const Call call{text.data(),
                    static_cast<std::int64_t>(from),
                    static_cast<std::int64_t>(from + text.size()),
                    last,
                    zone_,
                    out,
                    run_,
                    insertions_};
    bool waiting = true;
    if (!done_) switch (kernel_) {
#if defined(LINFUSE_REWRAP_X86)
            case LineKernel::Avx512: waiting = avx512::Lines(walk_, call); break;
            case LineKernel::Avx2: waiting = avx2::Lines(walk_, call); break;
#endif
            default: waiting = sse2::Lines(walk_, call); break;
        }
    if (!waiting) {
        // The rest of the text as it stands.
        const auto length = static_cast<std::int32_t>(call.available);
        AppendPiece(call, walk_.copyStart, length - walk_.copyStart + 1);
        walk_.copyStart = length + 1;
        done_ = true;
    }
    return static_cast<std::size_t>(walk_.copyStart - 1);
}

}  // namespace linfuse
