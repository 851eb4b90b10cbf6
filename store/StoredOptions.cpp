#include "StoredOptions.h"

#include "BuiltInTags.h"
#include "StoredValue.h"

#include <algorithm>

namespace linfuse::store {
namespace {

// Every row with a key, in save order.
std::vector<const OptionRow*> SaveOrder() {
    std::vector<const OptionRow*> rows;
    for (const OptionRow& row : OptionTable)
        if (row.Key) rows.push_back(&row);
    std::sort(rows.begin(), rows.end(),
              [](const OptionRow* a, const OptionRow* b) { return a->SavePosition < b->SavePosition; });
    return rows;
}

}  // namespace

void ReadOption(SettingsStore& store, const OptionRow& row, ControlValues& values) {
    const StoredText stored =
        store.Read(SettingsSection, QString::fromLatin1(row.Key), QString::fromLatin1(row.Default));
    switch (row.Form) {
        case OptionForm::CheckBox:
            values.*row.Flag = CheckBoxValue(stored);
            break;
        case OptionForm::MenuItem:
            values.*row.Flag = BooleanValue(stored);
            break;
        case OptionForm::OptionButton:
            values.Mode = AfterStoredButton(values.Mode, row.Button, BooleanValue(stored));
            break;
        case OptionForm::TextBox:
            values.*row.Text = stored.text.toStdString();
            break;
    }
}

ReturnMode AfterStoredButton(ReturnMode current, ReturnMode button, bool set) {
    if (set) return button;
    return current == button ? ReturnMode::None : current;
}

QString SavedText(const OptionRow& row, const ControlValues& values) {
    switch (row.Form) {
        case OptionForm::CheckBox:
            return CheckBoxText(values.*row.Flag);
        case OptionForm::MenuItem:
            return BooleanText(values.*row.Flag);
        case OptionForm::OptionButton:
            return BooleanText(values.Mode == row.Button);
        case OptionForm::TextBox:
            break;
    }
    return QString::fromStdString(values.*row.Text);
}

void WriteOptions(SettingsStore& store, const ControlValues& values) {
    for (const OptionRow* row : SaveOrder())
        store.Write(SettingsSection, QString::fromLatin1(row->Key), SavedText(*row, values));
}

std::vector<TagItem> ReadTagList(SettingsStore& store) {
    const std::int16_t count =
        WholeNumber16(store.Read(SettingsSection, QString::fromLatin1(TagCountKey), QStringLiteral("-1")));
    if (count == -1) return BuiltInTagList();
    std::vector<std::string> texts;  // in list order
    std::vector<char> checked;       // by position
    for (int i = 0; i < count; ++i) {
        const QString key = TagKey(i);
        std::string text = store.Read(TagNameSection, key, QStringLiteral("--")).text.toStdString();
        const auto at = static_cast<std::ptrdiff_t>(TagInsertPosition(texts, text));
        texts.insert(texts.begin() + at, std::move(text));
        checked.insert(checked.begin() + at, false);
        checked[static_cast<std::size_t>(i)] =
            store.Read(TagSetSection, key, QStringLiteral("True")).text == QLatin1String("True");
    }
    std::vector<TagItem> list;
    list.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) list.push_back(TagItem{std::move(texts[i]), checked[i] != 0});
    return list;
}

ControlValues ReadStoredControls(SettingsStore& store) {
    ControlValues controls;
    for (const OptionRow& row : OptionTable)
        if (row.Key) ReadOption(store, row, controls);
    controls.Tags = ReadTagList(store);
    return controls;
}

}  // namespace linfuse::store
