#pragma once
// Joining hyphenated words, the step after the line pass of a run with
// JoinHyphens. The line pass notes each line end it deleted right after a
// hyphen; here each is decided on the joined text:
// - a letter, the hyphen, (the pad space,) a lower-case letter: the pad
//   goes, and the hyphen too when the dictionary knows the two halves
//   written together as one word ("exam-" "ple"); it stays when it does not
//   ("well-" "known"), when there is no dictionary, and before a letter
//   that is not lower case ("Anglo-" "Saxon");
// - a soft hyphen there goes with the pad whatever follows, being only a
//   place where one word may break;
// - anything else (a dash after a blank, a digit or a blank line after the
//   hyphen) is left as the line pass wrote it.
// With KeepLetters the text is UTF-8: U+2010 counts as a hyphen, the soft
// hyphens within lines go, and the ligatures U+FB00 to U+FB06 become their
// letters.

#include "CString.h"
#include "RunState.h"

#include <cstddef>
#include <deque>
#include <string_view>
#include <vector>

namespace linfuse {

class Dictionary;
class ResultWriter;

// dictionary may be null. The text only shrinks, in place.
void JoinHyphens(CString& result, const std::vector<HyphenEnd>& ends, bool letters, const Dictionary* dictionary);

// The same step on the line pass's text as it arrives, in pieces that end
// after a CR. A decision reads the word before its hyphen and the word after
// it, so the text goes on in stretches that end after a blank or a line end
// that no decision reads past, each joined on its own as it would be in the
// whole text; what follows the last such place waits for more.
class HyphenJoinScanner {
public:
    HyphenJoinScanner(bool letters, const Dictionary* dictionary, RunState& run)
        : letters_(letters), dictionary_(dictionary), run_(run) {}

    // As TidyScanner::Advance, on the line pass's text, whose notes since
    // the last call are in the run's, at offsets in this text.
    std::size_t Advance(std::string_view text, std::size_t from, bool last, ResultWriter& out);

private:
    struct Note {
        std::size_t at;
        bool padded;
    };
    void TakeNotes(std::size_t from, bool last);
    std::size_t StretchEnd(std::string_view text, std::size_t from) const;
    void Join(std::string_view stretch, std::size_t from, ResultWriter& out);

    const bool letters_;
    const Dictionary* const dictionary_;
    RunState& run_;
    std::deque<Note> notes_;  // taken from the run, at offsets of the whole text
    std::vector<HyphenEnd> ends_;
    CString stretch_;
};

}  // namespace linfuse
