#include "CliHooks.h"

#include "CliPieces.h"

#include <climits>
#include <cstdlib>
#include <string_view>

namespace linfuse::cli {
namespace {

// At most 64 MB of a pipe in memory: a mail pasted through xclip fits
// whole, and a pipe of any length costs no more than that.
constexpr std::size_t heldBytes = std::size_t{64} << 20;

std::size_t SizeFrom(const char* name, std::size_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    return *end == '\0' && value > 0 ? static_cast<std::size_t>(value) : fallback;
}

bool FlagFrom(const char* name) {
    const char* text = std::getenv(name);
    return text && std::string_view(text) == "1";
}

}  // namespace

const Hooks& TheHooks() {
    static const Hooks hooks{SizeFrom("LINFUSE_CLI_HELD_BYTES", heldBytes),
                             SizeFrom("LINFUSE_CLI_PIECE_BYTES", PieceBytes),
                             SizeFrom("LINFUSE_CLI_PIPE_LIMIT", INT32_MAX), FlagFrom("LINFUSE_CLI_WHOLE")};
    return hooks;
}

}  // namespace linfuse::cli
