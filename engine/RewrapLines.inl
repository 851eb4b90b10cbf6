// The rewrap scanner's loop, included once for each form of the searches
// (RewrapScanner.cpp): BlockMatches, FirstOf, LastBlankIn and CopyBytes come
// before it.

// The piece up to the break (it ends with the blank), then the line end,
// copied together into the writer's room where nothing can overflow in
// between (as two appends otherwise). The room a whole text's writer has
// not touched yet is asked for ahead, a few lines on.
inline void BreakAfter(BreakOutput& out, std::int32_t from, std::int32_t count) {
    const Call& call = out.call;
    const char* const piece = call.text + (from - 1 - call.from);
    const auto size = static_cast<std::size_t>(count);
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    if (out.size <= most - 2 && out.lines < most && size + 2 <= static_cast<std::size_t>(out.reach - out.cursor)) {
        char* const to = out.cursor;
        CopyBytes(to, piece, size);
        std::memcpy(to + size, "\r\n", 2);
        out.cursor = to + size + 2;
        if (out.ahead) {
            __builtin_prefetch(to + 1024, 1);
            __builtin_prefetch(to + 1024 + 64, 1);
        }
        out.size += 2;
        ++out.lines;
        ++out.insertions;
    } else {
        out.Store();
        BreakAfterChecked(call, piece, size);
        out.Load();
    }
}

// A stretch as it stands, through the writer.
inline void CopyOut(BreakOutput& out, std::int32_t from, std::int32_t count) {
    out.Store();
    AppendPiece(out.call, from, count);
    out.Load();
}

// Most lines end within the zone: nothing to break in them, and their text
// goes out with the next piece. They are passed over a block at a time, the
// line ends taken from the block's bits in turn; the line where that cannot
// settle the step (a long one, one that would send text out, one near the
// end of what has arrived) is where it stops. Returns that line's start.
inline std::int32_t SkipShortLines(const Call& call, std::int32_t lineStart, std::int32_t copyStart) {
    const std::int32_t zone = call.zone;
    const std::int64_t available = call.available;
    for (std::int64_t block = lineStart; available - lineStart > zone && block + BlockSize - 1 <= available;
         block += BlockSize) {
        std::uint64_t crs = BlockMatches(call.text + (block - 1 - call.from), '\r');
        // Lines that begin and end in the block are shorter than it; with
        // a zone no shorter and no CR right after another, the block's
        // first and last CR settle them all at once, away from the end.
        if (crs != 0 && zone >= BlockSize - 2 && (crs & (crs << 1)) == 0 && available - block - BlockSize - 1 > zone) {
            const std::int64_t first = block + std::countr_zero(crs);
            const std::int64_t last = block + BlockSize - 1 - std::countl_zero(crs);
            if (first >= lineStart && first - lineStart <= zone && last - copyStart < RewrapScanner::Step) {
                lineStart = CheckedAdd(static_cast<std::int32_t>(last), 2);  // past the CR LF
                continue;
            }
        }
        for (; crs != 0; crs &= crs - 1) {
            const std::int64_t end = block + std::countr_zero(crs);
            if (end < lineStart) continue;  // a CR right after a line's CR
            if (end - lineStart > zone || end - copyStart >= RewrapScanner::Step) return lineStart;
            lineStart = CheckedAdd(static_cast<std::int32_t>(end), 2);  // past the CR LF
            if (available - lineStart <= zone) return lineStart;
        }
        // No line end in the zone after the line's start: a long line.
        if (block + BlockSize - 1 - lineStart >= zone) break;
    }
    return lineStart;
}

