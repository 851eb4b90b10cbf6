// The save groups, in shut-down's order.
#include "Folders.h"
#include "SettingsStore.h"
#include "StoreGroups.h"
#include "StoredOptions.h"
#include "StoredValue.h"
#include "TagList.h"
#include "WindowGeometry.h"
#include "frmLinfuse.h"
#include "frmTags.h"

#include <QAction>
#include <QListWidget>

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

    SettingsStore& store_;
    frmLinfuse& w_;
};

void Saver::EditorGeometry(const WindowGeometry& editor) {
    Number(TagsTopKey, editor.Top());
    Number(TagsLeftKey, editor.Left());
    Number(TagsHeightKey, editor.Height());
    Number(TagsWidthKey, editor.Width());
}

void Saver::MainGeometry() {
    Number(TopKey, w_.Top());
    Number(LeftKey, w_.Left());
    Number(HeightKey, w_.Height());
    Number(WidthKey, w_.Width());
}

void Saver::Options() {
    WriteOptions(store_, w_.ReadControlValues());
    Setting(LiveKey, BooleanText(w_.mnuOptionsLive->isChecked()));
}

// Keys beyond the count stay from a longer list; they are never read.
void Saver::TagList() {
    const int count = w_.lstTags->count();
    Setting(TagCountKey, QString::number(count));
    for (int i = 0; i < count; ++i) {
        const QString key = TagKey(i);
        store_.Write(TagNameSection, key, w_.lstTags->item(i)->text());
        store_.Write(TagSetSection, key, BooleanText(ui::IsChecked(w_.lstTags, i)));
    }
}

void Saver::Folder() { Setting(PathKey, CurrentFolder()); }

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
