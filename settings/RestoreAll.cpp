// The restore groups, in start-up's order.
#include "Folders.h"
#include "Numbers.h"
#include "SettingsStore.h"
#include "StoreGroups.h"
#include "StoredValue.h"
#include "TagKeys.h"
#include "TagList.h"
#include "Twips.h"
#include "WindowGeometry.h"
#include "frmLinfuse.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace linfuse::settings {

namespace {

constexpr double ScreenMargin = 105;

class Restorer {
public:
    Restorer(SettingsStore& store, frmLinfuse& window) : store_(store), w_(window) {}

    void MainGeometry();
    void EditorGeometry(WindowGeometry& editor);
    void Options();
    void TagList();
    void Folder(const QString& defaultFolder);

private:
    StoredText Setting(const char* key, const QString& fallback) {
        return store_.Read(SettingsSection, QString::fromLatin1(key), fallback);
    }
    void Check(const char* key, QCheckBox* box, const char* fallback) {
        box->setChecked(CheckBoxValue(Setting(key, QString::fromLatin1(fallback))));
    }
    void Text(const char* key, QLineEdit* box, const char* fallback) {
        box->setText(Setting(key, QString::fromLatin1(fallback)).text);
    }
    // True selects the button and clears the other three; false clears only it.
    void Option(const char* key, QRadioButton* button, const char* fallback) {
        if (BooleanValue(Setting(key, QString::fromLatin1(fallback)))) {
            button->setChecked(true);
        } else if (button->isChecked()) {
            w_.SetReturnMode(ReturnMode::None);
        }
    }

    SettingsStore& store_;
    frmLinfuse& w_;
};

// A size that passes the screen less its margin is cut to it.
std::int32_t Capped(std::int32_t size, double screen) {
    return size > screen - ScreenMargin ? RoundToInt32(screen - ScreenMargin) : size;
}

void Restorer::MainGeometry() {
    w_.SetTop(SingleNumber(Setting("Top", QStringLiteral("105"))));
    w_.SetLeft(SingleNumber(Setting("Left", QStringLiteral("0"))));
    // 32-bit: as 16 bits, the default width of a screen wider than 2184
    // pixels would overflow.
    const double screenWidth = ui::ScreenWidthTwips();
    const double screenHeight = ui::ScreenHeightTwips();
    w_.SetWidth(Capped(WholeNumber32(Setting("Width", DecimalText(screenWidth))), screenWidth));
    w_.SetHeight(Capped(WholeNumber32(Setting("Height", QStringLiteral("6800"))), screenHeight));
}

void Restorer::EditorGeometry(WindowGeometry& editor) {
    editor.SetTop(SingleNumber(Setting("TagsTop", DecimalText(ui::ScreenHeightTwips() / 2))));
    editor.SetLeft(SingleNumber(Setting("TagsLeft", DecimalText(ui::ScreenWidthTwips() / 2))));
    editor.SetWidth(SingleNumber(Setting("TagsWidth", QStringLiteral("3700"))));
    editor.SetHeight(SingleNumber(Setting("TagsHeight", QStringLiteral("2400"))));
    if (editor.Height() > w_.Height()) editor.SetHeight(w_.Height());
}

// The text boxes come back as they were stored; the tab modulus check waits
// for the box to lose focus. Setting the Zone box moves the slider.
void Restorer::Options() {
    Check("TrimSpace", w_.chkTrimSpace, "1");
    Check("TrimTab", w_.chkTrimTab, "1");
    Check("TrimChar", w_.chkTrimChar, "1");
    Text("LeadChar", w_.txtTrimChar, ">");
    Option("CrKeepAll", w_.optCrKeepAll, "False");
    Option("CrDeleteAll", w_.optCrDeleteAll, "False");
    Option("2Cr2Cr", w_.opt2Cr2Cr, "True");
    Option("CrZone", w_.optCrZone, "False");
    Text("Zone", w_.txtZone, "56");
    Check("CrSpPad", w_.chkCrSpPad, "1");
    Check("nSp1Sp", w_.chkNSp1Sp, "1");
    Check("TabToSpaces", w_.chkTabSpaces, "0");
    Text("TabSpaces", w_.txtTabSpaces, "8");
    Check("UseTags", w_.chkUseTags, "1");
}

// -1: no list was ever stored, so the built-in tags. Each flag goes to the
// position just filled: a list saved sorted comes back in the same order.
void Restorer::TagList() {
    const std::int16_t count = WholeNumber16(Setting("TagCount", QStringLiteral("-1")));
    w_.lstTags->clear();
    if (count == -1) {
        w_.DefaultTags();
        return;
    }
    for (int i = 0; i < count; ++i) {
        const QString key = TagKey(i);
        ui::AddSortedItem(w_.lstTags, store_.Read(TagNameSection, key, QStringLiteral("--")).text, true);
        const bool checked = store_.Read(TagSetSection, key, QStringLiteral("True")).text == QLatin1String("True");
        ui::SetChecked(w_.lstTags, i, checked);
    }
}

// The stored folder is the file dialogs' initial folder even when it is gone.
void Restorer::Folder(const QString& defaultFolder) {
    const QString path = Setting("Path", defaultFolder).text;
    EnterFolderOr(path, defaultFolder);
    w_.dlgWinDialog->InitDir = path;
}

}  // namespace

void RestoreAll(frmLinfuse& window, WindowGeometry& editor, RestoreRecord& record,
                const QString& defaultFolder) {
    SettingsStore store(record);
    store.CheckReadable();
    Restorer restore(store, window);
    restore.MainGeometry();
    // The window created the editor hidden along with itself.
    restore.EditorGeometry(editor);
    restore.Options();
    restore.TagList();
    restore.Folder(defaultFolder);
    record.Finish();
}

}  // namespace linfuse::settings
