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

private:
    enum class Outcome { Done, Waiting };

    Outcome Lines();
    void AppendPiece(std::int32_t from, std::int32_t count);
    void BreakAfter(std::int32_t from, std::int32_t count);
    char At(std::int64_t position) const { return text_[static_cast<std::size_t>(position - 1 - from_)]; }

    const std::int32_t zone_;
    RunState& run_;
    // Positions are 1-based, as the pass's steps count them.
    std::int32_t lineStart_ = 1;
    std::int32_t copyStart_ = 1;
    bool firstLine_ = true;  // the loop over lines runs once whatever the length
    bool inLine_ = false;
    std::int32_t start_ = 0;  // the current piece of the line
    bool endKnown_ = false;
    std::int32_t end_ = 0;  // the line's CR, or L - 1 for a last line no CR closes
    bool closed_ = false;
    std::int64_t crSought_ = 0;     // no CR from the line start up to here
    std::int64_t blankSought_ = 0;  // no blank from the piece's start up to here
    std::int64_t windowClear_ = 0;  // the piece start whose window holds no blank, once looked at
    bool done_ = false;
    std::size_t insertions_ = 0;
    // The current call's text.
    std::string_view text_;
    std::int64_t from_ = 0;
    std::int64_t available_ = 0;  // the last position that has arrived
    bool last_ = false;
    ResultWriter* out_ = nullptr;
};

}  // namespace linfuse
