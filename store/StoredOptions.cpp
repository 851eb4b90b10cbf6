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
        case OptionForm::CheckBox: values.*row.Flag = CheckBoxValue(stored); break;
        case OptionForm::MenuItem: values.*row.Flag = BooleanValue(stored); break;
        case OptionForm::OptionButton:
            values.Mode = AfterStoredButton(values.Mode, row.Button, BooleanValue(stored));
            break;
        case OptionForm::TextBox:
        case OptionForm::MenuChoice: values.*row.Text = stored.text.toStdString(); break;
    }
}

QString SavedText(const OptionRow& row, const ControlValues& values) {
    switch (row.Form) {
        case OptionForm::CheckBox: return CheckBoxText(values.*row.Flag);
        case OptionForm::MenuItem: return BooleanText(values.*row.Flag);
        case OptionForm::OptionButton: return BooleanText(values.Mode == row.Button);
        case OptionForm::TextBox:
        case OptionForm::MenuChoice: break;
    }
    return QString::fromStdString(values.*row.Text);
}

void WriteOptions(SettingsStore& store, const ControlValues& values) {
    for (const OptionRow* row : SaveOrder())
        store.Write(SettingsSection, QString::fromLatin1(row->Key), SavedText(*row, values));
}

// Each text goes to its sorted place after the texts equal to it, and the
// i-th flag to position i, the list's end: the entry that sorts last so far.
// The places are those of one stable sort at the end, which keeps a long
// list from costing a shift of every entry per text.
std::vector<TagItem> ReadTagList(SettingsStore& store) {
    const std::int16_t count =
        WholeNumber16(store.Read(SettingsSection, QString::fromLatin1(TagCountKey), QStringLiteral("-1")));
    if (count == -1) return BuiltInTagList();
    std::vector<TagItem> read;  // in the order read
    std::size_t last = 0;       // the entry at the list's end
    for (int i = 0; i < count; ++i) {
        const QString key = TagKey(i);
        read.push_back({store.Read(TagNameSection, key, QStringLiteral("--")).text.toStdString(), false});
        if (i == 0 || !TagLess(read.back().Text, read[last].Text)) last = read.size() - 1;
        read[last].Checked = store.Read(TagSetSection, key, QStringLiteral("True")).text == QLatin1String("True");
    }
    std::stable_sort(read.begin(), read.end(),
                     [](const TagItem& a, const TagItem& b) { return TagLess(a.Text, b.Text); });
    return read;
}

ControlValues ReadStoredControls(SettingsStore& store) {
    ControlValues controls;
    for (const OptionRow& row : OptionTable)
        if (row.Key) ReadOption(store, row, controls);
    controls.Tags = ReadTagList(store);
    return controls;
}

}  // namespace linfuse::store
