#pragma once
// The sections of the store and the keys of "Settings" beside the
// conversion options, whose keys are in the option table (OptionTable.h).

#include <QString>

namespace linfuse::store {

inline constexpr const char* SettingsSection = "Settings";
inline constexpr const char* TagNameSection = "TagName";  // a tag's text, by position
inline constexpr const char* TagSetSection = "TagSet";    // a tag's checked flag, by position

// The main window's and the tag editor's geometry in twips.
inline constexpr const char* TopKey = "Top";
inline constexpr const char* LeftKey = "Left";
inline constexpr const char* WidthKey = "Width";
inline constexpr const char* HeightKey = "Height";
inline constexpr const char* TagsTopKey = "TagsTop";
inline constexpr const char* TagsLeftKey = "TagsLeft";
inline constexpr const char* TagsWidthKey = "TagsWidth";
inline constexpr const char* TagsHeightKey = "TagsHeight";

inline constexpr const char* TagCountKey = "TagCount";  // how many tag positions are valid
inline constexpr const char* PathKey = "Path";          // the folder current at shut-down
// The window's Convert as Options Change, "True" or "False": no conversion
// option, so no row of the option table (the filter has nothing to do with
// it). It takes save position 22 after the rows, read after them too, so a
// store without it reads as before.
inline constexpr const char* LiveKey = "Live";

// The key of a tag list position in "TagName" and "TagSet": two digits at
// least ("00", "07", "100").
inline QString TagKey(int position) { return QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0')); }

}  // namespace linfuse::store
