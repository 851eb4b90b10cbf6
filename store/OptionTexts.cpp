#include "OptionTexts.h"

#include <string>

namespace linfuse::store {

ReturnMode AfterStoredButton(ReturnMode current, ReturnMode button, bool set) {
    if (set) return button;
    return current == button ? ReturnMode::None : current;
}

void ApplySavedText(const OptionRow& row, std::string_view text, ControlValues& values) {
    switch (row.Form) {
        case OptionForm::CheckBox: values.*row.Flag = text == "1"; break;
        case OptionForm::MenuItem: values.*row.Flag = text == "True"; break;
        case OptionForm::OptionButton: values.Mode = AfterStoredButton(values.Mode, row.Button, text == "True"); break;
        case OptionForm::TextBox:
        case OptionForm::MenuChoice: values.*row.Text = std::string(text); break;
    }
}

const OptionRow* RowWithKey(std::string_view key) {
    for (const OptionRow& row : OptionTable)
        if (row.Key && key == row.Key) return &row;
    return nullptr;
}

}  // namespace linfuse::store
