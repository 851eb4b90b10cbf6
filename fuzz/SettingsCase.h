#pragma once
// A settings file written from a fuzz input, one entry a line:
//
//   S KEY VALUE   key KEY of "Settings"
//   N KEY VALUE   of "TagName"
//   T KEY VALUE   of "TagSet"
//   raw TEXT      a line added to the file as it stands, after the entries,
//                 as a hand edit would (section headers, Qt's quoting, lists,
//                 @-forms and broken lines all come through here)
//
// KEY is one word, VALUE the rest of the line (it may be empty); both take
// the escapes of FuzzText.h, so a tag text may hold a CR. The entries go
// through QSettings, which quotes and escapes them as it writes any store.
// Other lines are ignored.

#include <QString>

#include <string_view>

namespace linfuse::fuzz {

// Writes the file for data at path, replacing what was there.
void WriteSettingsCase(std::string_view data, const QString& path);

}  // namespace linfuse::fuzz
