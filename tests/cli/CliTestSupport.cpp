#include "CliTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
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
