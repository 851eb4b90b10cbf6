#pragma once
// linfuse-cli --settings: the conversion options and the tag list stored by
// the window (or in a file of the same form), under the conversion options
// typed on the command line.

#include "CliOptions.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace linfuse::cli {

struct SettingsError {
    std::string Message;  // the whole line: "Settings Error: <reason>"
};

using CommandLine = std::variant<CliOptions, UsageError, SettingsError>;

// The command line parsed and, with --settings, laid over the stored
// options. --help and --version read no settings.
CommandLine ParseWithSettings(std::span<const std::string_view> args);

}  // namespace linfuse::cli
