#include "CliIo.h"

#include "HeldPages.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace linfuse::cli {
namespace {

constexpr std::size_t pipeChunk = std::size_t{1} << 20;

// A file of this process alone, without a name: in TMPDIR, else /tmp.
int NamelessFile() {
    const char* folder = std::getenv("TMPDIR");
    const std::string where = folder && *folder ? folder : "/tmp";
    const int fd = open(where.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != ENOENT)) return fd;
    // A file system without O_TMPFILE: a name for the moment of making it.
    std::string name = where + "/.linfuse-cli-XXXXXX";
    const int made = mkostemp(name.data(), O_CLOEXEC);
    if (made >= 0) unlink(name.c_str());
    return made;
}

}  // namespace

InputFile::~InputFile() {
    Close();
    if (held_) munmap(held_, heldRoom_);
}

void InputFile::Close() {
    if (owned_) close(fd_);
    owned_ = false;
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

IoResult InputFile::Spool(std::size_t held, std::size_t limit) {
    // A wider pipe: the writer and this reader take turns less often.
    fcntl(fd_, F_SETPIPE_SZ, static_cast<int>(pipeChunk));
    void* room = mmap(nullptr, held, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) return {errno};
    held_ = static_cast<char*>(room);
    heldRoom_ = held;
    const ssize_t got = ReadIntoFreshPages(fd_, held_, std::min(held, limit + 1));
    if (got < 0) return {errno};
    heldLength_ = static_cast<std::size_t>(got);
    if (heldLength_ > limit) return {0, true};
    if (heldLength_ == held) return SpoolRest(limit);
    Close();
    regular_ = spooled_ = true;
    size_ = heldLength_;
    return {};
}

IoResult InputFile::SpoolRest(std::size_t limit) {
    const int spool = NamelessFile();
    if (spool < 0) return {errno};
    std::string buffer(pipeChunk, '\0');
    std::size_t length = heldLength_;
    IoResult result;
    for (;;) {
        const ssize_t got = ReadFull(fd_, buffer.data(), buffer.size());
        if (got < 0) {
            result = {errno};
            break;
        }
        length += static_cast<std::size_t>(got);
        if (length > limit) {
            result = {0, true};
            break;
        }
        if ((result = WriteAll(spool, {buffer.data(), static_cast<std::size_t>(got)})).Errno != 0) break;
        if (static_cast<std::size_t>(got) < buffer.size()) break;
    }
    Close();
    fd_ = spool;
    owned_ = true;
    if (!result.Ok()) return result;
    regular_ = spooled_ = true;
    size_ = length;
    return {};
}

std::size_t InputFile::ReadAt(std::size_t offset, char* to, std::size_t count, int& error) const {
    count = offset < size_ ? std::min(count, size_ - offset) : 0;
    std::size_t got = 0;
    if (offset < heldLength_) {
        got = std::min(count, heldLength_ - offset);
        std::copy_n(held_ + offset, got, to);
    }
    // The rest from the file, where the held bytes are none of it.
    while (got < count) {
        const ssize_t n = pread(fd_, to + got, count - got, static_cast<off_t>(position_ + offset + got - heldLength_));
        if (n > 0) got += static_cast<std::size_t>(n);
        else if (n == 0) break;  // shorter than it was: what there is
        else if (errno != EINTR) {
            error = errno;
            break;
        }
    }
    return got;
}

std::string_view InputFile::HeldAt(std::size_t offset, std::size_t count) const {
    count = offset < size_ ? std::min(count, size_ - offset) : 0;
    if (count == 0 || offset + count > heldLength_) return {};
    return {held_ + offset, count};
}

void InputFile::Consumed(std::size_t count) const {
    if (!owned_ && !spooled_) lseek(fd_, static_cast<off_t>(position_ + count), SEEK_SET);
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
