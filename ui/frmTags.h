#pragma once
// The tag editor window. It owns nothing but its copy of the tag texts, and
// reaches into the main window only through lstTags, DefaultTags and showing
// the main window.

#include <QWidget>

#include <functional>

class QListWidget;
class QLineEdit;
class QPushButton;

class frmTags : public QWidget {
    Q_OBJECT
public:
    frmTags(QListWidget* mainTagList, std::function<void()> defaultTags, QWidget* mainWindow);
    ~frmTags() override;

    // Rebuilds lstEditTags from lstTags and empties txtNewTag.
    void Refresh();

    QPushButton* cmdNewTag;
    QLineEdit* txtNewTag;
    QPushButton* cmdDeleteTag;
    QListWidget* lstEditTags;
    QPushButton* cmdDefaultTags;
    QPushButton* cmdReturn;

    // The handlers of the buttons and keys.
    void EnterNewTag();         // cmdNewTag, Enter in txtNewTag
    void DeleteSelectedTags();  // cmdDeleteTag, Delete in lstEditTags
    void LoadDefaults();        // cmdDefaultTags
    void ReturnToMain();        // cmdReturn

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceControls();
    void LayOutEditor();

    QListWidget* lstTags_;
    std::function<void()> defaultTags_;
    QWidget* mainWindow_;
    // Set while the program has no active window (the user is in another
    // program); coming back from there is no reason to refresh.
    bool programLeft_ = false;
    QMetaObject::Connection focusWatch_;
};