// The loop over lines, which goes on while more than the zone follows a
// line's start, and within each line the breaking, which goes on while more
// than the zone follows the piece's start. The state is kept in locals while
// it runs (the output's bytes could alias it, which the compiler would then
// reload after every append) and put back when it waits or ends. True when
// the text so far cannot settle the next step.
inline bool Lines(RewrapScanner::Walk& walk, const Call& call) {
    const std::int32_t zone = call.zone;
    const std::int64_t available = call.available, from = call.from;
    const char* const text = call.text;
    const auto length = static_cast<std::int32_t>(available);
    RewrapScanner::Walk w = walk;
    BreakOutput out(call);
    bool waiting = false;
    for (;;) {
        if (!w.inLine && !w.firstLine) w.lineStart = SkipShortLines(call, w.lineStart, w.copyStart);
        if (!w.inLine) {
            if (!w.firstLine) {
                if (call.last) {
                    if (CheckedSub(length, w.lineStart) <= zone) break;
                } else if (available - w.lineStart <= zone) {
                    waiting = true;
                    break;
                }
            }
            w.firstLine = false;
            w.inLine = true;
            w.start = w.lineStart;
            w.endKnown = false;
            w.crSought = w.blankSought = w.lineStart;
        }
        if (!w.endKnown) {
            // The first CR from the line's start, or the end of the text.
            if (w.crSought <= available) {
                const auto count = static_cast<std::size_t>(available - w.crSought + 1);
                const std::size_t cr = FirstOf(text + (w.crSought - 1 - from), count, '\r');
                if (cr != count) {
                    w.end = static_cast<std::int32_t>(w.crSought + static_cast<std::int64_t>(cr));
                    w.closed = w.endKnown = true;
                } else {
                    w.crSought = available + 1;
                }
            }
            if (!w.endKnown && call.last) {
                w.end = CheckedSub(length, 1);
                w.closed = false;
                w.endKnown = true;
            }
        }
        for (;;) {
            if (w.endKnown) {
                if (CheckedSub(w.end, w.start) <= zone) break;
            } else if (available - 1 - w.start <= zone) {
                waiting = true;
                break;
            }
            // A window found without a blank may have gone out since.
            std::int32_t k =
                w.windowClear == w.start ? 0 : LastBlankIn(text + (w.start - 1 - from), static_cast<std::size_t>(zone));
            if (k == 0) {
                // No blank in the window: the first blank after it, if any.
                w.windowClear = w.start;
                const std::int64_t lastOne = w.endKnown ? w.end - 1 : available - 2;
                const std::int64_t seekFrom = std::max<std::int64_t>(w.blankSought, w.start);
                std::int64_t blank = 0;  // its position, 0 for none
                if (seekFrom <= lastOne) {
                    const auto count = static_cast<std::size_t>(lastOne - seekFrom + 1);
                    const std::size_t at = FirstOf(text + (seekFrom - 1 - from), count, ' ');
                    if (at != count) blank = seekFrom + static_cast<std::int64_t>(at);
                }
                if (blank == 0 && !w.endKnown) {
                    w.blankSought = std::max<std::int64_t>(seekFrom, lastOne + 1);
                    // What was passed over goes out as it stands, now that there is much of it.
                    if (w.blankSought - w.copyStart >= RewrapScanner::Step) {
                        CopyOut(out, w.copyStart, static_cast<std::int32_t>(w.blankSought - w.copyStart));
                        w.copyStart = static_cast<std::int32_t>(w.blankSought);
                    }
                    waiting = true;
                    break;
                }
                k = blank != 0 ? static_cast<std::int32_t>(blank - w.start + 1) : 0;
                // A blank right before the CR would only gain an empty line.
                if (k == 0 || (w.closed && CheckedAdd(w.start, k) == w.end)) break;
            }
            const std::int32_t breakAt = CheckedAdd(w.start, k);
            BreakAfter(out, w.copyStart, breakAt - w.copyStart);
            w.copyStart = breakAt;
            w.start = CheckedAdd(breakAt, 1);
            w.blankSought = w.start;
        }
        if (waiting) break;
        // The text up to the line's CR goes out with the next piece, the
        // same bytes in the same order whenever they go; once there is much
        // of it, now, so that the text before it is not kept.
        if (w.end - w.copyStart >= RewrapScanner::Step) {
            CopyOut(out, w.copyStart, w.end - w.copyStart);
            w.copyStart = w.end;
        }
        w.lineStart = CheckedAdd(w.end, 2);  // past the CR LF
        w.inLine = false;
    }
    out.Store();
    walk = w;
    return waiting;
}
