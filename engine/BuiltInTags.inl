#pragma once
#include <algorithm>
#include <string>

namespace linfuse {

template <typename Texts>
std::size_t TagInsertPosition(const Texts& sortedTexts, std::string_view text) {
    // After equal texts, so a duplicate lands behind the one already there.
    const auto at =
        std::upper_bound(std::begin(sortedTexts), std::end(sortedTexts), text,
                         [](std::string_view t, const auto& item) { return TagLess(t, std::string_view(item)); });
    return static_cast<std::size_t>(std::distance(std::begin(sortedTexts), at));
}

}  // namespace linfuse
