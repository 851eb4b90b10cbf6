#pragma once
// A file converted to standard output piece by piece: the result leaves as
// the engine gives it, and neither it nor the file is held whole. Only for a run that cannot fail, since what has left by then
// cannot be taken back; the engine says which runs those are.

#include "CliOptions.h"
#include "ConversionEngine.h"

#include <cerrno>
#include <optional>
#include <string_view>

namespace linfuse::cli {

struct StreamOutcome {
    RunResult Run;
    int ReadErrno = 0;   // a read that failed on the way, 0 for none
    int WriteErrno = 0;  // the first write that failed, 0 for none
};

// The file (standard input when path is none) when it is a regular file: as
// it stands for --raw, read piece by piece; as text mapped, since whether it
// is UTF-8 is known only from all of it. None, having read and written
// nothing, when it is no regular file or the run has to go the whole way.
std::optional<StreamOutcome> StreamFileToStandardOutput(ConversionEngine& engine, const CliOptions& options);

}  // namespace linfuse::cli
