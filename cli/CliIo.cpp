#include "CliIo.h"

#include "CString.h"
#include "Failure.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace linfuse::cli {
namespace {

constexpr std::size_t pipeChunk = std::size_t{1} << 20;

IoResult ReadDescriptor(int fd, CString& bytes) {
    struct stat info {};
    std::size_t room = pipeChunk;
    // One byte more than the size, so the read that sees the end needs no more room.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        room = static_cast<std::size_t>(info.st_size) + 1;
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

MappedFile::~MappedFile() {
    if (base_) munmap(base_, length_);
}

RegularFile::~RegularFile() {
    if (owned_) close(fd_);
}

bool OpenRegularFile(const std::optional<std::string>& path, RegularFile& file) {
    const int fd = path ? open(path->c_str(), O_RDONLY | O_CLOEXEC) : STDIN_FILENO;
    if (fd < 0) return false;
    file.fd_ = fd;
    file.owned_ = path.has_value();
    struct stat info {};
    const off_t position = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? lseek(fd, 0, SEEK_CUR) : -1;
    // Only what a run can take: a text of more than 32 bits goes the whole way to its report.
    if (position < 0 || position >= info.st_size || info.st_size - position > INT32_MAX) return false;
    file.position_ = static_cast<std::size_t>(position);
    file.size_ = static_cast<std::size_t>(info.st_size - position);
    return true;
}

bool MapRegularFile(const std::optional<std::string>& path, MappedFile& file) {
    RegularFile opened;
    if (!OpenRegularFile(path, opened)) return false;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t start = opened.Position() / page * page;
    const std::size_t length = opened.Position() + opened.Size() - start;
    // Populated at once: one call instead of a fault for every few pages.
    void* base = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, opened.Descriptor(), static_cast<off_t>(start));
    if (base == MAP_FAILED) return false;
    file.base_ = base;
    file.length_ = length;
    file.skip_ = opened.Position() - start;
    file.size_ = opened.Size();
    return true;
}

IoResult ReadAll(const std::optional<std::string>& path, CString& bytes) {
    if (!path) return ReadDescriptor(STDIN_FILENO, bytes);
    const int fd = open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {errno};
    const IoResult result = ReadDescriptor(fd, bytes);
    close(fd);
    return result;
}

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
