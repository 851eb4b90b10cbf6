#include "RewrapScanner.h"

#include "Numbers.h"
#include "ResultWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace linfuse {
namespace {

// The position (1-based) of the last blank of window, 0 for none. The last
// blank is usually a few characters from the window's end: sixteen bytes at
// a time from there.
std::int32_t LastBlankIn(std::string_view window) {
    std::size_t n = window.size();
#if defined(__SSE2__)
    for (; n >= 16; n -= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window.data() + n - 16));
        const unsigned blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))));
        if (blanks != 0) return static_cast<std::int32_t>(n - 16 + static_cast<std::size_t>(std::bit_width(blanks)));
    }
#endif
    const std::size_t at = window.substr(0, n).rfind(' ');
    return at == std::string_view::npos ? 0 : static_cast<std::int32_t>(at + 1);
}

}  // namespace

std::size_t RewrapScanner::Advance(std::string_view text, std::size_t from, bool last, ResultWriter& out) {
    text_ = text;
    from_ = static_cast<std::int64_t>(from);
    available_ = from_ + static_cast<std::int64_t>(text.size());
    last_ = last;
    out_ = &out;
    if (!done_ && Lines() == Outcome::Done) {
        // The rest of the text as it stands.
        const auto length = static_cast<std::int32_t>(available_);
        if (copyStart_ <= length) AppendPiece(copyStart_, length - copyStart_ + 1);
        copyStart_ = length + 1;
        done_ = true;
    }
    return static_cast<std::size_t>(copyStart_ - 1);
}

// The loop over lines, which goes on while more than the zone follows a
// line's start, and within each line the breaking, which goes on while more
// than the zone follows the piece's start. The state is kept in locals while
// it runs (the output's bytes could alias the members, which the compiler
// would then reload after every append) and put back when it waits or ends.
RewrapScanner::Outcome RewrapScanner::Lines() {
    const std::int32_t zone = zone_;
    const std::int64_t available = available_, from = from_;
    const char* const text = text_.data();
    const auto length = static_cast<std::int32_t>(available);
    std::int32_t lineStart = lineStart_, copyStart = copyStart_, start = start_, end = end_;
    bool firstLine = firstLine_, inLine = inLine_, endKnown = endKnown_, closed = closed_;
    std::int64_t crSought = crSought_, blankSought = blankSought_, windowClear = windowClear_;
    Outcome outcome = Outcome::Done;
    for (;;) {
        if (!inLine) {
            if (!firstLine) {
                if (last_) {
                    if (CheckedSub(length, lineStart) <= zone) break;
                } else if (available - lineStart <= zone) {
                    outcome = Outcome::Waiting;
                    break;
                }
            }
            firstLine = false;
            inLine = true;
            start = lineStart;
            endKnown = false;
            crSought = blankSought = lineStart;
        }
        if (!endKnown) {
            // The first CR from the line's start, or the end of the text.
            if (crSought <= available) {
                const char* seek = text + (crSought - 1 - from);
                if (const void* cr = std::memchr(seek, '\r', static_cast<std::size_t>(available - crSought + 1))) {
                    end = static_cast<std::int32_t>(crSought + (static_cast<const char*>(cr) - seek));
                    closed = endKnown = true;
                }
                if (!endKnown) crSought = available + 1;
            }
            if (!endKnown && last_) {
                end = CheckedSub(length, 1);
                closed = false;
                endKnown = true;
            }
        }
        bool waiting = false;
        for (;;) {
            if (endKnown) {
                if (CheckedSub(end, start) <= zone) break;
            } else if (available - 1 - start <= zone) {
                waiting = true;
                break;
            }
            // A window found without a blank may have gone out since.
            std::int32_t k =
                windowClear == start ? 0 : LastBlankIn({text + (start - 1 - from), static_cast<std::size_t>(zone)});
            if (k == 0) {
                // No blank in the window: the first blank after it, if any.
                windowClear = start;
                const std::int64_t lastOne = endKnown ? end - 1 : available - 2;
                const std::int64_t seekFrom = std::max<std::int64_t>(blankSought, start);
                const char* blank = nullptr;
                if (seekFrom <= lastOne)
                    blank = static_cast<const char*>(std::memchr(text + (seekFrom - 1 - from), ' ',
                                                                 static_cast<std::size_t>(lastOne - seekFrom + 1)));
                if (!blank && !endKnown) {
                    blankSought = std::max<std::int64_t>(seekFrom, lastOne + 1);
                    // What was passed over goes out as it stands, now that there is much of it.
                    if (blankSought - copyStart >= Step) {
                        AppendPiece(copyStart, static_cast<std::int32_t>(blankSought - copyStart));
                        copyStart = static_cast<std::int32_t>(blankSought);
                    }
                    waiting = true;
                    break;
                }
                k = blank ? static_cast<std::int32_t>(seekFrom + (blank - (text + (seekFrom - 1 - from))) - start + 1)
                          : 0;
                // A blank right before the CR would only gain an empty line.
                if (k == 0 || (closed && CheckedAdd(start, k) == end)) break;
            }
            const std::int32_t breakAt = CheckedAdd(start, k);
            BreakAfter(copyStart, breakAt - copyStart);
            copyStart = breakAt;
            start = CheckedAdd(breakAt, 1);
            blankSought = start;
        }
        if (waiting) {
            outcome = Outcome::Waiting;
            break;
        }
        // The text up to the line's CR goes out with the next piece, the
        // same bytes in the same order whenever they go; once there is much
        // of it, now, so that the text before it is not kept.
        if (end - copyStart >= Step) {
            AppendPiece(copyStart, end - copyStart);
            copyStart = end;
        }
        lineStart = CheckedAdd(end, 2);  // past the CR LF
        inLine = false;
    }
    lineStart_ = lineStart, copyStart_ = copyStart, start_ = start, end_ = end;
    firstLine_ = firstLine, inLine_ = inLine, endKnown_ = endKnown, closed_ = closed;
    crSought_ = crSought, blankSought_ = blankSought, windowClear_ = windowClear;
    return outcome;
}

void RewrapScanner::AppendPiece(std::int32_t from, std::int32_t count) {
    if (count > 0) out_->Put(text_.substr(static_cast<std::size_t>(from - 1 - from_), static_cast<std::size_t>(count)));
}

// The piece up to the break (it ends with the blank), then the line end;
// appended together where nothing can overflow in between.
void RewrapScanner::BreakAfter(std::int32_t from, std::int32_t count) {
    const std::string_view piece =
        text_.substr(static_cast<std::size_t>(from - 1 - from_), static_cast<std::size_t>(count));
    if (run_.SizeEstimate <= std::numeric_limits<std::int32_t>::max() - 2 && out_->PutWithLineEnd(piece)) {
        run_.SizeEstimate += 2;
    } else {
        out_->Put(piece);
        run_.SizeEstimate = CheckedAdd(run_.SizeEstimate, 2);
        out_->Put("\r\n");
    }
    run_.LinesOut = CheckedAdd(run_.LinesOut, 1);
    ++insertions_;
}

}  // namespace linfuse
