#pragma once
// The seam for modal message boxes: one OK button, a title, a text and an
// icon, or a question with Yes and No. The default shows a QMessageBox;
// tests install their own to read what was shown and to go on without a
// person.

#include <QString>

class QWidget;

namespace linfuse::ui {

enum class MessageIcon { None, Warning };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void Show(QWidget* parent, MessageIcon icon, const QString& title, const QString& text) = 0;
    // True for Yes. Boxes that answer no questions take every one as No,
    // which leaves things as they are.
    virtual bool Ask(QWidget* parent, const QString& title, const QString& text);
};

// nullptr brings back the default.
void SetMessageBoxes(MessageBoxes* boxes);
MessageBoxes& CurrentMessageBoxes();

void ShowMessage(QWidget* parent, MessageIcon icon, const QString& title, const QString& text);
bool AskQuestion(QWidget* parent, const QString& title, const QString& text);

}  // namespace linfuse::ui
