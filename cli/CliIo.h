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
    bool TooLong = false;  // input: more bytes than a text buffer holds
    const char* Refusal = nullptr;  // a reason in this program's words, where the system has none
    bool Ok() const { return Errno == 0 && !TooLong && !Refusal; }

    static IoResult Refused(const char* reason) { return {0, false, reason}; }
};

// The whole of the file, or of standard input when path is none, read
// straight into the text buffer that the conversion then takes over: sized
// from fstat for regular files, grown as it fills for pipes.
IoResult ReadAll(const std::optional<std::string>& path, CString& bytes);

// A regular file open for reading with something left to read: what is
// left from its descriptor's position on (within what a run can take).
class RegularFile {
public:
    RegularFile() = default;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    int Descriptor() const { return fd_; }
    std::size_t Position() const { return position_; }
    std::size_t Size() const { return size_; }

private:
    friend bool OpenRegularFile(const std::optional<std::string>& path, RegularFile& file);
    int fd_ = -1;
    bool owned_ = false;  // not standard input
    std::size_t position_ = 0;
    std::size_t size_ = 0;
};

// Opens the file (standard input when path is none) when it is a regular
// file with something left to read; false, having read nothing, otherwise.
bool OpenRegularFile(const std::optional<std::string>& path, RegularFile& file);

// A regular file's bytes mapped for reading, from where its descriptor's
// position stands (which the mapping leaves there), so that a conversion
// reads them where they are.
class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::string_view Bytes() const { return {static_cast<const char*>(base_) + skip_, size_}; }

private:
    friend bool MapRegularFile(const std::optional<std::string>& path, MappedFile& file);
    void* base_ = nullptr;
    std::size_t length_ = 0;  // of the mapping
    std::size_t skip_ = 0;    // before the descriptor's position
    std::size_t size_ = 0;
};

// Maps the file (standard input when path is none) when it is a regular
// file with something left to read; false, having read nothing, otherwise.
bool MapRegularFile(const std::optional<std::string>& path, MappedFile& file);

// Every byte to the descriptor, across partial writes and interrupts.
IoResult WriteAll(int fd, std::string_view bytes);
IoResult WriteAll(int fd, const OutgoingText& text);

// Adds the text to the end of path, creating the file; never truncates.
IoResult AppendToFile(const std::string& path, const OutgoingText& text);

// One line on standard error; nothing can be done when that fails.
void ReportLine(std::string_view line);

}  // namespace linfuse::cli
