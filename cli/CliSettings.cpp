#include "CliSettings.h"

#include "StoreModule.h"

#include <climits>
#include <dlfcn.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace linfuse::cli {
namespace {

// Where the module lies from this program's own folder.
std::string ModulePath() {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string(".");
    folder.resize(folder.rfind('/') == std::string::npos ? 0 : folder.rfind('/'));
    return folder + "/" + store::ModuleFolder + "/" + store::ModuleName;
}

// The store opened now, for this one read, and kept open to the end: what
// it left behind (QtCore's own state) must not outlive its code.
std::optional<std::string> ReadStoredControls(const SettingsSource& source, ControlValues& controls) {
    void* module = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return std::string("the settings module cannot be opened: ") + dlerror();
    const auto read = reinterpret_cast<store::ReadControlsEntry>(dlsym(module, store::ReadControlsName));
    if (!read) return std::string("the settings module has no reader: ") + dlerror();
    std::string error;
    if (read(source.File ? source.File->c_str() : nullptr, &controls, &error) != 0) return error;
    return std::nullopt;
}

std::string Titled(const std::string& text) { return "Settings Error: " + text; }

}  // namespace

CommandLine ParseWithSettings(std::span<const std::string_view> args) {
    ParseResult parsed = ParseArguments(args);
    if (auto* error = std::get_if<UsageError>(&parsed)) return std::move(*error);
    const CliOptions& options = std::get<CliOptions>(parsed);
    if (!options.Settings || options.Help || options.Version) return std::move(std::get<CliOptions>(parsed));
    const SettingsSource source = *options.Settings;
    ControlValues stored;
    if (const std::optional<std::string> error = ReadStoredControls(source, stored))
        return SettingsError{Titled(*error)};
    // Parsed once more over the stored options: what was typed wins wherever it stands.
    parsed = ParseArguments(args, std::move(stored));
    if (auto* error = std::get_if<UsageError>(&parsed)) return std::move(*error);
    return std::move(std::get<CliOptions>(parsed));
}

}  // namespace linfuse::cli
