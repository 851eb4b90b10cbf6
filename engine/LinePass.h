#pragma once
// The line pass: reads the source buffer character by character, trims each
// input line's start, collapses spaces, handles tabs and decides at every
// return what the line end becomes. Appends to the result buffer and keeps
// both line counts.

#include "ConversionEngine.h"
#include "ConversionOptions.h"
#include "RunState.h"

namespace linfuse {

// progress (may be null) hears every position that is a multiple of 100.
void LinePass(const CString& source, CString& result, const ConversionOptions& options, RunState& run,
              ProgressObserver* progress, PassForm form);

}  // namespace linfuse
