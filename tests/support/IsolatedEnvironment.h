#pragma once
// What a test, and every program it starts, sees of the caller's
// environment: nothing that leads to the caller's own files, settings,
// display or desktop session. The per-user folders (HOME and the XDG base
// folders) lie in a folder of the test's own; no display, no session bus,
// none of Qt's variables that choose a platform or change how windows look;
// the hyphenation dictionaries are the tests' own (dictionaries/).

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace linfuse::test {

// A variable's name and its value; no value: removed.
using EnvironmentChange = std::pair<std::string, std::optional<std::string>>;

// The changes for the per-user folders under folder (home, config, data,
// cache, state, runtime; made here, runtime private to the user) and the
// removal of the display, session and Qt variables this process has.
std::vector<EnvironmentChange> IsolatedEnvironment(const std::string& folder);

// For a test binary's main, before anything reads the environment: a fresh
// folder under the temporary folder with the changes above applied to this
// process, and so to every process it starts. The folder goes with it.
class IsolatedProcess {
public:
    IsolatedProcess();
    ~IsolatedProcess();
    IsolatedProcess(const IsolatedProcess&) = delete;
    IsolatedProcess& operator=(const IsolatedProcess&) = delete;

    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
};

}  // namespace linfuse::test
