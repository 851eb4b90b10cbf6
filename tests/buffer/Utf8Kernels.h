#pragma once
// The UTF-8 checks this processor runs: the one Utf8Characters picks, and
// each vector form on its own, so that a narrower one is held to the same
// answers on a processor that would pick a wider one.

#include "CodePage.h"
#include "Utf8Avx2.h"
#include "Utf8Avx512.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace linfuse::test {

struct Utf8Kernel {
    const char* Name;
    std::optional<std::int64_t> (*Characters)(std::string_view);
    std::optional<std::int64_t> (*FindingLoneLf)(std::string_view, bool, bool&);
};

inline std::vector<Utf8Kernel> Utf8Kernels() {
    std::vector<Utf8Kernel> kernels{{"chosen", Utf8Characters, Utf8CharactersFindingLoneLf}};
    if (Utf8Avx2Supported()) kernels.push_back({"avx2", Utf8CharactersAvx2, Utf8CharactersAvx2});
    if (Utf8Avx512Supported()) kernels.push_back({"avx512", Utf8CharactersAvx512, Utf8CharactersAvx512});
    return kernels;
}

}  // namespace linfuse::test
