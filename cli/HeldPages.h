#pragma once
// A pipe read into fresh memory. Each page of it has to be given out and
// cleared before the pipe's bytes are copied in, which costs about what the
// copy does; a long pipe has its pages given out by a thread of its own,
// a little ahead of the reading, so that the two go on side by side.

#include <cstddef>
#include <sys/types.h>

namespace linfuse::cli {

// Up to count bytes of the descriptor, fewer only at its end; -1 (errno
// set) when a read fails.
ssize_t ReadFull(int fd, char* to, std::size_t count);

// Up to count bytes of the descriptor into to, fresh memory that nothing
// has touched; fewer only at its end, -1 (errno set) when a read fails.
ssize_t ReadIntoFreshPages(int fd, char* to, std::size_t count);

}  // namespace linfuse::cli
