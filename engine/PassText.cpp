#include "PassText.h"

#include "CodePage.h"

namespace linfuse {
namespace {

std::int32_t Position(std::size_t index) {
    return index == std::string_view::npos ? 0 : static_cast<std::int32_t>(index + 1);
}

}  // namespace

LiteralText::Pattern LiteralText::MakePattern(std::string_view utf8, bool letters) {
    CString pattern;
    if (letters) pattern.SetBytes(LettersText(utf8));
    else pattern.SetValue(utf8);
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
    Finish();
    linfuse::HandOver(source_, result_, sizeEstimate, PassForm::Fast);
    bytes_ = source_.Bytes();
}

void FastText::Finish() {
    out_.Finish();
    if (requested_ >= 0) linfuse::RequestCapacity(result_, requested_);
    requested_ = -1;
}

FastText::Pattern FastText::MakePattern(std::string_view utf8, bool letters) {
    return letters ? LettersText(utf8) : EncodeCodePage(utf8);
}

}  // namespace linfuse
