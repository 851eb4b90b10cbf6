#include "ProcessRunner.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace linfuse::test {
namespace {

[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string(what) + ": " + std::strerror(errno)); }

struct Pipe {
    int Read = -1;
    int Write = -1;
    Pipe() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) Fail("pipe2");
        Read = fds[0];
        Write = fds[1];
    }
};

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

pid_t Spawn(const ProcessRun& run, const Pipe& in, const Pipe& out, const Pipe& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (run.StdinPath) posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, run.StdinPath->c_str(), O_RDONLY, 0);
    else posix_spawn_file_actions_adddup2(&actions, in.Read, STDIN_FILENO);
    if (run.StdoutPath)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, run.StdoutPath->c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    else posix_spawn_file_actions_adddup2(&actions, out.Write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.Write, STDERR_FILENO);

    // This process ignores SIGPIPE (a child may exit before reading its
    // input); the child starts with these at their defaults, as from an
    // interactive shell, whatever this process inherited (SIGXFSZ stays as a
    // test sets it).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGPIPE, SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    for (const std::string& a : run.Argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        errno = error;
        Fail("posix_spawn");
    }
    return pid;
}

// Feeds standard input and drains both outputs at once, so that neither
// side can block the other however large the texts are.
void Exchange(const ProcessRun& run, int& in, int& out, int& err, ProcessResult& result) {
    std::size_t fed = 0;
    if (run.Stdin.empty()) CloseFd(in);
    if (in >= 0) fcntl(in, F_SETFL, O_NONBLOCK);
    std::array<char, 65536> chunk;
    while (in >= 0 || out >= 0 || err >= 0) {
        std::array<pollfd, 3> fds{{{in, POLLOUT, 0}, {out, POLLIN, 0}, {err, POLLIN, 0}}};
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            Fail("poll");
        }
        if (fds[0].revents) {
            const ssize_t put = write(in, run.Stdin.data() + fed, run.Stdin.size() - fed);
            if (put > 0) fed += static_cast<std::size_t>(put);
            if ((put < 0 && errno != EAGAIN) || fed == run.Stdin.size()) CloseFd(in);
        }
        for (std::size_t i : {1u, 2u}) {
            if (!fds[i].revents) continue;
            int& fd = i == 1 ? out : err;
            std::string& text = i == 1 ? result.Stdout : result.Stderr;
            const ssize_t got = read(fd, chunk.data(), chunk.size());
            if (got > 0) text.append(chunk.data(), static_cast<std::size_t>(got));
            if (got > 0 && i == 1 && run.AtFirstOutput && text.size() == static_cast<std::size_t>(got))
                run.AtFirstOutput();
            if (got == 0 || (got < 0 && errno != EINTR)) CloseFd(fd);
            if (i == 1 && run.CloseStdoutAfter && text.size() >= *run.CloseStdoutAfter) CloseFd(fd);
        }
    }
}

}  // namespace

ProcessResult RunProcess(const ProcessRun& run) {
    std::signal(SIGPIPE, SIG_IGN);
    Pipe in, out, err;
    const pid_t pid = Spawn(run, in, out, err);
    CloseFd(in.Read);
    CloseFd(out.Write);
    CloseFd(err.Write);
    if (run.StdinPath) CloseFd(in.Write);
    if (run.StdoutPath) CloseFd(out.Read);
    if (run.BeforeInput) run.BeforeInput(pid);
    ProcessResult result;
    Exchange(run, in.Write, out.Read, err.Read, result);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) Fail("waitpid");
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace linfuse::test
