#pragma once
// A conversion run in pieces: the three passes as one pipeline, each taking
// what the one before it has given so far, so that no text is held whole.
// The passes' steps are the fast forms' own (the line pass's blocks, the
// tag scan, the rewrap scanner); only the order of the work differs.

#include "ConversionEngine.h"
#include "ConversionOptions.h"
#include "FusedTagPass.h"
#include "RunState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linfuse {

class Dictionary;

// Whether a run of these options on length characters can fail after its
// options are read. The bounds are generous: every input character giving
// the most output the line pass can make of one, a line end inserted before
// every character of the tag pass's text, a break after every blank; and
// with the quote levels kept, a prefix of the whole input on every line.
bool RunCanFail(const ConversionOptions& options, std::int64_t length);

// A first pass over an input that is too long for the bound above: it
// counts the bytes that can make the run's counters grow faster than its
// text (line ends, tabs, blanks, the first bytes of the checked tags, and
// for the quote levels kept, the quote characters of the fullest line,
// whose prefix every output line may get), at memory speed, so that
// whether the run can fail is told from what the text holds. The bytes are the input's as the front end has them:
// lfEndsLines, each LF not after a CR becomes a CR on the way to the
// engine; text, how its letters beyond ASCII reach the engine.
//
// The bound holds for every text with these counts, so a run it lets
// through does not fail; one it holds back goes the whole way, as before.
enum class TalliedText {
    AsItStands,
    // Valid UTF-8 narrowed to the code page: each character beyond ASCII,
    // which has one byte from 0xC0 up, may become any one byte.
    Narrowed,
    // Code-page bytes decoded to UTF-8: each byte from 0x80 up becomes a
    // character whose first byte may be any from 0xC0 up.
    Decoded,
};

class InputTally {
public:
    InputTally(const ConversionOptions& options, bool lfEndsLines, TalliedText text);
    void Add(std::string_view bytes);
    // Whether a run of these options on length characters of the text
    // counted so far can fail. As RunCanFail, but from the counts.
    bool RunCanFail(const ConversionOptions& options, std::int64_t length) const;

    // The bytes that may stand for a quote character, counted line by line:
    // in the line not ended yet, and the most that one line has held.
    struct Lines {
        bool LfEnds = false;              // an LF ends a line too (lfEndsLines)
        unsigned char Quote[2] = {0, 0};  // the bytes counted (NUL where no quote is kept)
        bool HighQuotes = false;          // and every byte from 0x80 up
        bool LeadQuotes = false;          // and every byte from 0xC0 up
        std::int64_t Quotes = 0, MostQuotes = 0;
    };

    // Counts the whole blocks of a text with wider registers than SSE2's;
    // returns the bytes counted.
    using WideBlocks = std::size_t (*)(const char* text, std::size_t size, const unsigned char* bytes,
                                       std::int64_t* counts, std::int64_t& high, std::int64_t& leads, Lines& lines);

private:
    std::int64_t Count(unsigned char byte) const;
    std::int64_t InLineText(unsigned char byte, const ConversionOptions& options) const;

    bool lfEndsLines_;
    TalliedText text_;
    bool exact_ = true;                 // every tag's first byte is counted
    std::vector<unsigned char> bytes_;  // those counted: CR, LF, tab, blank, then the tags'
    std::vector<std::int64_t> counts_;
    std::int64_t high_ = 0;      // bytes from 0x80 up: every character beyond ASCII has one
    std::int64_t leads_ = 0;     // bytes from 0xC0 up: in UTF-8, one for each such character
    WideBlocks wide_ = nullptr;  // none where the processor has only SSE2
    Lines lines_;
    std::string quote_;  // the quote character whose bytes lines_ counts
};

// What a run in pieces holds, whatever its text: the input characters of
// one step, and room for each pass's text of a step with what the pass
// keeps back for the next. All of it is set aside before the first piece,
// so memory does not run out once the result has begun to leave.
struct StreamPlan {
    std::size_t Batch = 0;
    std::int32_t LineText = 0;     // the line pass's text
    std::int32_t TaggedText = 0;   // the tag scan's, when it runs
    std::int32_t WrappedText = 0;  // the rewrap scanner's, when it runs
    std::int32_t TidiedText = 0;   // tidy line ends', when they are tidied
};

// None when a tag or the zone is so long that what the run keeps back
// would pass the budget: that run goes the whole way.
std::optional<StreamPlan> PlanStream(const ConversionOptions& options, const std::optional<FusedTags>& tags,
                                     std::int64_t length);

// The passes on input in pieces, into output in pieces. tags: the one-scan
// tag pass, when the tag pass runs. The counts grow in run.
//
// With KeepLetters a UTF-8 character may arrive cut between two pieces; it
// goes through the line pass whole, and no output piece ends inside one.
// dictionary: with JoinHyphens, the words the hyphens join into (may be null).
void StreamPasses(InputPieces& input, OutputPieces& output, const ConversionOptions& options,
                  const std::optional<FusedTags>& tags, const StreamPlan& plan, RunState& run,
                  ProgressObserver* progress, const Dictionary* dictionary);

}  // namespace linfuse
