#include "StoreFile.h"

#include "Failure.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace linfuse::store {
namespace {

// "Path/File access error"
constexpr int FileAccessError = 75;

[[noreturn]] void Refuse(const QString& reason, const QString& path) {
    throw Failure(FileAccessError, "Linfuse", (reason + QStringLiteral(" - Error Reading ") + path).toStdString());
}

[[noreturn]] void RefuseForSystem(int error, const QString& path) {
    Refuse(QString::fromStdString(Failure::System(error).Description()), path);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// What Qt could not read at all: a pipe (its reading would wait for a
// writer), a device, a file past a settings file's size.
void RefuseUnreadableKind(const struct stat& info, const QString& path) {
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) Refuse(QStringLiteral("Not a regular file"), path);
    if (info.st_size > MaxStoreBytes)
        Refuse(QStringLiteral("File too large: %1 bytes (a settings file holds at most 16 MB)").arg(info.st_size),
               path);
}

// At most MaxStoreBytes of a regular file, opened without waiting.
QByteArray CheckedBytes(const QString& path, bool mustExist) {
    const Descriptor file(open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0) {
        if (errno == ENOENT && !mustExist) return {};
        RefuseForSystem(errno, path);
    }
    struct stat info {};
    if (fstat(file.Get(), &info) != 0) RefuseForSystem(errno, path);
    RefuseUnreadableKind(info, path);
    if (S_ISDIR(info.st_mode)) RefuseForSystem(EISDIR, path);
    QByteArray bytes(static_cast<qsizetype>(info.st_size), '\0');
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(file.Get(), bytes.data() + got, static_cast<std::size_t>(bytes.size() - got));
        if (n > 0) got += n;
        else if (n == 0) break;
        else if (errno != EINTR) RefuseForSystem(errno, path);
    }
    bytes.truncate(got);
    return bytes;
}

// Lines as Qt's reading takes them: "[Section]" opens a group, "key=text"
// gives a key of it, ";" begins a comment; a key of the top group may hold
// its group ("Settings\\Zone").
QHash<QString, QString> WrittenTexts(const QString& text, bool& settingsGroup) {
    QHash<QString, QString> written;
    QString group;
    const QString withoutMark = text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    for (const QString& rawLine : withoutMark.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            group = line.mid(1, line.indexOf(QLatin1Char(']')) - 1).trimmed();
            if (group == QLatin1String("General")) group.clear();
            settingsGroup = settingsGroup || group == QLatin1String("Settings");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) continue;
        QString key = line.left(equals).trimmed();
        key.replace(QLatin1Char('\\'), QLatin1Char('/'));
        QString value = line.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        written.insert(group.isEmpty() ? key : group + QLatin1Char('/') + key, value);
    }
    return written;
}

}  // namespace

StoreFile StoreFile::Read(const QString& path, bool mustExist) {
    const QByteArray bytes = CheckedBytes(path, mustExist);
    StoreFile file;
    bool settingsGroup = false;
    file.written_ = WrittenTexts(QString::fromUtf8(bytes), settingsGroup);
    if (!bytes.trimmed().isEmpty() && !settingsGroup)
        Refuse(QStringLiteral("Not a settings file: no [Settings] group"), path);
    return file;
}

void StoreFile::CheckWritable(const QString& path) {
    struct stat info {};
    if (stat(QFile::encodeName(path).constData(), &info) == 0) RefuseUnreadableKind(info, path);
}

std::optional<QString> StoreFile::WrittenText(const QString& key) const {
    const auto found = written_.constFind(key);
    if (found == written_.constEnd()) return std::nullopt;
    return *found;
}

bool IsTypedValue(const QString& written) {
    return written.startsWith(QLatin1Char('@')) && !written.startsWith(QLatin1String("@@"));
}

}  // namespace linfuse::store
