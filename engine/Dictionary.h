#pragma once
// The spelling dictionary that decides whether a hyphen at a line end
// splits one word: hunspell's, one .aff/.dic pair per language in a folder.
// The library is opened only when a run first asks for a dictionary, so
// that a run without JoinHyphens, and the filter's start, never load it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace linfuse {

// The Debian package to install when no dictionary is found.
inline constexpr const char* DictionaryPackage = "hunspell-en-us";

// Where the dictionaries are: LINFUSE_DICTIONARY_DIR when set (tests point it
// at their own), else /usr/share/hunspell.
std::string DictionaryFolder();

// The languages of folder that have both files, sorted.
std::vector<std::string> InstalledLanguages(const std::string& folder);

// The language of a locale name as the environment gives it ("de_DE.UTF-8",
// "fr_CA@euro"); en_US for the C and POSIX locales and for none.
std::string LocaleLanguage(std::string_view locale);

// stored, or when empty the language of the first of LC_ALL, LC_MESSAGES
// and LANG that is set.
std::string ChosenLanguage(const std::string& stored);

class Dictionary {
public:
    // The dictionary of language in folder, opened once per process and
    // kept; null when there is none or the library cannot be opened.
    static std::shared_ptr<const Dictionary> Open(const std::string& folder, const std::string& language);

    // Whether a word (UTF-8) is spelled right.
    bool Knows(std::string_view word) const;

    struct Handle;
    explicit Dictionary(std::unique_ptr<Handle> handle);
    ~Dictionary();
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

private:
    std::unique_ptr<Handle> handle_;
};

}  // namespace linfuse
