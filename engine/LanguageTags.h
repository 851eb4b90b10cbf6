#pragma once
// The header tags of mail written in other languages than English: what the
// common mail programs write above a quoted mail in their localized forms,
// one set per language, for adding to the tag list in one step.

#include <span>
#include <string_view>

namespace linfuse {

struct LanguageTagSet {
    std::string_view Language;  // in English, as a menu names it
    std::span<const std::string_view> Tags;
};

// German, French, Spanish, in that order.
std::span<const LanguageTagSet> LanguageTagSets();

// Whether a tag holds a letter that a run without KeepLetters drops or
// replaces before the tags are matched, so that the tag never matches.
bool TagNeedsLetters(std::string_view tag);

}  // namespace linfuse
