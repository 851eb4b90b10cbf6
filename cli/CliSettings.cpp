#include "CliSettings.h"

#include "OptionTexts.h"
#include "StoreModule.h"

#include <climits>
#include <dlfcn.h>
#include <new>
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

// What the module hands over, copied into the filter's own values. No
// exception may unwind through the module's frames: a copy that fails is
// noted, and thrown once the read has returned.
struct Received {
    ControlValues Controls;
    std::string Failure;
    bool OutOfMemory = false;

    template <typename Step>
    static void Guarded(void* context, Step step) {
        Received& received = *static_cast<Received*>(context);
        try {
            step(received);
        } catch (...) {
            received.OutOfMemory = true;
        }
    }
    static void Option(void* context, const char* key, std::size_t keyLength, const char* text,
                       std::size_t textLength) noexcept {
        Guarded(context, [&](Received& received) {
            if (const OptionRow* row = store::RowWithKey({key, keyLength}))
                store::ApplySavedText(*row, {text, textLength}, received.Controls);
        });
    }
    static void Tag(void* context, const char* text, std::size_t textLength, int checked) noexcept {
        Guarded(context, [&](Received& received) {
            received.Controls.Tags.push_back(TagItem{std::string(text, textLength), checked != 0});
        });
    }
    static void Failed(void* context, const char* message, std::size_t messageLength) noexcept {
        Guarded(context, [&](Received& received) { received.Failure.assign(message, messageLength); });
    }
};

// The store opened now, for this one read, and kept open to the end: what
// it left behind (QtCore's own state) must not outlive its code.
std::optional<std::string> ReadStoredControls(const SettingsSource& source, ControlValues& controls) {
    void* module = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return std::string("the settings module cannot be opened: ") + dlerror();
    const auto read = reinterpret_cast<linfuse_store_read_entry>(dlsym(module, store::ReadEntryName));
    if (!read) return std::string("the settings module has no reader: ") + dlerror();
    Received received;
    const linfuse_store_reader reader{&received, &Received::Option, &Received::Tag, &Received::Failed};
    const int status =
        source.File ? read(source.File->data(), source.File->size(), &reader) : read(nullptr, 0, &reader);
    if (received.OutOfMemory) throw std::bad_alloc();
    if (status != 0) return received.Failure;
    controls = std::move(received.Controls);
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
