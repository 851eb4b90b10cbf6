#pragma once
// The stored conversion options and the tag list, read with the forms and in
// the order start-up restores them. The window's restore puts each value into
// its control as it is read; linfuse-cli --settings collects them into a set
// of control values. Both go through the readers here, so the two can never
// read a stored text differently.

#include "ControlValues.h"
#include "SettingsStore.h"

#include <QString>

#include <span>
#include <string>
#include <vector>

namespace linfuse::store {

enum class OptionForm {
    CheckBox,      // 0 or 1
    Text,          // taken as it stands
    ReturnButton,  // a Boolean: one button of the return mode
};

// One option key of "Settings".
struct StoredOption {
    const char* Key;
    const char* Control;  // the window's control, by its object name
    OptionForm Form;
    const char* Fallback;  // when the key is absent: a fresh store's value
    bool ControlValues::*Flag = nullptr;         // CheckBox
    std::string ControlValues::*Text = nullptr;  // Text
    ReturnMode Button = ReturnMode::None;        // ReturnButton
};

// In restore order (saving puts UseTags before TabSpaces).
std::span<const StoredOption> StoredOptions();

struct OptionValue {
    bool Set = false;  // CheckBox, ReturnButton
    QString Text;      // Text
};

// A damaged value is a Failure naming the key and its text.
OptionValue ReadOption(SettingsStore& store, const StoredOption& option);

// The return mode once one button's key is restored: true selects the button
// and clears the other three, false clears only it. So when several keys are
// true, the last in restore order wins.
ReturnMode AfterStoredButton(ReturnMode current, ReturnMode button, bool set);

// TagCount, then the entries as the list holds them afterwards: -1 (or no
// key) the built-in tags, 0 or less none; else each "TagName" text goes to its
// sorted place and the i-th "TagSet" flag ("True" exactly, or unchecked) to
// position i. A list saved sorted so comes back as it was.
std::vector<TagItem> ReadTagList(SettingsStore& store);

// Every stored option and the tag list over a fresh window's controls;
// ReWrap, never stored, stays clear.
ControlValues ReadStoredControls(SettingsStore& store);

}  // namespace linfuse::store
