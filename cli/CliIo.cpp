#include "CliIo.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace linfuse::cli {
namespace {

constexpr std::size_t pipeChunk = std::size_t{1} << 20;

IoResult ReadDescriptor(int fd, std::string& bytes) {
    struct stat info {};
    std::size_t capacity = pipeChunk;
    // One byte more than the size, so the read that sees the end needs no growth.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        capacity = static_cast<std::size_t>(info.st_size) + 1;
    try {
        bytes.resize(capacity);
        std::size_t have = 0;
        for (;;) {
            if (have == bytes.size()) bytes.resize(bytes.size() * 2);
            const ssize_t got = read(fd, bytes.data() + have, bytes.size() - have);
            if (got > 0) {
                have += static_cast<std::size_t>(got);
            } else if (got == 0) {
                break;
            } else if (errno != EINTR) {
                return {errno};
            }
        }
        bytes.resize(have);
    } catch (const std::bad_alloc&) {
        return {ENOMEM};
    }
    return {};
}

// The file that path names: a symbolic link's target, so that replacing
// writes next to the target and the link survives.
std::string ReplacementTarget(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The permission bits of a file created the ordinary way.
mode_t CreationMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

IoResult WriteAndSync(int fd, std::string_view bytes, mode_t mode) {
    if (fchmod(fd, mode) != 0) return {errno};
    if (IoResult r = WriteAll(fd, bytes); !r.Ok()) return r;
    if (fsync(fd) != 0) return {errno};
    return {};
}

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);  // the rename is done; a folder that cannot sync loses nothing now
    close(fd);
}

IoResult WriteBeside(const std::string& target, std::string_view bytes, mode_t mode) {
    const std::string folder = FolderOf(target);
    std::string temporary = folder + "/.linfuse-cli-XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return {errno};
    IoResult result = WriteAndSync(fd, bytes, mode);
    if (close(fd) != 0 && result.Ok()) result = {errno};
    if (result.Ok() && rename(temporary.c_str(), target.c_str()) != 0) result = {errno};
    if (!result.Ok()) {
        unlink(temporary.c_str());
        return result;
    }
    SyncFolder(folder);
    return {};
}

// A device or a pipe has no content to replace: it takes the text as it comes.
IoResult WriteInto(const std::string& target, std::string_view bytes) {
    const int fd = open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return {errno};
    IoResult result = WriteAll(fd, bytes);
    if (close(fd) != 0 && result.Ok()) result = {errno};
    return result;
}

}  // namespace

IoResult ReadAll(const std::optional<std::string>& path, std::string& bytes) {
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

IoResult ReplaceFile(const std::string& path, std::string_view bytes) {
    const std::string target = ReplacementTarget(path);
    struct stat info {};
    if (stat(target.c_str(), &info) != 0) {
        if (errno != ENOENT) return {errno};
        return WriteBeside(target, bytes, CreationMode());
    }
    if (S_ISDIR(info.st_mode)) return {EISDIR};
    if (!S_ISREG(info.st_mode)) return WriteInto(target, bytes);
    // A file made read-only is not replaced behind its owner's back.
    if (access(target.c_str(), W_OK) != 0) return {errno};
    return WriteBeside(target, bytes, info.st_mode & 07777);
}

IoResult AppendToFile(const std::string& path, std::string_view bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return {errno};
    IoResult result = WriteAll(fd, bytes);
    if (close(fd) != 0 && result.Ok()) result = {errno};
    return result;
}

void ReportLine(std::string_view line) {
    std::string text(line);
    text += '\n';
    WriteAll(STDERR_FILENO, text);
}

}  // namespace linfuse::cli
