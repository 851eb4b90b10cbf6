#include "SettingsStore.h"

#include "Failure.h"

#include <QStringList>

namespace linfuse::store {

namespace {

// "Path/File access error"
constexpr int FileAccessError = 75;

// The product name addresses the store, as organisation and application.
constexpr QLatin1StringView StoreName("Linfuse");

QString Path(const char* section, const QString& key) {
    return QString::fromLatin1(section) + QLatin1Char('/') + key;
}

Failure StoreFailure(const char* what, const QString& file) {
    return Failure(FileAccessError, "Linfuse",
                   (QString::fromLatin1(what) + QStringLiteral(" the settings file ") + file).toStdString());
}

}  // namespace

void RestoreRecord::Read(const QString& section, const QString& key) { read_.emplace(section, key); }

bool RestoreRecord::MaySave(const QString& section, const QString& key) const {
    if (complete_) return true;
    if (section == QLatin1String(TagNameSection) || section == QLatin1String(TagSetSection))
        return MaySave(QString::fromLatin1(SettingsSection), QString::fromLatin1(TagCountKey));
    return read_.count({section, key}) > 0;
}

SettingsStore::SettingsStore(RestoreRecord& record) : SettingsStore() { record_ = &record; }

SettingsStore::SettingsStore() : settings_(QSettings::NativeFormat, QSettings::UserScope, StoreName, StoreName) {
    settings_.setFallbacksEnabled(false);
}

SettingsStore::SettingsStore(const QString& iniFile) : settings_(iniFile, QSettings::IniFormat) {
    settings_.setFallbacksEnabled(false);
}

void SettingsStore::CheckReadable() const {
    if (settings_.status() != QSettings::NoError) throw StoreFailure("Cannot read", FileName());
}

StoredText SettingsStore::Read(const char* section, const QString& key, const QString& fallback) {
    if (record_) record_->Read(QString::fromLatin1(section), key);
    const QVariant value = settings_.value(Path(section, key));
    StoredText stored{QString::fromLatin1(section), key, fallback, FileName()};
    // An unquoted comma in a hand-edited file makes Qt read a list.
    if (value.typeId() == QMetaType::QStringList) {
        stored.text = value.toStringList().join(QLatin1Char(','));
    } else if (value.isValid()) {
        stored.text = value.toString();
    }
    return stored;
}

void SettingsStore::Write(const char* section, const QString& key, const QString& text) {
    if (!record_ || record_->MaySave(QString::fromLatin1(section), key))
        settings_.setValue(Path(section, key), text);
}

void SettingsStore::Sync() {
    settings_.sync();
    if (settings_.status() != QSettings::NoError) throw StoreFailure("Cannot write", FileName());
}

}  // namespace linfuse::store
