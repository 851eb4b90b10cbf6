#pragma once
// The settings store as a module that linfuse-cli opens only when --settings
// asks for it, so that a run without it starts without QtCore: one entry
// point with C linkage, looked up by name, over the same reader the window
// links. The module lies in ../lib/linfuse/modules from the program, in the build
// tree as where it is installed.
//
// The module links the shared libstdc++ (through QtCore) and the filter its
// own copy linked in, so only C data crosses: texts as pointer and length,
// handed to the filter's callbacks, which copy them before returning. No C++
// object, allocation or exception passes either way; the callbacks must not
// throw.

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// What the read hands back, each call's texts valid only during the call.
struct linfuse_store_reader {
    void* context;
    // Each stored option, in table order: its key and the text save would
    // write for the value read (UTF-8).
    void (*option)(void* context, const char* key, size_t keyLength, const char* text, size_t textLength);
    // The tag list's entries in list order.
    void (*tag)(void* context, const char* text, size_t textLength, int checked);
    // Why the read failed (UTF-8), said once before the entry point returns.
    void (*failure)(void* context, const char* message, size_t messageLength);
};

// The stored options from the file of fileLength bytes (the window's own
// store when file is null). 0 on success, and then every option and tag has
// been handed over; otherwise failure has been called.
typedef int (*linfuse_store_read_entry)(const char* file, size_t fileLength, const struct linfuse_store_reader* reader);

#ifdef __cplusplus
}

namespace linfuse::store {

inline constexpr const char* ModuleName = "linfuse-store.so";
inline constexpr const char* ModuleFolder = "../lib/linfuse/modules";
inline constexpr const char* ReadEntryName = "linfuse_store_read";

}  // namespace linfuse::store
#endif
