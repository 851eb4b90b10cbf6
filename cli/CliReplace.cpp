#include "CliReplace.h"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace linfuse::cli {
namespace {

// The signals that end a program by default and that a user, a terminal or
// a limit sends; SIGKILL cannot be caught.
constexpr std::array<int, 6> endingSignals{SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGXCPU, SIGXFSZ};

// The temporary file a signal takes along; set and cleared only while those
// signals are held back, so a handler never sees half a name.
char pendingTemporary[PATH_MAX];
volatile sig_atomic_t temporaryPending = 0;

void RemoveTemporaryAndEnd(int signal) {
    if (temporaryPending) unlink(pendingTemporary);
    // The handler was reset as it ran: the signal now does what it would have.
    raise(signal);
}

sigset_t EndingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : endingSignals) sigaddset(&set, signal);
    return set;
}

class HeldSignals {
public:
    HeldSignals() {
        const sigset_t held = EndingSignals();
        sigprocmask(SIG_BLOCK, &held, &saved_);
    }
    ~HeldSignals() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t saved_;
};

// Only signals left at their default: one the caller ignores (nohup) stays ignored.
void WatchEndingSignals() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    for (const int signal : endingSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = RemoveTemporaryAndEnd;
        // The flags are bits of an int; SA_RESETHAND is its sign bit.
        action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

// Called with the signals held.
void SetPending(const std::string& temporary) {
    if (temporary.size() >= sizeof pendingTemporary) return;
    std::memcpy(pendingTemporary, temporary.c_str(), temporary.size() + 1);
    temporaryPending = 1;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The descriptor a path names when it is an entry of this process's
// descriptor folder (/proc/self/fd/N, /dev/fd/N).
std::optional<int> DescriptorNamed(const std::string& path) {
    const std::string name = NameOf(path);
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    char folder[PATH_MAX];
    if (!realpath(FolderOf(path).c_str(), folder)) return std::nullopt;
    if (std::string(folder) != "/proc/" + std::to_string(getpid()) + "/fd") return std::nullopt;
    return std::atoi(name.c_str());
}

// What a symbolic link points to, taken from the link's folder when relative.
std::optional<std::string> LinkTarget(const std::string& link) {
    char target[PATH_MAX];
    const ssize_t n = readlink(link.c_str(), target, sizeof target);
    if (n < 0 || static_cast<std::size_t>(n) == sizeof target) return std::nullopt;
    const std::string text(target, static_cast<std::size_t>(n));
    return text.starts_with('/') ? text : FolderOf(link) + "/" + text;
}

// The permission bits of a file created the ordinary way.
mode_t CreationMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);  // the rename is done; a folder that cannot sync loses nothing now
    close(fd);
}

constexpr int MaxLinks = 40;  // as the kernel follows them

}  // namespace

ReplacedFile::~ReplacedFile() {
    if (temporaryFd_ >= 0) close(temporaryFd_);
    if (temporary_.empty()) return;
    HeldSignals held;
    unlink(temporary_.c_str());
    temporaryPending = 0;
}

IoResult ReplacedFile::Prepare(const std::string& path) {
    target_ = path;
    for (int links = 0; links <= MaxLinks; ++links) {
        if (const std::optional<int> fd = DescriptorNamed(target_)) {
            const int flags = fcntl(*fd, F_GETFL);
            if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) return {EBADF};
            kind_ = Kind::Descriptor;
            descriptor_ = *fd;
            return {};
        }
        struct stat info {};
        if (lstat(target_.c_str(), &info) != 0) {
            if (errno != ENOENT) return {errno};
            return PrepareReplacement(nullptr);  // made where a link points, if one does
        }
        if (S_ISLNK(info.st_mode)) {
            const std::optional<std::string> next = LinkTarget(target_);
            if (!next) return {errno};
            target_ = *next;
            continue;
        }
        if (S_ISDIR(info.st_mode)) return {EISDIR};
        if (!S_ISREG(info.st_mode)) {
            kind_ = Kind::Into;
            return {};
        }
        return PrepareReplacement(&info);
    }
    return {ELOOP};
}

IoResult ReplacedFile::PrepareReplacement(const struct stat* existing) {
    mode_t mode = CreationMode();
    if (existing) {
        // A file made read-only is not replaced behind its owner's back, not
        // even by root, whom access() lets through.
        if (access(target_.c_str(), W_OK) != 0) return {errno};
        if ((existing->st_mode & 0222) == 0) return {EACCES};
        // Its other names would keep the old text, apart from this one.
        if (existing->st_nlink > 1) return IoResult::Refused("Has other names: not replaced");
        mode = existing->st_mode & 07777 & ~mode_t{S_ISUID | S_ISGID};
    }
    WatchEndingSignals();
    std::string temporary = FolderOf(target_) + "/.linfuse-cli-XXXXXX";
    {
        HeldSignals held;
        temporaryFd_ = mkostemp(temporary.data(), O_CLOEXEC);
        if (temporaryFd_ < 0) return {errno};
        temporary_ = temporary;
        SetPending(temporary_);
    }
    // The owner and group where this process may give them (root may); at
    // least the group, where this user belongs to it.
    if (existing && fchown(temporaryFd_, existing->st_uid, existing->st_gid) != 0 &&
        fchown(temporaryFd_, static_cast<uid_t>(-1), existing->st_gid) != 0) {
        // the file becomes this user's, as any new file would
    }
    if (fchmod(temporaryFd_, mode) != 0) return {errno};
    return {};
}

IoResult ReplacedFile::Write(const OutgoingText& text) {
    switch (kind_) {
        case Kind::Descriptor: return WriteAll(descriptor_, text);
        case Kind::Into: return WriteInto(text);
        case Kind::Replace: break;
    }
    const IoResult result = WriteAll(temporaryFd_, text);
    if (!result.Ok()) return result;
    return Commit();
}

IoResult ReplacedFile::WriteInto(const OutgoingText& text) const {
    const int fd = open(target_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return {errno};
    IoResult result = WriteAll(fd, text);
    if (close(fd) != 0 && result.Ok()) result = {errno};
    return result;
}

IoResult ReplacedFile::Commit() {
    IoResult result;
    if (fsync(temporaryFd_) != 0) result = {errno};
    if (close(temporaryFd_) != 0 && result.Ok()) result = {errno};
    temporaryFd_ = -1;
    if (!result.Ok()) return result;
    {
        HeldSignals held;
        if (rename(temporary_.c_str(), target_.c_str()) != 0) return {errno};
        temporary_.clear();
        temporaryPending = 0;
    }
    SyncFolder(FolderOf(target_));
    return {};
}

}  // namespace linfuse::cli
