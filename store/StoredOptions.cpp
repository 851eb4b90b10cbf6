#include "StoredOptions.h"

#include "BuiltInTags.h"
#include "StoredValue.h"
#include "TagKeys.h"

#include <algorithm>

namespace linfuse::store {

std::span<const StoredOption> StoredOptions() {
    using C = ControlValues;
    using F = OptionForm;
    static const StoredOption options[] = {
        {"TrimSpace", "chkTrimSpace", F::CheckBox, "1", &C::TrimSpace},
        {"TrimTab", "chkTrimTab", F::CheckBox, "1", &C::TrimTab},
        {"TrimChar", "chkTrimChar", F::CheckBox, "1", &C::TrimChar},
        {"LeadChar", "txtTrimChar", F::Text, ">", nullptr, &C::LeadChar},
        {"CrKeepAll", "optCrKeepAll", F::ReturnButton, "False", nullptr, nullptr, ReturnMode::CrKeepAll},
        {"CrDeleteAll", "optCrDeleteAll", F::ReturnButton, "False", nullptr, nullptr, ReturnMode::CrDeleteAll},
        {"2Cr2Cr", "opt2Cr2Cr", F::ReturnButton, "True", nullptr, nullptr, ReturnMode::TwoCrTwoCr},
        {"CrZone", "optCrZone", F::ReturnButton, "False", nullptr, nullptr, ReturnMode::CrZone},
        {"Zone", "txtZone", F::Text, "56", nullptr, &C::Zone},
        {"CrSpPad", "chkCrSpPad", F::CheckBox, "1", &C::CrSpPad},
        {"nSp1Sp", "chkNSp1Sp", F::CheckBox, "1", &C::nSp1Sp},
        {"TabToSpaces", "chkTabSpaces", F::CheckBox, "0", &C::TabToSpaces},
        {"TabSpaces", "txtTabSpaces", F::Text, "8", nullptr, &C::TabSpaces},
        {"UseTags", "chkUseTags", F::CheckBox, "1", &C::UseTags},
    };
    return options;
}

OptionValue ReadOption(SettingsStore& store, const StoredOption& option) {
    const StoredText stored =
        store.Read(SettingsSection, QString::fromLatin1(option.Key), QString::fromLatin1(option.Fallback));
    switch (option.Form) {
        case OptionForm::CheckBox:
            return {CheckBoxValue(stored), {}};
        case OptionForm::ReturnButton:
            return {BooleanValue(stored), {}};
        case OptionForm::Text:
            break;
    }
    return {false, stored.text};
}

ReturnMode AfterStoredButton(ReturnMode current, ReturnMode button, bool set) {
    if (set) return button;
    return current == button ? ReturnMode::None : current;
}

// Each text goes to its sorted place after the texts equal to it, and the
// i-th flag to position i, the list's end: the entry that sorts last so far.
// The places are those of one stable sort at the end, which keeps a long
// list from costing a shift of every entry per text.
std::vector<TagItem> ReadTagList(SettingsStore& store) {
    const std::int16_t count =
        WholeNumber16(store.Read(SettingsSection, QStringLiteral("TagCount"), QStringLiteral("-1")));
    if (count == -1) return BuiltInTagList();
    std::vector<TagItem> read;  // in the order read
    std::size_t last = 0;       // the entry at the list's end
    for (int i = 0; i < count; ++i) {
        const QString key = TagKey(i);
        read.push_back({store.Read(TagNameSection, key, QStringLiteral("--")).text.toStdString(), false});
        if (i == 0 || !TagLess(read.back().Text, read[last].Text)) last = read.size() - 1;
        read[last].Checked = store.Read(TagSetSection, key, QStringLiteral("True")).text == QLatin1String("True");
    }
    std::stable_sort(read.begin(), read.end(), [](const TagItem& a, const TagItem& b) { return TagLess(a.Text, b.Text); });
    return read;
}

ControlValues ReadStoredControls(SettingsStore& store) {
    ControlValues controls;
    for (const StoredOption& option : StoredOptions()) {
        const OptionValue value = ReadOption(store, option);
        switch (option.Form) {
            case OptionForm::CheckBox:
                controls.*option.Flag = value.Set;
                break;
            case OptionForm::Text:
                controls.*option.Text = value.Text.toStdString();
                break;
            case OptionForm::ReturnButton:
                controls.Mode = AfterStoredButton(controls.Mode, option.Button, value.Set);
                break;
        }
    }
    controls.Tags = ReadTagList(store);
    return controls;
}

}  // namespace linfuse::store
