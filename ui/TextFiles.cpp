#include "TextFiles.h"

#include "CodePage.h"
#include "Failure.h"
#include "LineEnds.h"

#include <QFile>
#include <QSaveFile>

#include <string_view>

namespace linfuse::ui {

namespace {

// "Path/File access error": the description is the system's reason.
constexpr int FileAccessError = 75;

Failure FileFailure(const QFileDevice& file) {
    return Failure(FileAccessError, "Linfuse", file.errorString().toStdString());
}

QByteArray FileBytes(const QString& text) { return ToLf(text).toUtf8(); }

}  // namespace

QString ReadTextFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw FileFailure(file);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw FileFailure(file);
    return QString::fromStdString(
        DecodeTextBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

void WriteTextFile(const QString& path, const QString& text) {
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) throw FileFailure(file);
    const QByteArray bytes = FileBytes(text);
    if (file.write(bytes) != bytes.size()) {
        const Failure failure = FileFailure(file);
        file.cancelWriting();
        throw failure;
    }
    if (!file.commit()) throw FileFailure(file);
}

void AppendTextFile(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) throw FileFailure(file);
    const QByteArray bytes = FileBytes(text);
    if (file.write(bytes) != bytes.size() || !file.flush()) throw FileFailure(file);
}

}  // namespace linfuse::ui
