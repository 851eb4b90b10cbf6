#pragma once
// The tag pass: starts a new line before every match of each checked tag,
// unless the match already starts a line (or stands at position 1 or 2).

#include "ConversionEngine.h"
#include "ConversionOptions.h"
#include "RunState.h"

namespace linfuse {

// Works on the text the pass before it left in result, and leaves its own
// result there.
void TagPass(CString& source, CString& result, const ConversionOptions& options, RunState& run, PassForm form);

}  // namespace linfuse
