#pragma once
// Whole-input reading and two ways the result leaves: standard output and a
// file appended to (CliReplace: a file replaced). Each reports the errno of
// the first step that failed (0 on success); the caller words the message.

#include "CliText.h"

#include <optional>
#include <string>
#include <string_view>

namespace linfuse::cli {

struct IoResult {
    int Errno = 0;
    bool TooLong = false;           // input: more than a text buffer holds
    const char* Refusal = nullptr;  // a reason in this program's words, where the system has none
    bool Ok() const { return Errno == 0 && !TooLong && !Refusal; }

    static IoResult Refused(const char* reason) { return {0, false, reason}; }
};

// The input, opened once: FILE, or standard input when the path is none. A
// regular file is read by position from where its descriptor stood, never
// past the size it had when opened: one that grows meanwhile is taken as it
// was, one that shrinks ends where it now ends. Nothing is mapped, so a file
// cut short while it is read ends the input early instead of faulting. A
// pipe is spooled first and then read by position the same way.
class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // A FILE must be a regular file or a pipe; a device or a socket is
    // refused before it is opened (a terminal, /dev/zero). Standard input
    // is taken as it comes.
    IoResult Open(const std::optional<std::string>& path);

    // What is not a regular file (a pipe), read to its end: its first held
    // bytes in memory, the rest in a temporary file that has no name, so
    // that nothing is left behind however the program ends. TooLong, having
    // read no further, once there are more than limit bytes. Then Regular.
    IoResult Spool(std::size_t held, std::size_t limit);

    bool Regular() const { return regular_; }
    std::size_t Size() const { return size_; }  // Regular: what there is to read

    // Regular: up to count bytes from offset on (0 where the descriptor
    // stood), fewer only at the end; error holds the errno of a read that
    // failed.
    std::size_t ReadAt(std::size_t offset, char* to, std::size_t count, int& error) const;
    // What ReadAt would give, where the spool holds all of it in memory: read
    // there, without a copy. Empty otherwise.
    std::string_view HeldAt(std::size_t offset, std::size_t count) const;
    // Standard input left after what was read, as reading it would leave it.
    void Consumed(std::size_t count) const;

private:
    IoResult SpoolRest(std::size_t limit);
    void Close();

    int fd_ = -1;
    bool owned_ = false;  // not standard input
    bool regular_ = false;
    bool spooled_ = false;
    std::size_t position_ = 0;
    std::size_t size_ = 0;
    // Spool: the pipe's first bytes, the file holding the rest. Mapped pages
    // that are touched only as the pipe fills them: no copy as it grows.
    char* held_ = nullptr;
    std::size_t heldRoom_ = 0;
    std::size_t heldLength_ = 0;
};

// Every byte to the descriptor, across partial writes and interrupts.
IoResult WriteAll(int fd, std::string_view bytes);
IoResult WriteAll(int fd, const OutgoingText& text);

// Adds the text to the end of path, creating the file; never truncates.
IoResult AppendToFile(const std::string& path, const OutgoingText& text);

// One line on standard error; nothing can be done when that fails.
void ReportLine(std::string_view line);

}  // namespace linfuse::cli
