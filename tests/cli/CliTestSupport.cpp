#include "CliTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <stdexcept>
#include <sys/inotify.h>
#include <unistd.h>

namespace linfuse::test {
namespace fs = std::filesystem;

std::string CliPath() {
    const char* binaryDir = std::getenv("LINFUSE_BINARY_DIR");
    if (!binaryDir) throw std::runtime_error("LINFUSE_BINARY_DIR is not set (run the tests with ctest)");
    return std::string(binaryDir) + "/cli/linfuse-cli";
}

ProcessResult RunCli(const std::vector<std::string>& args, const std::string& stdinBytes) {
    std::vector<std::string> argv{CliPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(ProcessRun(std::move(argv), stdinBytes));
}

std::vector<std::string> UnderMemoryCap(std::vector<std::string> argv, std::uint64_t bytes) {
#if !defined(__SANITIZE_ADDRESS__)
    argv.insert(argv.begin(), {"/usr/bin/prlimit", "--as=" + std::to_string(bytes), "--"});
#else
    (void)bytes;
#endif
    return argv;
}

std::optional<std::vector<std::string>> UnprivilegedCli(const std::vector<std::string>& args) {
    std::vector<std::string> argv{CliPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    return UnprivilegedArgv(std::move(argv));
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "linfuse-cli-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // Tests make folders read-only; give them back their write bit first.
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored))
        if (entry.is_directory(ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

FolderWatch::FolderWatch(const fs::path& folder) : folder_(folder), fd_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    if (fd_ < 0 || inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0)
        throw std::runtime_error("cannot watch " + folder.string());
}

FolderWatch::~FolderWatch() { close(fd_); }

bool FolderWatch::WaitFor(const std::string& prefix, std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        for (const std::string& name : FolderNames(folder_))
            if (name.rfind(prefix, 0) == 0) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd watch{fd_, POLLIN, 0};
        if (poll(&watch, 1, static_cast<int>(left.count())) > 0) {
            char events[4096];
            while (read(fd_, events, sizeof events) > 0) {
            }
        }
    }
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    if (!file) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace linfuse::test
