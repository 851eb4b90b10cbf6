#include "Unprivileged.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace linfuse::test {
namespace {

constexpr const char* dropped = "--drop=cap_dac_override,cap_dac_read_search";

std::optional<std::string> Capsh() {
    for (const char* path : {"/usr/sbin/capsh", "/sbin/capsh", "/usr/bin/capsh"})
        if (access(path, X_OK) == 0) return path;
    return std::nullopt;
}

// capsh needs CAP_SETPCAP to drop from the bounding set; a container may lack it.
bool CapshCanDrop(const std::string& capsh) {
    static const bool works = [&] {
        std::string shell = "--shell=/bin/true";
        char* argv[] = {const_cast<char*>(capsh.c_str()), const_cast<char*>(dropped), shell.data(),
                        const_cast<char*>("--"), nullptr};
        pid_t child = 0;
        if (posix_spawn(&child, capsh.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
        int status = 0;
        return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }();
    return works;
}

}  // namespace

std::optional<std::vector<std::string>> UnprivilegedArgv(std::vector<std::string> argv) {
    if (geteuid() != 0) return argv;
    const std::optional<std::string> capsh = Capsh();
    if (!capsh || !CapshCanDrop(*capsh)) return std::nullopt;
    std::vector<std::string> wrapped{*capsh, dropped, "--shell=" + argv.front(), "--"};
    wrapped.insert(wrapped.end(), argv.begin() + 1, argv.end());
    return wrapped;
}

}  // namespace linfuse::test
