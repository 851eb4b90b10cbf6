#pragma once
// The passes of a run that keeps the mail's structure (MailStructure.h):
// each segment goes through the line, tag and rewrap passes of the run's
// form on its own, with its level's settings, and every output line gets
// its level's prefix back. Each pass goes over all the segments before the
// next begins, so that a failure names the stage and input line that the
// same passes over the whole text would.

#include "ConversionEngine.h"
#include "ConversionOptions.h"
#include "RunState.h"

#include <functional>

namespace linfuse {

class Dictionary;

// With JoinHyphens: the run's dictionary (or null), opened once the line
// pass is done.
using DictionaryOpener = std::function<const Dictionary*()>;

// Reads source, spending its text (its buffer is left holding another),
// and leaves the output in result; stage follows the passes.
// progress hears the multiples of 100 of the input's positions, as the
// line pass over the whole text would give them.
void StructuredPasses(CString& source, CString& result, const ConversionOptions& options, RunState& run,
                      ProgressObserver* progress, PassForm form, const DictionaryOpener& dictionary,
                      const char*& stage);

}  // namespace linfuse
