#include "CliSettings.h"

#include "Failure.h"
#include "SettingsStore.h"
#include "StoredOptions.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace linfuse::cli {
namespace {

// QSettings takes a file that is not there for an empty store; a file named
// on the command line must be there and readable. The system's reason, or
// none.
std::optional<int> UnreadableReason(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    struct stat status {};
    const bool folder = ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
    ::close(fd);
    if (folder) return EISDIR;
    return std::nullopt;
}

ControlValues StoredControls(store::SettingsStore& store) {
    store.CheckReadable();
    return store::ReadStoredControls(store);
}

// The window's own store may be missing: then it is a fresh one.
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
    if (source.File) {
        if (const std::optional<int> reason = UnreadableReason(*source.File))
            return SettingsError{Titled(Failure::System(*reason).Description() + " - Error Reading " + *source.File)};
    }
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
