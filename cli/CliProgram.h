#pragma once
// The whole of linfuse-cli: parse, read, convert, write, report.

#include <span>
#include <string_view>

namespace linfuse::cli {

// Exit statuses.
inline constexpr int StatusConverted = 0;
inline constexpr int StatusConversionFailed = 1;
inline constexpr int StatusUsageError = 2;
inline constexpr int StatusIoFailed = 3;

// args excludes the program name; the result is the exit status.
int RunCli(std::span<const std::string_view> args);

}  // namespace linfuse::cli
