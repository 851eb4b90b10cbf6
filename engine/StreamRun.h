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

namespace linfuse {

// Whether a run of these options on length characters can fail after its
// options are read. The bounds are generous: every input character giving
// the most output the line pass can make of one, a line end inserted before
// every character of the tag pass's text, a break after every blank.
bool RunCanFail(const ConversionOptions& options, std::int64_t length);

// The passes on input in pieces, into output in pieces. tags: the one-scan
// tag pass, when the tag pass runs. The counts grow in run.
//
// With KeepLetters a UTF-8 character may arrive cut between two pieces; it
// goes through the line pass whole, and no output piece ends inside one.
void StreamPasses(InputPieces& input, OutputPieces& output, const ConversionOptions& options,
                  const std::optional<FusedTags>& tags, RunState& run, ProgressObserver* progress);

}  // namespace linfuse
