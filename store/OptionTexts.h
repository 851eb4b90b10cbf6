#pragma once
// The stored options as the texts save writes them, read back on their rows
// without QtCore: linfuse-cli rebuilds its control values from the texts the
// settings module hands over (StoreModule.h), which that module's reader has
// already checked and written in this one form.

#include "ControlValues.h"
#include "OptionTable.h"

#include <string_view>

namespace linfuse::store {

// The return mode once one button's key is restored: true selects the button
// and clears the other three, false clears only it. So when several keys are
// true, the last in restore order wins.
ReturnMode AfterStoredButton(ReturnMode current, ReturnMode button, bool set);

// The row's saved text ("0" or "1", "True" or "False", or the text) into its
// member of values.
void ApplySavedText(const OptionRow& row, std::string_view text, ControlValues& values);

// The row with key, or null.
const OptionRow* RowWithKey(std::string_view key);

}  // namespace linfuse::store
