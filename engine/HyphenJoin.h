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

#include "RunState.h"

#include <vector>

namespace linfuse {

class CString;
class Dictionary;

// dictionary may be null. The text only shrinks, in place.
void JoinHyphens(CString& result, const std::vector<HyphenEnd>& ends, bool letters, const Dictionary* dictionary);

}  // namespace linfuse
