#include "CliSettings.h"

#include "Failure.h"
#include "SettingsStore.h"
#include "StoredOptions.h"

#include <QByteArray>
#include <QFile>

namespace linfuse::cli {
namespace {

ControlValues StoredControls(store::SettingsStore& store) {
    store.CheckReadable();
    return store::ReadStoredControls(store);
}

// The window's own store may be missing: then it is a fresh one. A file
// named on the command line must be there.
ControlValues StoredControls(const SettingsSource& source) {
    if (!source.File) {
        store::SettingsStore store;
        return StoredControls(store);
    }
    store::SettingsStore store(QFile::decodeName(QByteArray::fromStdString(*source.File)));
    return StoredControls(store);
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
    try {
        stored = StoredControls(source);
    } catch (const Failure& failure) {
        return SettingsError{Titled(failure.Description())};
    }
    // Parsed once more over the stored options: what was typed wins wherever it stands.
    parsed = ParseArguments(args, std::move(stored));
    if (auto* error = std::get_if<UsageError>(&parsed)) return std::move(*error);
    return std::move(std::get<CliOptions>(parsed));
}

}  // namespace linfuse::cli
