#include "PassText.h"

#include "CodePage.h"

#include <algorithm>

namespace linfuse {
namespace {

std::int32_t Position(std::size_t index) {
    return index == std::string_view::npos ? 0 : static_cast<std::int32_t>(index + 1);
}

}  // namespace

LiteralText::Pattern LiteralText::MakePattern(std::string_view utf8) {
    CString pattern;
    pattern.SetValue(utf8);
    return pattern;
}

std::int32_t LiteralText::LastBlank(std::int32_t start, std::int32_t count) const {
    const CString window = source_.Mid(start, count);
    return Position(window.Bytes().rfind(' '));
}

std::int32_t LiteralText::FirstBlank(std::int32_t start, std::int32_t end) const {
    for (std::int32_t p = start; p < end; ++p)
        if (source_.Char(p) == ' ') return p - start + 1;
    return 0;
}

void FastText::HandOver(std::int32_t sizeEstimate) {
    linfuse::HandOver(source_, result_, sizeEstimate, PassForm::Fast);
    bytes_ = source_.Bytes();
}

FastText::Pattern FastText::MakePattern(std::string_view utf8) { return EncodeCodePage(utf8); }

std::string_view FastText::Piece(std::int32_t from, std::int32_t count) const {
    const auto at = static_cast<std::size_t>(from - 1);
    if (at >= bytes_.size()) return {};
    return bytes_.substr(at, static_cast<std::size_t>(count));
}

std::int32_t FastText::Find(const Pattern& pattern, std::int32_t start) const {
    return Position(bytes_.find(pattern, static_cast<std::size_t>(start - 1)));
}

std::int32_t FastText::FindReturn(std::int32_t start) const {
    return Position(bytes_.find('\r', static_cast<std::size_t>(start - 1)));
}

std::int32_t FastText::LastBlank(std::int32_t start, std::int32_t count) const {
    return Position(Piece(start, count).rfind(' '));
}

std::int32_t FastText::FirstBlank(std::int32_t start, std::int32_t end) const {
    return Position(Piece(start, std::max(end - start, 0)).find(' '));
}

}  // namespace linfuse
