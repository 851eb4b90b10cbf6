#pragma once
// The fast form of the rewrap pass, for text that may come in pieces.
//
// The steps are the pass's own, line by line; a step waits for more text
// only where the text so far cannot settle it. A line whose CR has not come
// yet is still broken where the answer is the same whether the CR or the
// end of the text comes next: it is long enough when more than the zone
// follows the piece's start even if the text ended right here, its window
// is then all there, and a first blank after the window counts when two
// more characters follow it (a CR there, or the end of the text, would
// change nothing for it). While that blank is sought, the text passed over
// goes out: the break comes after it, so a line without blanks is not held.

#include "LineKernel.h"
#include "RunState.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace linfuse {

class ResultWriter;

class RewrapScanner {
public:
    // zone at least 1; the size estimate and the output line count grow in run.
    RewrapScanner(std::int32_t zone, RunState& run) : zone_(zone), run_(run) {}

    // text: the pass's text from 0-based offset from on, up to what has
    // arrived; last: nothing more comes. Appends the decided output to out
    // and returns the offset before which the text is not needed any more.
    std::size_t Advance(std::string_view text, std::size_t from, bool last, ResultWriter& out);

    std::size_t Insertions() const { return insertions_; }

    // A line's text goes out in steps of this much, whatever its length.
    static constexpr std::int32_t Step = 1 << 14;

    // Where the breaking stands between calls. Positions are 1-based, as
    // the pass's steps count them.
    struct Walk {
        std::int32_t lineStart = 1;
        std::int32_t copyStart = 1;
        bool firstLine = true;  // the loop over lines runs once whatever the length
        bool inLine = false;
        std::int32_t start = 0;  // the current piece of the line
        bool endKnown = false;
        std::int32_t end = 0;  // the line's CR, or L - 1 for a last line no CR closes
        bool closed = false;
        std::int64_t crSought = 0;     // no CR from the line start up to here
        std::int64_t blankSought = 0;  // no blank from the piece's start up to here
        std::int64_t windowClear = 0;  // the piece start whose window holds no blank, once looked at
    };

private:
    const std::int32_t zone_;
    RunState& run_;
    // The form of the searches for line ends and blanks: the line pass's.
    const LineKernel kernel_ = ChosenLineKernel();
    Walk walk_;
    bool done_ = false;
    std::size_t insertions_ = 0;
};

}  // namespace linfuse
