#pragma once
// Running the built linfuse-cli, and a scratch folder per test.

#include "ProcessRunner.h"
#include "Unprivileged.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace linfuse::test {

// $LINFUSE_BINARY_DIR/cli/linfuse-cli
std::string CliPath();

// linfuse-cli with these arguments and this standard input.
ProcessResult RunCli(const std::vector<std::string>& args, const std::string& stdinBytes = {});

// argv under a cap on its address space, so that a run that would hold
// what it should not fails quickly; as it is under AddressSanitizer, whose
// shadow memory no such cap allows.
std::vector<std::string> UnderMemoryCap(std::vector<std::string> argv, std::uint64_t bytes = std::uint64_t{1} << 30);

// The argument vector that runs linfuse-cli where permission bits bind: as
// is for an ordinary user; for root, under capsh without the two
// capabilities that override them. None when that cannot be arranged.
std::optional<std::vector<std::string>> UnprivilegedCli(const std::vector<std::string>& args);

// A fresh folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Waits for a name that begins with prefix to appear in a folder.
class FolderWatch {
public:
    explicit FolderWatch(const std::filesystem::path& folder);  // watching from now on
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // False when the deadline passed first.
    bool WaitFor(const std::string& prefix, std::chrono::seconds deadline);

private:
    std::filesystem::path folder_;
    int fd_ = -1;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
// The names in a folder, sorted.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

}  // namespace linfuse::test
