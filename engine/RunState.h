#pragma once
// What the passes of one run share: the size estimate, the two line counts
// and the line pass's own state. A run starts them afresh; nothing of them
// carries into the next run.

#include "ConversionEngine.h"

#include <cstdint>
#include <vector>

namespace linfuse {

class CString;

struct LineState {
    std::int32_t InputColumn = 0;   // of the current input line; trimmed characters count too
    std::int32_t OutputColumn = 0;  // since the last line end this pass output
    bool LineStart = true;          // nothing of the current input line output yet
    bool EmptyLine = true;          // no printable, space or tab of it output or collapsed
    bool SpaceFlag = false;         // the last thing output was a space or a pad space
    // With JoinHyphens: a line end was noted since the last character
    // output, and a blank line next takes the note back. Kept here, so that
    // a line that begins the next piece of a stream can still do that.
    bool HyphenPending = false;
};

// A line end the line pass deleted right after a hyphen (JoinHyphens): where
// the result's text stood then, and whether a pad space came in its place.
struct HyphenEnd {
    std::int32_t At = 0;  // bytes
    bool Padded = false;
};

struct RunState {
    // The capacity the buffers are asked for: the input's length, plus two
    // for every line end the tag and rewrap passes insert.
    std::int32_t SizeEstimate = 0;
    std::int32_t LinesIn = 1;
    std::int32_t LinesOut = 1;
    // Without KeepLetters: the bytes the line pass read that stand for
    // letters (from 0x80 up, less the five control characters), all dropped;
    // counted only when CountDropped (the text's letters may be counted
    // before it became bytes).
    bool CountDropped = true;
    std::int64_t DroppedLetters = 0;
    LineState Line;
    std::vector<HyphenEnd> HyphenEnds;  // in the order of the text
};

// Asks buffer for the size estimate as its capacity. A buffer that holds more
// text than that keeps its capacity: a request never cuts text.
void RequestCapacity(CString& buffer, std::int32_t sizeEstimate);

// Before every pass after the line pass: the source buffer takes the result
// buffer's text and the result buffer starts empty. The literal form copies
// the text through Value; the fast form trades the two buffers' contents.
void HandOver(CString& source, CString& result, std::int32_t sizeEstimate, PassForm form);

}  // namespace linfuse
