#pragma once
// The eight built-in tags and the one ordering both tag lists keep.

#include "ControlValues.h"

#include <array>
#include <string_view>
#include <vector>

namespace linfuse {

// In the order DefaultTags adds them.
const std::array<std::string_view, 8>& BuiltInTagTexts();

// Character by character with A-Z folded to a-z; ties broken by the exact
// texts, so texts differing only in case still have a fixed order.
bool TagLess(std::string_view a, std::string_view b);

// The index at which text goes into a list sorted by TagLess.
template <typename Texts>
std::size_t TagInsertPosition(const Texts& sortedTexts, std::string_view text);

// The built-in tags in list order, all checked.
std::vector<TagItem> BuiltInTagList();

}  // namespace linfuse

#include "BuiltInTags.inl"
