#pragma once
// The rewrap pass: breaks every line longer than zone characters after a
// blank, inserting CR LF and nothing else.

#include "ConversionEngine.h"
#include "RunState.h"

#include <cstdint>

namespace linfuse {

// A zone below 1 fails before any text moves: a negative one with the
// buffer's "Invalid length", 0 with "Invalid procedure call or argument".
// letters: the text is UTF-8 and measured in display columns (KeepLetters).
void RewrapPass(CString& source, CString& result, std::int32_t zone, bool letters, RunState& run, PassForm form);

}  // namespace linfuse
