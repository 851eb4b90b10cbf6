#include "XvfbServer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace linfuse::test {

namespace {

// Start-up is slow on a machine whose every core is busy.
constexpr std::chrono::seconds startDeadline{60};

}  // namespace

std::string FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

XvfbServer::XvfbServer() {
    const std::string program = FindOnPath("Xvfb");
    if (program.empty()) {
        error_ = "Xvfb is not installed";
        return;
    }
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        error_ = std::strerror(errno);
        return;
    }
    std::vector<std::string> args = {program,     "-displayfd", std::to_string(ready[1]),
                                     "-screen",   "0",          "1280x1024x24",
                                     "-nolisten", "tcp",        "-noreset"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // Only async-signal-safe calls between fork and exec: other threads may
    // hold locks. SIGTERM lets the server remove its socket and lock file.
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        fcntl(ready[1], F_SETFD, 0);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const int started = errno;
    close(ready[1]);
    if (pid_ < 0) {
        close(ready[0]);
        error_ = std::string("cannot start Xvfb: ") + std::strerror(started);
        return;
    }
    ReadDisplay(ready[0]);
    close(ready[0]);
}

// The server writes its display number once it accepts connections.
void XvfbServer::ReadDisplay(int ready) {
    const auto deadline = std::chrono::steady_clock::now() + startDeadline;
    std::string number;
    while (number.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{ready, POLLIN, 0};
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[32];
        const ssize_t n = read(ready, buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, static_cast<std::size_t>(n));
    }
    if (number.find('\n') == std::string::npos) {
        error_ = "Xvfb did not report a display within " + std::to_string(startDeadline.count()) + " s";
        return;
    }
    display_ = ":" + number.substr(0, number.find('\n'));
}

XvfbServer::~XvfbServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}

}  // namespace linfuse::test
