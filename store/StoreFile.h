#pragma once
// The settings file as it stands, looked at before Qt reads it. A file that
// is there must be a regular file of at most MaxStoreBytes, readable, and in
// the store's form: empty, or with a [Settings] group. Anything else is a
// failure at once that names the file and the reason: Qt would wait for ever
// on a pipe, run out of memory on a huge file, and take any other file for
// an empty store.
//
// It also keeps each key's text as the file writes it. Qt reads a text that
// begins with a single "@" as a typed value of its own ("@Rect(1 2 3 4)",
// "@Variant(...)") and writes a text that begins with "@" as "@@...", so
// only the file's text tells a typed value from a text.

#include <QHash>
#include <QString>

#include <optional>

namespace linfuse::store {

inline constexpr qint64 MaxStoreBytes = qint64{16} << 20;

class StoreFile {
public:
    // Before a read. mustExist: a missing file is a failure too (else it is
    // a fresh store).
    static StoreFile Read(const QString& path, bool mustExist);
    // Before a write, which creates a missing file: only what Qt could not
    // read at all is refused (a pipe, a device, a huge file); Qt's writing
    // reports the rest.
    static void CheckWritable(const QString& path);

    // The text of "Section/Key" as the file writes it (quotes around it
    // dropped), when the file has the key.
    std::optional<QString> WrittenText(const QString& key) const;

private:
    QHash<QString, QString> written_;
};

// Whether a written text stands for a value of one of Qt's own types.
bool IsTypedValue(const QString& written);

}  // namespace linfuse::store
