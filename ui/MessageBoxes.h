#pragma once
// The seam for modal message boxes: one OK button, a title, a text and an
// icon. The default shows a QMessageBox; tests install their own to read
// what was shown and to go on without a person.

#include <QString>

class QWidget;

namespace linfuse::ui {

enum class MessageIcon { None, Warning };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void Show(QWidget* parent, MessageIcon icon, const QString& title, const QString& text) = 0;
};

// nullptr brings back the default.
void SetMessageBoxes(MessageBoxes* boxes);
MessageBoxes& CurrentMessageBoxes();

void ShowMessage(QWidget* parent, MessageIcon icon, const QString& title, const QString& text);

}  // namespace linfuse::ui
