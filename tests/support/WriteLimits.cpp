#include "WriteLimits.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mount.h>
#include <unistd.h>

namespace linfuse::test {

FileSizeLimit::FileSizeLimit(rlim_t bytes, Signal signal) {
    struct sigaction action {};
    action.sa_handler = signal == Signal::Ignored ? SIG_IGN : SIG_DFL;
    sigaction(SIGXFSZ, &action, &savedAction_);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit(RLIMIT_FSIZE) failed");
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    sigaction(SIGXFSZ, &savedAction_, nullptr);
}

FullDisk::FullDisk(std::string folder) : folder_(std::move(folder)) {
    mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") == 0;
}

FullDisk::~FullDisk() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
}

void FullDisk::Fill() const {
    const std::string path = folder_ + "/" + fillerName;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + path);
    static const char page[4096] = {};
    while (write(fd, page, sizeof page) > 0) {
    }
    const int reason = errno;
    close(fd);
    if (reason != ENOSPC) throw std::runtime_error("filling " + folder_ + " did not end in ENOSPC");
}

}  // namespace linfuse::test
