// The save groups, in shut-down's order.
#include "Folders.h"
#include "SettingsStore.h"
#include "StoreGroups.h"
#include "StoredValue.h"
#include "TagKeys.h"
#include "TagList.h"
#include "WindowGeometry.h"
#include "frmLinfuse.h"
#include "frmTags.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace linfuse::app {

using namespace store;
using namespace ui;

namespace {

class Saver {
public:
    Saver(SettingsStore& store, frmLinfuse& window) : store_(store), w_(window) {}

    void EditorGeometry(const WindowGeometry& editor);
    void MainGeometry();
    void Options();
    void TagList();
    void Folder();

private:
    void Setting(const char* key, const QString& text) {
        store_.Write(SettingsSection, QString::fromLatin1(key), text);
    }
    void Number(const char* key, double value) { Setting(key, DecimalText(value)); }
    void Check(const char* key, const QCheckBox* box) { Setting(key, CheckBoxText(box->isChecked())); }
    void Text(const char* key, const QLineEdit* box) { Setting(key, box->text()); }
    void Option(const char* key, const QRadioButton* button) { Setting(key, BooleanText(button->isChecked())); }

    SettingsStore& store_;
    frmLinfuse& w_;
};

void Saver::EditorGeometry(const WindowGeometry& editor) {
    Number("TagsTop", editor.Top());
    Number("TagsLeft", editor.Left());
    Number("TagsHeight", editor.Height());
    Number("TagsWidth", editor.Width());
}

void Saver::MainGeometry() {
    Number("Top", w_.Top());
    Number("Left", w_.Left());
    Number("Height", w_.Height());
    Number("Width", w_.Width());
}

void Saver::Options() {
    Check("TrimSpace", w_.chkTrimSpace);
    Check("TrimTab", w_.chkTrimTab);
    Check("TrimChar", w_.chkTrimChar);
    Text("LeadChar", w_.txtTrimChar);
    Option("CrKeepAll", w_.optCrKeepAll);
    Option("CrDeleteAll", w_.optCrDeleteAll);
    Option("2Cr2Cr", w_.opt2Cr2Cr);
    Option("CrZone", w_.optCrZone);
    Text("Zone", w_.txtZone);
    Check("CrSpPad", w_.chkCrSpPad);
    Check("nSp1Sp", w_.chkNSp1Sp);
    Check("TabToSpaces", w_.chkTabSpaces);
    Check("UseTags", w_.chkUseTags);
    Text("TabSpaces", w_.txtTabSpaces);
}

// Keys beyond the count stay from a longer list; they are never read.
void Saver::TagList() {
    const int count = w_.lstTags->count();
    Setting("TagCount", QString::number(count));
    for (int i = 0; i < count; ++i) {
        const QString key = TagKey(i);
        store_.Write(TagNameSection, key, w_.lstTags->item(i)->text());
        store_.Write(TagSetSection, key, BooleanText(ui::IsChecked(w_.lstTags, i)));
    }
}

void Saver::Folder() { Setting("Path", CurrentFolder()); }

}  // namespace

void SaveAll(frmLinfuse& window, WindowGeometry& editor, RestoreRecord& record) {
    SettingsStore store(record);
    Saver save(store, window);
    if (!window.Tags()->isMinimized()) save.EditorGeometry(editor);
    window.Tags()->close();
    // A maximised window is saved too; start-up brings it back normal.
    if (!window.isMinimized()) save.MainGeometry();
    save.Options();
    save.TagList();
    save.Folder();
    store.Sync();
}

}  // namespace linfuse::app
