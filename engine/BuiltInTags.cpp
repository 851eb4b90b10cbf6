#include "BuiltInTags.h"

namespace linfuse {

const std::array<std::string_view, 8>& BuiltInTagTexts() {
    static const std::array<std::string_view, 8> texts = {
        "----- Original", "-----Original", "From:", "Sent:", "To:", "Cc:", "Bcc:", "Subject:"};
    return texts;
}

namespace {
unsigned char Fold(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u + 32) : u;
}
}  // namespace

bool TagLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = Fold(a[i]), y = Fold(b[i]);
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

std::vector<TagItem> BuiltInTagList() {
    std::vector<TagItem> list;
    std::vector<std::string> texts;
    for (std::string_view text : BuiltInTagTexts()) {
        const std::size_t at = TagInsertPosition(texts, text);
        texts.insert(texts.begin() + static_cast<std::ptrdiff_t>(at), std::string(text));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), TagItem{std::string(text), true});
    }
    return list;
}

}  // namespace linfuse
