#pragma once
// A run that keeps the mail's structure (StructuredRun.h) on input in
// pieces.

#include "ConversionEngine.h"
#include "ConversionOptions.h"
#include "RunState.h"
#include "StructuredRun.h"

namespace linfuse {

// The structured passes on input in pieces, into output in pieces, for a run
// that cannot fail (StreamRun.h): a segment goes through them once the
// line after it has come, so that only the segment still open and a step's
// input are held; a long open segment goes through them in steps
// (OpenSegment.h). Always the fast form. With JoinHyphens, dictionary opens
// the run's dictionary once, at the first line passes it follows.
// The counts grow in run.
void StreamStructured(InputPieces& input, OutputPieces& output, const ConversionOptions& options, RunState& run,
                      ProgressObserver* progress, const DictionaryOpener& dictionary);

}  // namespace linfuse
