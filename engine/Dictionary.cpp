#include "Dictionary.h"

#include <hunspell/hunspell.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

namespace linfuse {
namespace {

// The four functions of the library's C interface that the engine uses,
// looked up once; each null when the library is not there.
struct Library {
    decltype(&::Hunspell_create) create = nullptr;
    decltype(&::Hunspell_destroy) destroy = nullptr;
    decltype(&::Hunspell_spell) spell = nullptr;
    decltype(&::Hunspell_get_dic_encoding) encoding = nullptr;

    bool Loaded() const { return create && destroy && spell && encoding; }
};

template <typename Function>
void Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
}

const Library& TheLibrary() {
    static const Library library = [] {
        Library l;
        void* const handle = dlopen("libhunspell-1.7.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle) return l;
        Find(handle, "Hunspell_create", l.create);
        Find(handle, "Hunspell_destroy", l.destroy);
        Find(handle, "Hunspell_spell", l.spell);
        Find(handle, "Hunspell_get_dic_encoding", l.encoding);
        return l;
    }();
    return library;
}

// A word in the dictionary's own encoding; empty when the encoding has no
// form for one of its characters.
std::string Encoded(std::string_view utf8, UConverter* converter) {
    UErrorCode status = U_ZERO_ERROR;
    std::u16string wide(utf8.size(), u'\0');
    int32_t length = 0;
    u_strFromUTF8(wide.data(), static_cast<int32_t>(wide.size()), &length, utf8.data(),
                  static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status)) return {};
    std::string out(4 * static_cast<std::size_t>(length) + 4, '\0');
    const int32_t written =
        ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()), wide.data(), length, &status);
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<std::size_t>(written));
    return out;
}

}  // namespace

struct Dictionary::Handle {
    Hunhandle* hunspell = nullptr;
    UConverter* converter = nullptr;  // null for a UTF-8 dictionary
    std::mutex lock;                  // neither is safe to share between threads

    ~Handle() {
        if (converter) ucnv_close(converter);
        if (hunspell) TheLibrary().destroy(hunspell);
    }
};

std::string DictionaryFolder() {
    const char* const folder = std::getenv("LINFUSE_DICTIONARY_DIR");
    return folder && *folder ? folder : "/usr/share/hunspell";
}

std::vector<std::string> InstalledLanguages(const std::string& folder) {
    std::vector<std::string> languages;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() != ".dic") continue;
        std::filesystem::path aff = path;
        aff.replace_extension(".aff");
        if (std::filesystem::exists(aff, error)) languages.push_back(path.stem().string());
    }
    std::sort(languages.begin(), languages.end());
    return languages;
}

std::string LocaleLanguage(std::string_view locale) {
    const std::string_view language = locale.substr(0, locale.find_first_of(".@"));
    if (language.empty() || language == "C" || language == "POSIX") return "en_US";
    return std::string(language);
}

std::string ChosenLanguage(const std::string& stored) {
    if (!stored.empty()) return stored;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* const value = std::getenv(variable);
        if (value && *value) return LocaleLanguage(value);
    }
    return LocaleLanguage("");
}

Dictionary::Dictionary(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
Dictionary::~Dictionary() = default;

std::shared_ptr<const Dictionary> Dictionary::Open(const std::string& folder, const std::string& language) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<const Dictionary>> opened;
    const std::lock_guard<std::mutex> guard(lock);
    const std::string base = folder + "/" + language;
    if (const auto found = opened.find(base); found != opened.end()) return found->second;
    std::shared_ptr<const Dictionary>& dictionary = opened[base];
    const Library& library = TheLibrary();
    std::error_code error;
    // A name with a folder in it would reach outside the dictionaries.
    if (language.empty() || language.find('/') != std::string::npos || !library.Loaded() ||
        !std::filesystem::exists(base + ".aff", error) || !std::filesystem::exists(base + ".dic", error))
        return dictionary;
    auto handle = std::make_unique<Handle>();
    handle->hunspell = library.create((base + ".aff").c_str(), (base + ".dic").c_str());
    if (!handle->hunspell) return dictionary;
    const std::string encoding = library.encoding(handle->hunspell);
    if (encoding != "UTF-8" && encoding != "utf-8") {
        UErrorCode status = U_ZERO_ERROR;
        handle->converter = ucnv_open(encoding.c_str(), &status);
        if (U_FAILURE(status)) return dictionary;
        ucnv_setFromUCallBack(handle->converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    }
    dictionary = std::make_shared<const Dictionary>(std::move(handle));
    return dictionary;
}

bool Dictionary::Knows(std::string_view word) const {
    const std::lock_guard<std::mutex> guard(handle_->lock);
    const std::string encoded = handle_->converter ? Encoded(word, handle_->converter) : std::string(word);
    return !encoded.empty() && TheLibrary().spell(handle_->hunspell, encoded.c_str()) != 0;
}

}  // namespace linfuse
