#pragma once
// Two ways to make a file write stop part way, for tests that check that
// nothing is lost: a file size limit, which cuts every write at a chosen
// size, and a tiny tmpfs filled to its last page, a full disk.

#include <csignal>
#include <string>
#include <sys/resource.h>

namespace linfuse::test {

// While it lives, no file that this process or a process it starts writes
// may grow past the limit. With SIGXFSZ ignored the write that would pass it
// fails with EFBIG ("File too large"); with the signal's default action the
// writer is killed there, as by a crash midway.
class FileSizeLimit {
public:
    enum class Signal { Ignored, Kills };
    explicit FileSizeLimit(rlim_t bytes, Signal signal = Signal::Ignored);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    struct sigaction savedAction_ {};
};

// A 64 KB tmpfs mounted on an empty folder for as long as it lives. Fill()
// takes every free page with the file "filler", so that a new file gets not
// one byte and an existing file only the rest of its last page.
class FullDisk {
public:
    explicit FullDisk(std::string folder);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // False where this process may not mount (no CAP_SYS_ADMIN).
    bool Mounted() const { return mounted_; }
    void Fill() const;
    static constexpr const char* notMountable = "this process may not mount a tmpfs (needs CAP_SYS_ADMIN)";
    static constexpr const char* fillerName = "filler";

private:
    std::string folder_;
    bool mounted_ = false;
};

}  // namespace linfuse::test
