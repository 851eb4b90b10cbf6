#include "IsolatedEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace linfuse::test {
namespace {

namespace fs = std::filesystem;

struct UserFolder {
    const char* variable;
    const char* name;
};

constexpr UserFolder userFolders[] = {
    {"HOME", "home"},
    {"XDG_CONFIG_HOME", "config"},
    {"XDG_DATA_HOME", "data"},
    {"XDG_CACHE_HOME", "cache"},
    {"XDG_STATE_HOME", "state"},
    {"XDG_RUNTIME_DIR", "runtime"},
};

// The system search paths fall back to their defaults; the rest would lead
// to the caller's display or desktop session.
constexpr const char* removed[] = {
    "DISPLAY",          "WAYLAND_DISPLAY",          "XAUTHORITY",
    "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP",      "XDG_SESSION_DESKTOP",
    "DESKTOP_SESSION",  "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER",
    "XDG_DATA_DIRS",    "XDG_CONFIG_DIRS",
};

bool IsQtVariable(std::string_view entry) { return entry.substr(0, 3) == "QT_"; }

}  // namespace

std::vector<EnvironmentChange> IsolatedEnvironment(const std::string& folder) {
    std::vector<EnvironmentChange> changes;
    for (const UserFolder& user : userFolders) {
        const fs::path path = fs::path(folder) / user.name;
        fs::create_directories(path);
        changes.emplace_back(user.variable, path.string());
    }
    fs::permissions(fs::path(folder) / "runtime", fs::perms::owner_all);
    for (const char* name : removed) changes.emplace_back(name, std::nullopt);
    changes.emplace_back("LINFUSE_DICTIONARY_DIR", LINFUSE_TEST_DICTIONARIES);
    // The C locale: English texts, whatever language the caller reads.
    changes.emplace_back("LANG", "C");
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) changes.emplace_back(name, std::nullopt);
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        if (IsQtVariable(text)) changes.emplace_back(std::string(text.substr(0, text.find('='))), std::nullopt);
    }
    return changes;
}

IsolatedProcess::IsolatedProcess() {
    std::string pattern = (fs::temp_directory_path() / "linfuse-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the test's environment");
    folder_ = pattern;
    for (const auto& [name, value] : IsolatedEnvironment(folder_)) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
}

IsolatedProcess::~IsolatedProcess() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

}  // namespace linfuse::test
