#include "SettingsStore.h"

#include "Failure.h"
#include "StoredValue.h"

#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>

namespace linfuse::store {

namespace {

// "Path/File access error"
constexpr int FileAccessError = 75;

QString Path(const char* section, const QString& key) { return QString::fromLatin1(section) + QLatin1Char('/') + key; }

Failure StoreFailure(const char* what, const QString& file) {
    return Failure(FileAccessError, "Linfuse",
                   (QString::fromLatin1(what) + QStringLiteral(" the settings file ") + file).toStdString());
}

// The file Qt's native format has for the user scope under the product's
// name, as setPath and the environment make it, learnt from a name that
// no store has: that looks at one missing file and reads nothing.
QString UserStoreFile() {
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral(".linfuse-store-folder"));
    const QString folder = QFileInfo(probe.fileName()).path();
    return folder + QStringLiteral("/Linfuse/Linfuse.conf");
}

// Qt's messages stay unsaid while it reads or writes the store.
class QuietQt {
public:
    QuietQt() : previous_(qInstallMessageHandler(Drop)) {}
    ~QuietQt() { qInstallMessageHandler(previous_); }
    QuietQt(const QuietQt&) = delete;
    QuietQt& operator=(const QuietQt&) = delete;

private:
    static void Drop(QtMsgType, const QMessageLogContext&, const QString&) {}
    QtMessageHandler previous_;
};

}  // namespace

void RestoreRecord::Read(const QString& section, const QString& key) { read_.emplace(section, key); }

bool RestoreRecord::MaySave(const QString& section, const QString& key) const {
    if (complete_) return true;
    if (section == QLatin1String(TagNameSection) || section == QLatin1String(TagSetSection))
        return MaySave(QString::fromLatin1(SettingsSection), QString::fromLatin1(TagCountKey));
    return read_.count({section, key}) > 0;
}

SettingsStore::SettingsStore(RestoreRecord& record) : SettingsStore() { record_ = &record; }

SettingsStore::SettingsStore() : file_(UserStoreFile()) {}

SettingsStore::SettingsStore(const QString& iniFile) : file_(iniFile), mustExist_(true) {}

QSettings& SettingsStore::ForReading() {
    if (!checked_) checked_ = StoreFile::Read(file_, mustExist_);
    return Open();
}

QSettings& SettingsStore::ForWriting() {
    if (!settings_) StoreFile::CheckWritable(file_);
    return Open();
}

QSettings& SettingsStore::Open() {
    if (!settings_) {
        const QuietQt quiet;
        settings_.emplace(file_, QSettings::IniFormat);
    }
    return *settings_;
}

void SettingsStore::CheckReadable() {
    if (ForReading().status() != QSettings::NoError) throw StoreFailure("Cannot read", FileName());
}

StoredText SettingsStore::Read(const char* section, const QString& key, const QString& fallback) {
    if (record_) record_->Read(QString::fromLatin1(section), key);
    const QString path = Path(section, key);
    QSettings& settings = ForReading();
    const QuietQt quiet;
    const QVariant value = settings.value(path);
    StoredText stored{QString::fromLatin1(section), key, fallback, FileName()};
    const std::optional<QString> written = checked_->WrittenText(path);
    // An unquoted comma in a hand-edited file makes Qt read a list.
    if (value.typeId() == QMetaType::QStringList) {
        stored.text = value.toStringList().join(QLatin1Char(','));
    } else if (value.typeId() == QMetaType::QString) {
        stored.text = value.toString();
    } else if (settings.contains(path)) {
        stored.text = written.value_or(QString());
        throw TypeMismatch(stored);
    }
    if (written && IsTypedValue(*written)) {
        stored.text = *written;
        throw TypeMismatch(stored);
    }
    return stored;
}

void SettingsStore::Write(const char* section, const QString& key, const QString& text) {
    if (record_ && !record_->MaySave(QString::fromLatin1(section), key)) return;
    QSettings& settings = ForWriting();
    const QuietQt quiet;
    settings.setValue(Path(section, key), text);
}

void SettingsStore::Sync() {
    if (!settings_) return;  // nothing read, nothing written
    const QuietQt quiet;
    settings_->sync();
    if (settings_->status() != QSettings::NoError) throw StoreFailure("Cannot write", FileName());
}

}  // namespace linfuse::store
