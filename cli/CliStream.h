#pragma once
// A regular file converted to a descriptor piece by piece: the result
// leaves as the engine gives it, and neither it nor the file is held whole.
// Only for a run that cannot fail, since what has left by then cannot be
// taken back; the engine says which runs those are.

#include "CliOptions.h"
#include "ConversionEngine.h"

#include <cstdint>
#include <optional>

namespace linfuse::cli {

struct StreamOutcome {
    RunResult Run;       // it can still fail for want of memory, after some of it has left
    int WriteErrno = 0;  // the first write that failed, 0 for none
    bool Wrote = false;  // some of the result has left
};

// The pieces of length characters, converted. None, having taken no piece
// and written nothing, when the run has to go the whole way.
std::optional<StreamOutcome> StreamToDescriptor(ConversionEngine& engine, const CliOptions& options, InputPieces& input,
                                                std::int64_t length, int fd, const InputTally* tally);

}  // namespace linfuse::cli
