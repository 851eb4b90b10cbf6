#pragma once
// The settings store as a module that linfuse-cli opens only when --settings
// asks for it, so that a run without it starts without QtCore: one entry
// point with C linkage, looked up by name, over the same reader the window
// links. The module lies in ../lib/linfuse/modules from the program, in the build
// tree as where it is installed.

#include "ControlValues.h"

#include <string>

namespace linfuse::store {

inline constexpr const char* ModuleName = "linfuse-store.so";
inline constexpr const char* ModuleFolder = "../lib/linfuse/modules";

// The stored options, from file (the window's own store when null) into
// controls. 0 on success; otherwise error holds the reason.
using ReadControlsEntry = int (*)(const char* file, ControlValues* controls, std::string* error);
inline constexpr const char* ReadControlsName = "linfuse_store_read_controls";

}  // namespace linfuse::store
