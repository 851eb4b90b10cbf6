#pragma once
// The tag editor window. It owns nothing but its copy of the tag texts, and
// reaches into the main window only through lstTags, DefaultTags, the Keep
// All Letters item and showing the main window.

#include <QWidget>

#include <functional>

class QAction;
class QListWidget;
class QLineEdit;
class QMenu;
class QPushButton;

namespace linfuse {
struct LanguageTagSet;
}

class frmTags : public QWidget {
    Q_OBJECT
public:
    // keepLetters: the main window's checkable Keep All Letters item, which
    // the editor turns on as the user would, by triggering it.
    frmTags(QListWidget* mainTagList, std::function<void()> defaultTags, QAction* keepLetters, QWidget* mainWindow);
    ~frmTags() override;

    // Rebuilds lstEditTags from lstTags and empties txtNewTag.
    void Refresh();

    QPushButton* cmdNewTag;
    QLineEdit* txtNewTag;
    QPushButton* cmdDeleteTag;
    QListWidget* lstEditTags;
    QPushButton* cmdDefaultTags;
    QPushButton* cmdReturn;
    // lstEditTags' context menu: "Add Tags for Language", one item per set.
    QMenu* mnuTagLanguage;

    // The handlers of the buttons and keys.
    void EnterNewTag();         // cmdNewTag, Enter in txtNewTag
    void DeleteSelectedTags();  // cmdDeleteTag, Delete in lstEditTags
    void LoadDefaults();        // cmdDefaultTags
    void ReturnToMain();        // cmdReturn
    // A language's item of mnuTagLanguage: each tag as if entered, then,
    // where some cannot match without Keep All Letters, the offer to turn
    // it on.
    void AddLanguageTags(const linfuse::LanguageTagSet& set);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceControls();
    void BuildLanguageMenu();
    void AddTag(const QString& text);
    void LayOutEditor();

    QListWidget* lstTags_;
    std::function<void()> defaultTags_;
    QAction* keepLetters_;
    QWidget* mainWindow_;
    // Set while the program has no active window (the user is in another
    // program); coming back from there is no reason to refresh.
    bool programLeft_ = false;
    QMetaObject::Connection focusWatch_;
};
