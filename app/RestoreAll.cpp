// The restore groups, in start-up's order.
#include "Folders.h"
#include "Numbers.h"
#include "SettingsStore.h"
#include "StoreGroups.h"
#include "StoredOptions.h"
#include "StoredValue.h"
#include "TagList.h"
#include "Twips.h"
#include "WindowGeometry.h"
#include "WindowMetrics.h"
#include "frmLinfuse.h"

#include <QAction>
#include <QListWidget>

namespace linfuse::app {

using namespace store;
using namespace ui;

namespace {

class Restorer {
public:
    Restorer(SettingsStore& store, frmLinfuse& window) : store_(store), w_(window) {}

    void MainGeometry();
    void EditorGeometry(WindowGeometry& editor);
    void Options();
    void Live();
    void TagList();
    void Folder(const QString& defaultFolder);

private:
    StoredText Setting(const char* key, const QString& fallback) {
        return store_.Read(SettingsSection, QString::fromLatin1(key), fallback);
    }

    SettingsStore& store_;
    frmLinfuse& w_;
};

// A size that passes the screen less its margin is cut to it.
std::int32_t Capped(std::int32_t size, double screen) {
    return size > screen - ScreenMargin ? RoundToInt32(screen - ScreenMargin) : size;
}

void Restorer::MainGeometry() {
    w_.SetTop(SingleNumber(Setting(TopKey, DecimalText(DefaultTop))));
    w_.SetLeft(SingleNumber(Setting(LeftKey, DecimalText(DefaultLeft))));
    // 32-bit: as 16 bits, the default width of a screen wider than 2184
    // pixels would overflow.
    const double screenWidth = ui::ScreenWidthTwips();
    const double screenHeight = ui::ScreenHeightTwips();
    w_.SetWidth(Capped(WholeNumber32(Setting(WidthKey, DecimalText(screenWidth))), screenWidth));
    w_.SetHeight(Capped(WholeNumber32(Setting(HeightKey, DecimalText(DefaultHeight))), screenHeight));
}

void Restorer::EditorGeometry(WindowGeometry& editor) {
    editor.SetTop(SingleNumber(Setting(TagsTopKey, DecimalText(ui::ScreenHeightTwips() / 2))));
    editor.SetLeft(SingleNumber(Setting(TagsLeftKey, DecimalText(ui::ScreenWidthTwips() / 2))));
    editor.SetWidth(SingleNumber(Setting(TagsWidthKey, DecimalText(DefaultEditorWidth))));
    editor.SetHeight(SingleNumber(Setting(TagsHeightKey, DecimalText(DefaultEditorHeight))));
    if (editor.Height() > w_.Height()) editor.SetHeight(w_.Height());
}

// Each value goes into its control as it is read, so a damaged one leaves
// the later controls as they were. The text boxes come back as they were
// stored; the tab modulus check waits for the box to lose focus. Setting the
// Zone box moves the slider.
void Restorer::Options() {
    ControlValues values = w_.ReadControlValues();
    for (const OptionRow& row : OptionTable) {
        if (!row.Key) continue;
        ReadOption(store_, row, values);
        w_.SetOptionValue(row, values);
    }
}

void Restorer::Live() { w_.mnuOptionsLive->setChecked(BooleanValue(Setting(LiveKey, QStringLiteral("False")))); }

// The list is read whole before it replaces the one shown, in the order the
// list keeps, so each entry lands at the end.
void Restorer::TagList() {
    const std::vector<TagItem> tags = ReadTagList(store_);
    w_.lstTags->clear();
    for (const TagItem& tag : tags) {
        const int at = ui::AddSortedItem(w_.lstTags, QString::fromStdString(tag.Text), true);
        ui::SetChecked(w_.lstTags, at, tag.Checked);
    }
}

// The stored folder is the file dialogs' initial folder even when it is gone.
void Restorer::Folder(const QString& defaultFolder) {
    const QString path = Setting(PathKey, defaultFolder).text;
    EnterFolderOr(path, defaultFolder);
    w_.dlgWinDialog->InitDir = path;
}

}  // namespace

void RestoreAll(frmLinfuse& window, WindowGeometry& editor, RestoreRecord& record, const QString& defaultFolder) {
    SettingsStore store(record);
    store.CheckReadable();
    Restorer restore(store, window);
    restore.MainGeometry();
    // The window created the editor hidden along with itself.
    restore.EditorGeometry(editor);
    restore.Options();
    restore.Live();
    restore.TagList();
    restore.Folder(defaultFolder);
    record.Finish();
}

}  // namespace linfuse::app
