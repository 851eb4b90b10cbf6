#pragma once
// Whole-input reading and two ways the result leaves: standard output and a
// file appended to (CliReplace: a file replaced). Each reports the errno of
// the first step that failed (0 on success); the caller words the message.

#include "CliText.h"

#include <optional>
#include <string>
#include <string_view>

namespace linfuse {
class CString;
}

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
// cut short while it is read ends the input early instead of faulting.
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

    int Descriptor() const { return fd_; }
    bool Regular() const { return regular_; }
    std::size_t Size() const { return size_; }  // Regular: what there is to read

    // Regular: up to count bytes from offset on (0 where the descriptor
    // stood), fewer only at the end; error holds the errno of a read that
    // failed.
    std::size_t ReadAt(std::size_t offset, char* to, std::size_t count, int& error) const;
    // Standard input left after what was read, as reading it would leave it.
    void Consumed(std::size_t count) const;

private:
    int fd_ = -1;
    bool owned_ = false;  // not standard input
    bool regular_ = false;
    std::size_t position_ = 0;
    std::size_t size_ = 0;
};

// What is left of a file that is not regular (a pipe), read to its end into
// the text buffer that the conversion then takes over, grown as it fills.
IoResult ReadAll(const InputFile& file, CString& bytes);

// Every byte to the descriptor, across partial writes and interrupts.
IoResult WriteAll(int fd, std::string_view bytes);
IoResult WriteAll(int fd, const OutgoingText& text);

// Adds the text to the end of path, creating the file; never truncates.
IoResult AppendToFile(const std::string& path, const OutgoingText& text);

// One line on standard error; nothing can be done when that fails.
void ReportLine(std::string_view line);

}  // namespace linfuse::cli
