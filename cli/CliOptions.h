#pragma once
// The command line of linfuse-cli: long options only as --name=VALUE, the
// four flags --raw, --stats, --help and --version, --settings with or
// without =FILE, -o FILE, "--" and at most one FILE. Parsing produces either
// the whole set of choices or the reason for a usage error; nothing is read
// or written here.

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

// Where --settings takes the options from.
struct SettingsSource {
    std::optional<std::string> File;  // none: the window's own store
};

struct CliOptions {
    ControlValues Controls;  // Tags already filled: --tag items or the base list
    std::optional<SettingsSource> Settings;
    bool Raw = false;
    LineEnd Eol = LineEnd::Lf;
    bool Stats = false;
    bool Help = false;
    bool Version = false;
    std::optional<std::string> InputPath;  // none: standard input (no FILE, or "-")
    OutputKind Output = OutputKind::StandardOutput;
    std::string OutputPath;  // as typed, for Replace and Append
};

struct UsageError {
    std::string Reason;  // shown as "Usage Error: <Reason> (see --help)"
};

using ParseResult = std::variant<CliOptions, UsageError>;

// A fresh window's controls with the built-in tags.
ControlValues FreshControls();

// args excludes the program name. The conversion options typed override
// base, and --tag items replace its tags.
ParseResult ParseArguments(std::span<const std::string_view> args, ControlValues base = FreshControls());

// The --help text: every option with its control's caption and its default.
std::string HelpText();

}  // namespace linfuse::cli
