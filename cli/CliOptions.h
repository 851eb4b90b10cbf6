#pragma once
// The command line of linfuse-cli: long options only as --name=VALUE, the
// four flags --raw, --stats, --help and --version, -o FILE, "--" and at most
// one FILE. Parsing produces either the whole set of choices or the reason
// for a usage error; nothing is read or written here.

#include "ControlValues.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace linfuse::cli {

enum class LineEnd { Lf, CrLf };

enum class OutputKind {
    StandardOutput,
    Replace,  // -o FILE / --output=FILE
    Append,   // --append=FILE
};

struct CliOptions {
    ControlValues Controls;          // Tags already filled: --tag items or the built-in list
    bool Raw = false;
    LineEnd Eol = LineEnd::Lf;
    bool Stats = false;
    bool Help = false;
    bool Version = false;
    std::optional<std::string> InputPath;  // none: standard input (no FILE, or "-")
    OutputKind Output = OutputKind::StandardOutput;
    std::string OutputPath;          // as typed, for Replace and Append
};

struct UsageError {
    std::string Reason;  // shown as "Usage Error: <Reason> (see --help)"
};

using ParseResult = std::variant<CliOptions, UsageError>;

// args excludes the program name.
ParseResult ParseArguments(std::span<const std::string_view> args);

// The --help text: every option with its control's caption and its default.
std::string HelpText();

}  // namespace linfuse::cli
