#pragma once
// The sizes that decide how the filter holds its input, read once. Tests
// make them small through the environment, so that a few kilobytes cross
// every boundary a large input would; unset, they are the program's own.
//   LINFUSE_CLI_HELD_BYTES   a pipe's bytes held in memory before the rest
//                            is spooled to a temporary file
//   LINFUSE_CLI_PIECE_BYTES  the bytes of a piece read from the input
//   LINFUSE_CLI_PIPE_LIMIT   the pipe's length that is too long for a run
//   LINFUSE_CLI_WHOLE=1      every run the whole way, the reference that
//                            the runs in pieces are held against

#include <cstddef>

namespace linfuse::cli {

struct Hooks {
    std::size_t HeldBytes;
    std::size_t PieceBytes;
    std::size_t PipeLimit;
    bool Whole;
};

const Hooks& TheHooks();

}  // namespace linfuse::cli
