#pragma once
// Running a program where file permission bits bind. An ordinary user's
// processes obey them anyway; root's obey them once capsh has dropped the
// two capabilities that override them (CI runs as root).

#include <optional>
#include <string>
#include <vector>

namespace linfuse::test {

// argv as is for an ordinary user; for root, argv run under capsh without
// cap_dac_override and cap_dac_read_search. None when that cannot be arranged.
std::optional<std::vector<std::string>> UnprivilegedArgv(std::vector<std::string> argv);

inline constexpr const char* noUnprivilegedRun = "running as root and capsh cannot drop cap_dac_override here";

}  // namespace linfuse::test
