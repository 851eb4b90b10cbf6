#pragma once
// Whole-input reading and the three ways the result leaves: standard output,
// a file replaced atomically, a file appended to. Each reports the errno of
// the first step that failed (0 on success); the caller words the message.

#include <optional>
#include <string>
#include <string_view>

namespace linfuse::cli {

struct IoResult {
    int Errno = 0;
    bool Ok() const { return Errno == 0; }
};

// The whole of the file, or of standard input when path is none, in one
// buffer: sized from fstat for regular files, grown by doubling for pipes.
IoResult ReadAll(const std::optional<std::string>& path, std::string& bytes);

// Every byte to the descriptor, across partial writes and interrupts.
IoResult WriteAll(int fd, std::string_view bytes);

// Never a half-written file: the text goes to a temporary file in the same
// folder, is synced, and is renamed over path. An existing file keeps its
// permission bits, and stays whole when anything fails; a read-only file is
// refused; a symbolic link stays a link, its target is replaced. A device or
// a pipe (/dev/null, a FIFO) is simply written to.
IoResult ReplaceFile(const std::string& path, std::string_view bytes);

// Adds the text to the end of path, creating the file; never truncates.
IoResult AppendToFile(const std::string& path, std::string_view bytes);

// One line on standard error; nothing can be done when that fails.
void ReportLine(std::string_view line);

}  // namespace linfuse::cli
