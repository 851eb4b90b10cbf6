// Instr and Find: the same result, by a direct scan and by a Horspool search.
#include "CString.h"

#include "CStringFailures.h"
#include "CodePageText.h"
#include "Numbers.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace linfuse {
namespace {

// The 0-based first start of a search, or the result itself when it is known
// without looking at the text.
struct SearchStart {
    bool decided = false;
    std::int32_t result = 0;  // when decided
    std::int32_t first = 0;   // otherwise
};

SearchStart StartOfSearch(std::int32_t length, std::string_view pattern, std::int32_t startPos) {
    const std::int32_t p = CheckedLength(pattern.size());
    if (p == 0) return {true, startPos};
    const std::int32_t first = CheckedSub(startPos, 1);
    if (first > length - p) return {true, 0};  // no start to try
    if (startPos <= 0) throw IndexError();
    return {false, 0, first};
}

}  // namespace

std::int32_t CString::InstrBytes(std::string_view pattern, std::int32_t startPos) const {
    const SearchStart start = StartOfSearch(length_, pattern, startPos);
    if (start.decided) return start.result;
    // The first match at or after the start; find scans for the first byte
    // with memchr and compares the rest, as the byte-by-byte rule does.
    const std::size_t at = Bytes().find(pattern, static_cast<std::size_t>(start.first));
    return at == std::string_view::npos ? 0 : static_cast<std::int32_t>(at + 1);
}

std::int32_t CString::Instr(std::string_view search, std::int32_t startPos) const {
    return InstrBytes(CodePageText(search).Bytes(), startPos);
}

std::int32_t CString::Instr(const CString& search, std::int32_t startPos) const {
    return InstrBytes(search.Bytes(), startPos);
}

void CString::BuildSkipTable(std::string_view pattern) noexcept {
    // A skip never exceeds the table's range; a shorter skip than the pattern
    // allows is still safe, it only looks at more windows.
    const auto clamp = [](std::size_t distance) {
        return static_cast<std::int16_t>(std::min<std::size_t>(distance, std::numeric_limits<std::int16_t>::max()));
    };
    const std::size_t m = pattern.size();
    std::fill(std::begin(skipTable_), std::end(skipTable_), clamp(m));
    for (std::size_t k = 1; k <= m; ++k) skipTable_[static_cast<unsigned char>(pattern[k - 1])] = clamp(m - k);
}

std::int32_t CString::Find(std::string_view search, std::int32_t startPos) {
    const CodePageText converted(search);
    const std::string_view pattern = converted.Bytes();
    const SearchStart start = StartOfSearch(length_, pattern, startPos);
    if (start.decided) return start.result;
    if (search != lastSearch_) {
        lastSearch_.assign(search);
        BuildSkipTable(pattern);
    }
    const std::int64_t m = static_cast<std::int64_t>(pattern.size());
    const char* text = data_.data();
    // end: 0-based index of the last byte of the window.
    for (std::int64_t end = start.first + m - 1; end < length_;) {
        const std::int16_t skip = skipTable_[static_cast<unsigned char>(text[end])];
        if (skip != 0) {
            end += skip;
        } else if (std::memcmp(text + (end - m + 1), pattern.data(), static_cast<std::size_t>(m - 1)) == 0) {
            return static_cast<std::int32_t>(end - m + 2);
        } else {
            ++end;
        }
    }
    return 0;
}

}  // namespace linfuse
