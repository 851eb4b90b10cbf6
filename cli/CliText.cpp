#include "CliText.h"

#include <cstring>

namespace linfuse::cli {

void EndLinesWithCr(std::string& text) {
    char* const data = text.data();
    const std::size_t size = text.size();
    // A CR written here is not a CR of the input: "\n\n" is two line ends.
    std::size_t changedAt = std::string::npos;
    std::size_t from = 0;
    while (from < size) {
        const void* hit = std::memchr(data + from, '\n', size - from);
        if (!hit) break;
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
        const bool followsCr = at > 0 && data[at - 1] == '\r' && changedAt != at - 1;
        if (!followsCr) {
            data[at] = '\r';
            changedAt = at;
        }
        from = at + 1;
    }
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (text.starts_with(mark)) text.remove_prefix(mark.size());
    return text;
}

void CrLfToLf(std::string& text) {
    char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t kept = 0;     // length of the text already in its final place
    std::size_t segment = 0;  // start of the piece not yet moved
    std::size_t from = 0;
    while (from < size) {
        const void* hit = std::memchr(data + from, '\r', size - from);
        if (!hit) break;
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
        if (at + 1 < size && data[at + 1] == '\n') {
            if (kept != segment) std::memmove(data + kept, data + segment, at - segment);
            kept += at - segment;
            segment = at + 1;  // the LF begins the next piece
        }
        from = at + 1;
    }
    if (kept != segment) std::memmove(data + kept, data + segment, size - segment);
    text.resize(kept + (size - segment));
}

}  // namespace linfuse::cli
