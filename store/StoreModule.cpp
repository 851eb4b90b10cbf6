#include "StoreModule.h"

#include "Failure.h"
#include "SettingsStore.h"
#include "StoredOptions.h"

#include <QByteArray>
#include <QFile>

#include <exception>
#include <string>

namespace {

linfuse::ControlValues StoredControls(const char* file, std::size_t fileLength) {
    // The window's own store may be missing: then it is a fresh one. A file
    // named on the command line must be there.
    if (!file) {
        linfuse::store::SettingsStore store;
        store.CheckReadable();
        return linfuse::store::ReadStoredControls(store);
    }
    linfuse::store::SettingsStore store(QFile::decodeName(QByteArray(file, static_cast<qsizetype>(fileLength))));
    store.CheckReadable();
    return linfuse::store::ReadStoredControls(store);
}

// The values read, as the texts save would write them: the filter rebuilds
// its controls from them on the same table.
void HandOver(const linfuse::ControlValues& controls, const linfuse_store_reader& reader) {
    for (const linfuse::OptionRow& row : linfuse::OptionTable) {
        if (!row.Key) continue;
        const std::string key(row.Key);
        const QByteArray text = linfuse::store::SavedText(row, controls).toUtf8();
        reader.option(reader.context, key.data(), key.size(), text.constData(), static_cast<std::size_t>(text.size()));
    }
    for (const linfuse::TagItem& tag : controls.Tags)
        reader.tag(reader.context, tag.Text.data(), tag.Text.size(), tag.Checked ? 1 : 0);
}

void Fail(const linfuse_store_reader& reader, const std::string& message) {
    reader.failure(reader.context, message.data(), message.size());
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int linfuse_store_read(const char* file, size_t fileLength,
                                                                         const linfuse_store_reader* reader);

extern "C" int linfuse_store_read(const char* file, size_t fileLength, const linfuse_store_reader* reader) {
    // Nothing may leave the module but the result: the program that opened
    // it need not share its exceptions.
    try {
        HandOver(StoredControls(file, fileLength), *reader);
        return 0;
    } catch (const linfuse::Failure& failure) {
        Fail(*reader, failure.Description());
    } catch (const std::exception& exception) {
        Fail(*reader, exception.what());
    } catch (...) {
        Fail(*reader, "the settings could not be read");
    }
    return 1;
}
