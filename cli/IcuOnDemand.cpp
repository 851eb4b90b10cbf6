// The few ICU functions the engine calls, for the filter: ICU is opened on
// the first call instead of at start-up, where loading it would cost more
// than the rest of a run on a short mail. Only runs that narrow a letter
// beyond the code page's chart, or keep all letters, call them. Each
// definition takes ICU's own (renamed) name and forwards to ICU's function.

#include "CliIo.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uvernum.h>

#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace {

#define LINFUSE_NAME(name) LINFUSE_TEXT(name)
#define LINFUSE_TEXT(name) #name

void* Library() {
    static void* const library = dlopen("libicuuc.so." LINFUSE_NAME(U_ICU_VERSION_MAJOR_NUM), RTLD_NOW | RTLD_LOCAL);
    return library;
}

// ICU's function of that name; a program that cannot have it ends.
template <typename Function>
Function Find(const char* name) {
    void* const library = Library();
    void* const entry = library ? dlsym(library, name) : nullptr;
    if (!entry) {
        linfuse::cli::ReportLine(std::string("linfuse-cli: ICU cannot be loaded: ") + dlerror());
        std::_Exit(3);
    }
    return reinterpret_cast<Function>(entry);
}

}  // namespace

U_CAPI int8_t U_EXPORT2 u_charType(UChar32 c) {
    static const auto icu = Find<decltype(&u_charType)>(LINFUSE_NAME(u_charType));
    return icu(c);
}

U_CAPI int32_t U_EXPORT2 u_getIntPropertyValue(UChar32 c, UProperty which) {
    static const auto icu = Find<decltype(&u_getIntPropertyValue)>(LINFUSE_NAME(u_getIntPropertyValue));
    return icu(c, which);
}

U_CAPI UBool U_EXPORT2 u_hasBinaryProperty(UChar32 c, UProperty which) {
    static const auto icu = Find<decltype(&u_hasBinaryProperty)>(LINFUSE_NAME(u_hasBinaryProperty));
    return icu(c, which);
}

U_CAPI const UNormalizer2* U_EXPORT2 unorm2_getNFKDInstance(UErrorCode* status) {
    static const auto icu = Find<decltype(&unorm2_getNFKDInstance)>(LINFUSE_NAME(unorm2_getNFKDInstance));
    return icu(status);
}

U_CAPI int32_t U_EXPORT2 unorm2_normalize(const UNormalizer2* norm2, const UChar* src, int32_t length, UChar* dest,
                                          int32_t capacity, UErrorCode* status) {
    static const auto icu = Find<decltype(&unorm2_normalize)>(LINFUSE_NAME(unorm2_normalize));
    return icu(norm2, src, length, dest, capacity, status);
}
