#include "StoreModule.h"

#include "Failure.h"
#include "SettingsStore.h"
#include "StoredOptions.h"

#include <QByteArray>
#include <QFile>

#include <exception>

namespace {

linfuse::ControlValues StoredControls(linfuse::store::SettingsStore& store) {
    store.CheckReadable();
    return linfuse::store::ReadStoredControls(store);
}

}  // namespace

// The window's own store may be missing: then it is a fresh one. A file
// named on the command line must be there.
extern "C" __attribute__((visibility("default"))) int linfuse_store_read_controls(const char* file,
                                                                                  linfuse::ControlValues* controls,
                                                                                  std::string* error);

extern "C" int linfuse_store_read_controls(const char* file, linfuse::ControlValues* controls, std::string* error) {
    // Nothing may leave the module but the result: the program that opened
    // it need not share its exceptions.
    try {
        if (!file) {
            linfuse::store::SettingsStore store;
            *controls = StoredControls(store);
        } else {
            linfuse::store::SettingsStore store(QFile::decodeName(QByteArray(file)));
            *controls = StoredControls(store);
        }
        return 0;
    } catch (const linfuse::Failure& failure) {
        *error = failure.Description();
    } catch (const std::exception& exception) {
        *error = exception.what();
    }
    return 1;
}
