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
    frmTags(QListWidget* mainTagList, std::function<void()> defaultTags,
            QWidget* mainWindow);

    // Rebuilds lstEditTags from lstTags and empties txtNewTag.
    void Refresh();

    QPushButton* cmdNewTag;
    QLineEdit* txtNewTag;
    QPushButton* cmdDeleteTag;
    QListWidget* lstEditTags;
    QPushButton* cmdDefaultTags;
    QPushButton* cmdReturn;

    // ... the implementer adds the handlers and events here.
private:
    QListWidget* lstTags_;
    std::function<void()> defaultTags_;
    QWidget* mainWindow_;
};
