#pragma once
// The fast form of the line pass: 64 characters at a time as bit masks,
// falling back to the character rules wherever the masks do not apply.

#include "ConversionEngine.h"
#include "ConversionOptions.h"
#include "LineKernel.h"
#include "RunState.h"

#include <string_view>

namespace linfuse {

class CString;

// kernel: the form of the block rules; one the processor lacks runs as
// Widest does. offset: where bytes begin in the whole input, for the progress positions
// of an input that comes in pieces (the pass's state carries over in run).
// readAhead: the 64 bytes after bytes may be read (not taken), so that the
// blocks go on up to bytes' last 64: a run of many short texts in one
// buffer then goes through the character rules far less.
void FastLinePass(std::string_view bytes, CString& result, const ConversionOptions& options, RunState& run,
                  ProgressObserver* progress, LineKernel kernel = LineKernel::Widest, std::size_t offset = 0,
                  bool readAhead = false);

}  // namespace linfuse
