#include "TextFiles.h"

#include "Failure.h"
#include "LineEnds.h"
#include "TextBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace linfuse::ui {

namespace {

// "Path/File access error": the description is the system's reason.
constexpr int FileAccessError = 75;

Failure FileFailure(const QFileDevice& file) {
    return Failure(FileAccessError, "Linfuse", file.errorString().toStdString());
}

// Qt words a few refusals itself ("file to open is a directory", "Filename
// refers to a directory"); the filter says what the system says.
Failure SystemFailure(int error) { return Failure(FileAccessError, "Linfuse", std::strerror(error)); }

// Closed on every way out; QFile only reads through it.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// What QSaveFile would refuse in its own words, refused in the system's.
void CheckReplaceable(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0) return;  // a new file: creating it says why not
    if (S_ISDIR(info.st_mode)) throw SystemFailure(EISDIR);
    if (::access(name.constData(), W_OK) != 0) throw SystemFailure(errno);
}

QByteArray FileBytes(const QString& text) { return ToLf(text).toUtf8(); }

// Unbuffered, and on after a short write: QFile reports a short write without
// a reason, and a flush that fails inside QSaveFile::commit() would pass for
// a finished file. The write after a short one fails with the system's
// reason ("No space left on device", "File too large").
bool WriteWhole(QFileDevice& file, const QByteArray& bytes) {
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 put = file.write(bytes.constData() + done, bytes.size() - done);
        if (put <= 0) return false;
        done += put;
    }
    return true;
}

// A pipe or a device has no content to replace: replacing it through a
// temporary file would put a plain file in its place (root's /dev/null too).
bool IsSpecialFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
}

void WriteInto(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteWhole(file, bytes)) throw FileFailure(file);
}

}  // namespace

// A folder opens for reading; reading it fails with the system's reason.
QString ReadTextFile(const QString& path) {
    const Descriptor opened{::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)};
    if (opened.fd < 0) throw SystemFailure(errno);
    QFile file;
    if (!file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) throw FileFailure(file);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw FileFailure(file);
    return QString::fromStdString(
        DecodeTextBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

void WriteTextFile(const QString& path, const QString& text) {
    const QByteArray bytes = FileBytes(text);
    if (IsSpecialFile(path)) return WriteInto(path, bytes);
    CheckReplaceable(path);
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) throw FileFailure(file);
    if (!WriteWhole(file, bytes)) {
        const Failure failure = FileFailure(file);
        file.cancelWriting();
        throw failure;
    }
    if (!file.commit()) throw FileFailure(file);
}

void AppendTextFile(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) throw FileFailure(file);
    if (!WriteWhole(file, FileBytes(text))) throw FileFailure(file);
}

}  // namespace linfuse::ui
