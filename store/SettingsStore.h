#pragma once
// The per-user settings store: texts addressed by section and key under the
// product name, in the file of Qt's native format for the user scope (on
// Linux $XDG_CONFIG_HOME/Linfuse/Linfuse.conf, which a user can read and
// edit). No system-wide file is read. Nothing is ever deleted from it.
// Needs QtCore only, so that linfuse-cli can read it too.
//
// The file is looked at (StoreFile) before Qt reads it, and only when a key
// is first read or written; Qt's own warnings about its texts stay unsaid,
// the store reports what matters itself.

#include "StoreFile.h"

#include "StoreKeys.h"

#include <QSettings>
#include <QString>

#include <optional>
#include <set>
#include <utility>

namespace linfuse::store {

// A stored text with where it came from, so a failure can name it.
struct StoredText {
    QString section;
    QString key;
    QString text;
    QString file;
};

// The keys start-up read. A start-up that stopped at a damaged value leaves
// the later keys unread; shut-down then writes back only the keys that were
// read (the damaged one repaired from its control), so every setting after
// it keeps its stored value.
class RestoreRecord {
public:
    void Read(const QString& section, const QString& key);
    void Finish() { complete_ = true; }
    // The tag entries go with TagCount: the count and the entries are one list.
    bool MaySave(const QString& section, const QString& key) const;

private:
    std::set<std::pair<QString, QString>> read_;
    bool complete_ = false;
};

class SettingsStore {
public:
    // The user's store; record notes every key read.
    explicit SettingsStore(RestoreRecord& record);
    SettingsStore();
    // A file of the same form elsewhere (linfuse-cli --settings=FILE), which
    // must be there.
    explicit SettingsStore(const QString& iniFile);

    // A store file that cannot be read, or is no settings file, is a failure.
    void CheckReadable();

    // The stored text, or fallback when the key is absent. A value Qt would
    // read as one of its own types is a type mismatch.
    StoredText Read(const char* section, const QString& key, const QString& fallback);
    // Creates or replaces the value; held until Sync.
    void Write(const char* section, const QString& key, const QString& text);
    // Writes the file when anything was written; a file that cannot be
    // written is a failure.
    void Sync();

    QString FileName() const { return file_; }

private:
    // Qt's reading of the file, once StoreFile has looked at it for a read
    // or for a write.
    QSettings& ForReading();
    QSettings& ForWriting();
    QSettings& Open();

    QString file_;
    bool mustExist_ = false;
    std::optional<StoreFile> checked_;
    std::optional<QSettings> settings_;
    RestoreRecord* record_ = nullptr;
};

}  // namespace linfuse::store
