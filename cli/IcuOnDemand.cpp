// The ICU functions the engine calls, for the filter: ICU is opened on
// the first call instead of at start-up, where loading it would cost more
// than the rest of a run on a short mail. Only runs that narrow a letter
// beyond the code page's chart, or keep all letters, call them. Each
// definition takes ICU's own (renamed) name and forwards to ICU's function.

#include "CliIo.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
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

// Each forwarder has the declaration's own type, so a signature that does
// not match ICU's header does not compile.
#define LINFUSE_FORWARD(Result, name, parameters, arguments)               \
    U_CAPI Result U_EXPORT2 name parameters {                              \
        static const auto icu = Find<decltype(&name)>(LINFUSE_NAME(name)); \
        return icu arguments;                                              \
    }

// clang-format off
LINFUSE_FORWARD(int8_t, u_charType, (UChar32 c), (c))
LINFUSE_FORWARD(int32_t, u_getIntPropertyValue, (UChar32 c, UProperty which), (c, which))
LINFUSE_FORWARD(UBool, u_hasBinaryProperty, (UChar32 c, UProperty which), (c, which))
LINFUSE_FORWARD(UBool, u_isalpha, (UChar32 c), (c))
LINFUSE_FORWARD(UBool, u_islower, (UChar32 c), (c))
LINFUSE_FORWARD(const UNormalizer2*, unorm2_getNFKDInstance, (UErrorCode* status), (status))
LINFUSE_FORWARD(int32_t, unorm2_normalize,
                (const UNormalizer2* norm2, const UChar* src, int32_t length, UChar* dest, int32_t capacity,
                 UErrorCode* status),
                (norm2, src, length, dest, capacity, status))
LINFUSE_FORWARD(int32_t, unorm2_getDecomposition,
                (const UNormalizer2* norm2, UChar32 c, UChar* decomposition, int32_t capacity, UErrorCode* status),
                (norm2, c, decomposition, capacity, status))
LINFUSE_FORWARD(UChar*, u_strFromUTF8,
                (UChar* dest, int32_t capacity, int32_t* length, const char* src, int32_t srcLength,
                 UErrorCode* status),
                (dest, capacity, length, src, srcLength, status))
LINFUSE_FORWARD(char*, u_strToUTF8,
                (char* dest, int32_t capacity, int32_t* length, const UChar* src, int32_t srcLength,
                 UErrorCode* status),
                (dest, capacity, length, src, srcLength, status))
LINFUSE_FORWARD(UConverter*, ucnv_open, (const char* name, UErrorCode* status), (name, status))
LINFUSE_FORWARD(void, ucnv_close, (UConverter* converter), (converter))
LINFUSE_FORWARD(int32_t, ucnv_fromUChars,
                (UConverter* converter, char* dest, int32_t capacity, const UChar* src, int32_t srcLength,
                 UErrorCode* status),
                (converter, dest, capacity, src, srcLength, status))
LINFUSE_FORWARD(void, ucnv_setFromUCallBack,
                (UConverter* converter, UConverterFromUCallback action, const void* context,
                 UConverterFromUCallback* oldAction, const void** oldContext, UErrorCode* status),
                (converter, action, context, oldAction, oldContext, status))
LINFUSE_FORWARD(void, UCNV_FROM_U_CALLBACK_STOP,
                (const void* context, UConverterFromUnicodeArgs* arguments, const UChar* units, int32_t length,
                 UChar32 c, UConverterCallbackReason reason, UErrorCode* status),
                (context, arguments, units, length, c, reason, status))
// clang-format on
