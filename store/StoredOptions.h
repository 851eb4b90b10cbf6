#pragma once
// The stored conversion options and the tag list, read with the forms and in
// the order start-up restores them, and the options written as shut-down
// saves them. The window's restore puts each value into its control as it
// is read; linfuse-cli --settings collects them into a set of control
// values. Both go through the readers here, so the two can never read a
// stored text differently.

#include "ControlValues.h"
#include "OptionTable.h"
#include "OptionTexts.h"
#include "SettingsStore.h"

#include <QString>

#include <vector>

namespace linfuse::store {

// The row's key, or its default when the key is absent, into its member of
// values: a check box as 0 or 1, a menu item as a Boolean, a text as it
// stands, an option button through AfterStoredButton. A damaged value is a
// Failure naming the key and its text. row must have a key.
void ReadOption(SettingsStore& store, const OptionRow& row, ControlValues& values);

// The text save writes for the row: "0" or "1", "True" or "False", or the
// text.
QString SavedText(const OptionRow& row, const ControlValues& values);

// The stored rows' texts, in save order.
void WriteOptions(SettingsStore& store, const ControlValues& values);

// TagCount, then the entries as the list holds them afterwards: -1 (or no
// key) the built-in tags, 0 or less none; else each "TagName" text goes to its
// sorted place and the i-th "TagSet" flag ("True" exactly, or unchecked) to
// position i. A list saved sorted so comes back as it was.
std::vector<TagItem> ReadTagList(SettingsStore& store);

// Every stored option and the tag list over a fresh window's controls;
// ReWrap, never stored, stays clear.
ControlValues ReadStoredControls(SettingsStore& store);

}  // namespace linfuse::store
