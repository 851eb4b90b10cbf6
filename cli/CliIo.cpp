#include "CliIo.h"

#include "CString.h"
#include "Failure.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace linfuse::cli {
namespace {

constexpr std::size_t pipeChunk = std::size_t{1} << 20;

// Grows the room as the input comes; a pipe's length is known only at its end.
IoResult ReadDescriptor(int fd, CString& bytes) {
    std::size_t room = pipeChunk;
    try {
        for (;;) {
            const ssize_t got = read(fd, bytes.AppendRoom(room), room);
            if (got > 0) {
                if (static_cast<std::size_t>(got) > static_cast<std::size_t>(INT32_MAX - bytes.Length()))
                    return {0, true};
                bytes.CommitAppend(static_cast<std::int32_t>(got));
                room -= static_cast<std::size_t>(got);
                // Input beyond the room: more room, in steps that grow with it.
                if (room == 0) room = std::max(pipeChunk, static_cast<std::size_t>(bytes.Length()));
            } else if (got == 0) {
                break;
            } else if (errno != EINTR) {
                return {errno};
            }
        }
    } catch (const Failure&) {  // no memory for the room
        return {ENOMEM};
    }
    return {};
}

}  // namespace

InputFile::~InputFile() {
    if (owned_) close(fd_);
}

IoResult InputFile::Open(const std::optional<std::string>& path) {
    if (path) {
        struct stat named {};
        if (stat(path->c_str(), &named) != 0) return {errno};
        if (S_ISDIR(named.st_mode)) return {EISDIR};
        if (!S_ISREG(named.st_mode) && !S_ISFIFO(named.st_mode))
            return IoResult::Refused("Not a regular file or a pipe");
        fd_ = open(path->c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) return {errno};
        owned_ = true;
    } else {
        fd_ = STDIN_FILENO;
    }
    struct stat info {};
    if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return {};
    const off_t position = lseek(fd_, 0, SEEK_CUR);
    if (position < 0) return {};
    regular_ = true;
    position_ = static_cast<std::size_t>(position);
    size_ = info.st_size > position ? static_cast<std::size_t>(info.st_size - position) : 0;
    return {};
}

std::size_t InputFile::ReadAt(std::size_t offset, char* to, std::size_t count, int& error) const {
    count = offset < size_ ? std::min(count, size_ - offset) : 0;
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = pread(fd_, to + got, count - got, static_cast<off_t>(position_ + offset + got));
        if (n > 0) got += static_cast<std::size_t>(n);
        else if (n == 0) break;  // shorter than it was: what there is
        else if (errno != EINTR) {
            error = errno;
            break;
        }
    }
    return got;
}

void InputFile::Consumed(std::size_t count) const {
    if (!owned_) lseek(fd_, static_cast<off_t>(position_ + count), SEEK_SET);
}

IoResult ReadAll(const InputFile& file, CString& bytes) { return ReadDescriptor(file.Descriptor(), bytes); }

IoResult WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = write(fd, bytes.data(), bytes.size());
        if (put >= 0) bytes.remove_prefix(static_cast<std::size_t>(put));
        else if (errno != EINTR) return {errno};
    }
    return {};
}

IoResult WriteAll(int fd, const OutgoingText& text) {
    IoResult result;
    text.ForEachPiece([&](std::string_view piece) { return (result = WriteAll(fd, piece)).Ok(); });
    return result;
}

IoResult AppendToFile(const std::string& path, const OutgoingText& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return {errno};
    IoResult result = WriteAll(fd, text);
    if (close(fd) != 0 && result.Ok()) result = {errno};
    return result;
}

void ReportLine(std::string_view line) {
    std::string text(line);
    text += '\n';
    WriteAll(STDERR_FILENO, text);
}

}  // namespace linfuse::cli
