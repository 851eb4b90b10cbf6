#pragma once
// Tidy line ends, the last step of a run when TidyEnds is set: every line
// loses the blanks (spaces and tabs) at its end, and the text ends with
// exactly one line end. The run of blanks and line ends after the text's
// last other character becomes one CR LF; a text that holds nothing else
// becomes empty. Empty lines between lines of text stay. The output line
// count becomes 1 plus the line ends written.

#include "ConversionEngine.h"
#include "RunState.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace linfuse {

class ResultWriter;

// Works on the text the passes before it left in result, and leaves its own
// result there.
void TidyPass(CString& source, CString& result, RunState& run, PassForm form);

// The fast form, for text that may come in pieces. Holds back only what it
// cannot decide yet: the line ends and the blanks after the last other
// character, as a count and the blanks themselves, and a CR whose LF has
// not arrived.
class TidyScanner {
public:
    explicit TidyScanner(RunState& run) : run_(run) {}

    // text: the text from offset from on, up to what has arrived; last:
    // nothing more comes. Appends what is decided to out and returns the
    // offset before which the text is not needed any more.
    std::size_t Advance(std::string_view text, std::size_t from, bool last, ResultWriter& out);

private:
    void PutHeld(ResultWriter& out);

    RunState& run_;
    std::size_t scanned_ = 0;    // offset of the whole text up to which it is read
    std::int64_t heldEnds_ = 0;  // line ends after the last other character
    std::string heldBlanks_;     // blanks after those, on the line not yet ended
    bool anyText_ = false;       // a character other than a blank or line end was written
};

}  // namespace linfuse
