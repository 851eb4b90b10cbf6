#include "HeldPages.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <sys/mman.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace linfuse::cli {
namespace {

// The pipe's width (CliIo.cpp) and the step of the reading past it.
constexpr std::size_t stretch = std::size_t{1} << 20;
constexpr std::size_t firstStretch = std::size_t{64} << 10;
// How far the thread gives out pages ahead of the reading: far enough to
// keep ahead, near enough that a pipe that ends leaves few pages cleared
// for nothing.
constexpr std::size_t ahead = std::size_t{4} << 20;

// Gives out the pages of [from, to) a stretch at a time, never more than
// ahead past where the reading has got; a stretch the reading has reached
// first is left to it.
class PagesAhead {
public:
    PagesAhead(char* room, std::size_t from, std::size_t to)
        : room_(room), to_(to), reached_(from), thread_([this, from] { Run(from); }) {}
    PagesAhead(const PagesAhead&) = delete;
    PagesAhead& operator=(const PagesAhead&) = delete;

    ~PagesAhead() {
        done_.store(true);
        reached_.store(to_);
        reached_.notify_one();
        thread_.join();
    }

    void Reached(std::size_t offset) {
        reached_.store(offset);
        reached_.notify_one();
    }

private:
    void Run(std::size_t next) {
        while (next < to_) {
            std::size_t reached = reached_.load();
            while (next > reached + ahead && !done_.load()) {
                reached_.wait(reached);
                reached = reached_.load();
            }
            if (done_.load()) return;
            next = std::max(next, reached);
            const std::size_t length = std::min(stretch, to_ - next);
            madvise(room_ + next, length, MADV_POPULATE_WRITE);
            next += length;
        }
    }

    char* const room_;
    const std::size_t to_;
    std::atomic<std::size_t> reached_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// Stretches of the pipe from got on, given their pages here first; each as
// long as what came so far, up to limit, so that a short pipe is not made
// to clear pages it never fills. Small pages: a huge page is cleared from
// memory that has stood unused, which can cost many times the copy.
ssize_t ReadStretches(int fd, char* to, std::size_t got, std::size_t count, std::size_t limit) {
    while (got < count) {
        const std::size_t step = std::min(count - got, std::clamp(got, firstStretch, limit));
        madvise(to + got, step, MADV_POPULATE_WRITE);  // where unsupported, the copy faults them in
        const ssize_t n = ReadFull(fd, to + got, step);
        if (n < 0) return -1;
        got += static_cast<std::size_t>(n);
        if (static_cast<std::size_t>(n) < step) break;
    }
    return static_cast<ssize_t>(got);
}

}  // namespace

ssize_t ReadFull(int fd, char* to, std::size_t count) {
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = read(fd, to + got, count - got);
        if (n > 0) got += static_cast<std::size_t>(n);
        else if (n == 0) break;
        else if (errno != EINTR) return -1;
    }
    return static_cast<ssize_t>(got);
}

ssize_t ReadIntoFreshPages(int fd, char* to, std::size_t count) {
    const ssize_t first = ReadStretches(fd, to, 0, std::min(count, stretch), stretch);
    if (first < 0 || static_cast<std::size_t>(first) < std::min(count, stretch)) return first;
    std::size_t got = static_cast<std::size_t>(first);
    int error = 0;
    try {
        PagesAhead pages(to, got, count);
        while (got < count) {
            const std::size_t step = std::min(count - got, stretch);
            const ssize_t n = ReadFull(fd, to + got, step);
            if (n < 0) {
                error = errno;  // as the read left it, whatever the thread's end does to errno
                break;
            }
            got += static_cast<std::size_t>(n);
            if (static_cast<std::size_t>(n) < step) break;
            pages.Reached(got);
        }
    } catch (const std::system_error&) {
        // No thread to be had: the pages are given out here, as for a short pipe.
        return ReadStretches(fd, to, got, count, stretch);
    }
    if (error == 0) return static_cast<ssize_t>(got);
    errno = error;
    return -1;
}

}  // namespace linfuse::cli
