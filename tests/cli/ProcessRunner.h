#pragma once
// Runs a program with an exact argument vector (no shell), feeds it standard
// input and captures standard output, standard error and the exit status.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace linfuse::test {

struct ProcessRun {
    explicit ProcessRun(std::vector<std::string> argv, std::string stdinBytes = {})
        : Argv(std::move(argv)), Stdin(std::move(stdinBytes)) {}

    std::vector<std::string> Argv;  // Argv[0] is the program's path
    std::string Stdin;
    std::optional<std::string> StdinPath;         // read standard input from this path instead
    std::optional<std::string> StdoutPath;        // write standard output to this file instead
    std::optional<std::size_t> CloseStdoutAfter;  // the reader goes away after this many bytes
    // Runs once the program has started, before any of Stdin is given to it
    // (it waits for its input meanwhile), with the program's process id.
    std::function<void(pid_t)> BeforeInput;
    // Runs once, when the first bytes of standard output have come; the
    // program waits to write more meanwhile.
    std::function<void()> AtFirstOutput;
};

struct ProcessResult {
    std::string Stdout;
    std::string Stderr;
    int Status = -1;  // the exit status, or 128 + the signal that ended it
};

ProcessResult RunProcess(const ProcessRun& run);

}  // namespace linfuse::test
