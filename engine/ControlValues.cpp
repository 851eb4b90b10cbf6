#include "ControlValues.h"

#include "OptionTable.h"

#include <ostream>
#include <string_view>

namespace linfuse {
namespace {

using namespace std::string_view_literals;

const char* ModeName(ReturnMode mode) {
    for (const OptionRow& row : OptionTable)
        if (row.Form == OptionForm::OptionButton && row.Button == mode) return row.Filter;
    return "none";
}

}  // namespace

ControlValues::ControlValues() {
    for (const OptionRow& row : OptionTable) {
        switch (row.Form) {
            case OptionForm::CheckBox: this->*row.Flag = row.Default == "1"sv; break;
            case OptionForm::MenuItem: this->*row.Flag = row.Default == "True"sv; break;
            case OptionForm::OptionButton:
                if (row.Default == "True"sv) Mode = row.Button;
                break;
            case OptionForm::TextBox:
            case OptionForm::MenuChoice: this->*row.Text = row.Default; break;
        }
    }
}

void PrintTo(const ControlValues& values, std::ostream* out) {
    *out << '{';
    bool modeShown = false;
    for (const OptionRow& row : OptionTable) {
        if (row.Form == OptionForm::OptionButton) {
            if (!modeShown) *out << "mode=" << ModeName(values.Mode) << ' ';
            modeShown = true;
            continue;
        }
        *out << row.Filter << '=';
        if (IsFlag(row)) *out << (values.*row.Flag ? '1' : '0') << ' ';
        else *out << '"' << values.*row.Text << "\" ";
    }
    *out << "tags=[";
    for (const TagItem& tag : values.Tags) *out << " \"" << tag.Text << '"' << (tag.Checked ? "" : " unchecked");
    *out << " ]}";
}

}  // namespace linfuse
