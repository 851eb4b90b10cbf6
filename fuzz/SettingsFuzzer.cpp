// Reading a settings file as start-up does, on a file built from the input
// (SettingsCase.h): the option keys of "Settings" and the tag list, with the
// conversions and in the order the window's restore uses. The window's own
// steps (geometry, the folder, putting values into widgets) need a screen
// and widgets and are not fuzzed here; these readers are what both the
// window and linfuse-cli --settings go through.
//
// Checks beyond "no crash": a failure is only the store's Failure, with a
// number of its own and, for a value, a text that names a key it reads; a
// read that succeeds gives ReWrap clear and a tag list sorted as the list
// keeps it, of exactly max(TagCount, 0) entries, or the built-in tags when
// TagCount is -1 or absent.

#include "BuiltInTags.h"
#include "Failure.h"
#include "FuzzText.h"
#include "Numbers.h"
#include "OptionTable.h"
#include "SettingsCase.h"
#include "SettingsStore.h"
#include "StoredOptions.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace linfuse::fuzz {
namespace {

// "Path/File access error", "Type mismatch"
constexpr int FileAccessError = 75;
constexpr int TypeMismatch = 13;

// Hand-edited @-forms make Qt warn; the warnings are not findings.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

QString ScratchFolder() {
    const char* base = QDir(QStringLiteral("/dev/shm")).exists() ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/linfuse-fuzz-settings-XXXXXX";
    if (!mkdtemp(pattern.data())) Broken("mkdtemp failed", pattern);
    static const std::string folder = pattern;
    std::atexit([] { QDir(QString::fromStdString(folder)).removeRecursively(); });
    return QString::fromStdString(folder);
}

// TagCount as the file holds it, read past the store: none when absent.
std::optional<int> StoredTagCount(const QString& path) {
    const QVariant value = QSettings(path, QSettings::IniFormat).value(QStringLiteral("Settings/TagCount"));
    if (!value.isValid()) return std::nullopt;
    const QString text =
        value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(',')) : value.toString();
    const std::optional<double> number = WholeNumber(text.toStdString());
    if (!number) Broken("TagCount read although it is no number", Escape(text.toStdString()));
    // The default rounding mode: to nearest, halves to even.
    const double rounded = std::nearbyint(*number);
    if (!(rounded >= INT16_MIN && rounded <= INT16_MAX))
        Broken("TagCount read although it passes 16 bits", Escape(text.toStdString()));
    return static_cast<int>(rounded);
}

void CheckTagList(const std::vector<TagItem>& tags, std::optional<int> count) {
    if (count.value_or(-1) == -1) {
        if (tags != BuiltInTagList()) Broken("TagCount -1 did not give the built-in tags");
        return;
    }
    const auto expected = static_cast<std::size_t>(std::max(*count, 0));
    if (tags.size() != expected)
        Broken("the tag list does not hold TagCount entries",
               std::to_string(tags.size()) + " entries for TagCount " + std::to_string(*count));
    const auto unsorted = std::adjacent_find(
        tags.begin(), tags.end(), [](const TagItem& a, const TagItem& b) { return TagLess(b.Text, a.Text); });
    if (unsorted != tags.end()) Broken("the tag list is not in the list's order", Escape(unsorted->Text));
}

bool IsReadKey(const std::string& key) {
    if (key == store::TagCountKey) return true;
    return std::any_of(OptionTable.begin(), OptionTable.end(),
                       [&](const OptionRow& row) { return row.Key && key == row.Key; });
}

// A tag entry's key: its position, two digits at least.
bool IsTagKey(const std::string& key) {
    return key.size() >= 2 && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void CheckFailure(const Failure& failure) {
    const std::string& text = failure.Description();
    const int number = failure.Number();
    if (number == FileAccessError) return;
    if (number != TypeMismatch && number != OverflowError && number != InvalidPropertyValue)
        Broken("a failure with a number the store does not raise", std::to_string(number) + ": " + text);
    const std::string lead = "the setting ";
    const std::size_t from = text.find(lead);
    const std::size_t in = text.find(" in [", from);
    const std::size_t to = text.find("] holds \"", in);
    if (from == std::string::npos || in == std::string::npos || to == std::string::npos)
        Broken("a value failure that does not name its key and text", text);
    const std::string key = text.substr(from + lead.size(), in - from - lead.size());
    const std::string section = text.substr(in + 5, to - in - 5);
    // A tag entry fails only as a text in Qt's typed form.
    const bool read = section == "Settings"                         ? IsReadKey(key)
                      : section == "TagName" || section == "TagSet" ? number == TypeMismatch && IsTagKey(key)
                                                                    : false;
    if (!read) Broken("a value failure names a key that is not read", text);
}

void CheckReading(const QString& path) {
    store::SettingsStore store(path);
    ControlValues controls;
    try {
        store.CheckReadable();
        controls = store::ReadStoredControls(store);
    } catch (const Failure& failure) {
        CheckFailure(failure);
        return;
    }
    if (controls.ReWrap) Broken("ReWrap came from the store");
    CheckTagList(controls.Tags, StoredTagCount(path));
}

}  // namespace
}  // namespace linfuse::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace linfuse::fuzz;
    static const QString folder = [] {
        qInstallMessageHandler(Quiet);
        return ScratchFolder();
    }();
    // A new name each time: QSettings keeps files it has read, and a file
    // rewritten within the same instant could be taken for the one it knows.
    static unsigned long long runs = 0;
    const QString path = folder + QStringLiteral("/case-%1.conf").arg(++runs);
    WriteSettingsCase({reinterpret_cast<const char*>(data), size}, path);
    CheckReading(path);
    QFile::remove(path);
    return 0;
}
