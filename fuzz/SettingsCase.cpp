#include "SettingsCase.h"

#include "FuzzText.h"

#include <QByteArray>
#include <QFile>
#include <QSettings>

#include <string>

namespace linfuse::fuzz {
namespace {

QString Text(std::string_view field) { return QString::fromStdString(Unescape(field)); }

// "Settings", "TagName" or "TagSet" for the line's first word; empty for others.
QString Section(std::string_view word) {
    if (word == "S") return QStringLiteral("Settings");
    if (word == "N") return QStringLiteral("TagName");
    if (word == "T") return QStringLiteral("TagSet");
    return {};
}

}  // namespace

void WriteSettingsCase(std::string_view data, const QString& path) {
    QFile::remove(path);
    QByteArray handEdits;
    {
        QSettings file(path, QSettings::IniFormat);
        for (std::string_view line : SplitLines(data)) {
            std::string_view rest;
            const std::string_view word = FirstWord(line, &rest);
            if (word == "raw") {
                handEdits += QByteArray::fromStdString(Unescape(rest)) + '\n';
                continue;
            }
            const QString section = Section(word);
            if (section.isEmpty()) continue;
            std::string_view value;
            const std::string_view key = FirstWord(rest, &value);
            if (!key.empty()) file.setValue(section + QLatin1Char('/') + Text(key), Text(value));
        }
    }
    if (handEdits.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::Append)) Broken("cannot add to the settings file", path.toStdString());
    file.write(handEdits);
}

}  // namespace linfuse::fuzz
