#include "MessageBoxes.h"

#include <QMessageBox>

namespace linfuse::ui {

namespace {

class QtMessageBoxes : public MessageBoxes {
public:
    void Show(QWidget* parent, MessageIcon icon, const QString& title, const QString& text) override {
        QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, title, text,
                        QMessageBox::Ok, parent);
        box.exec();
    }
};

QtMessageBoxes defaultBoxes;
MessageBoxes* current = &defaultBoxes;

}  // namespace

void SetMessageBoxes(MessageBoxes* boxes) { current = boxes ? boxes : &defaultBoxes; }

MessageBoxes& CurrentMessageBoxes() { return *current; }

void ShowMessage(QWidget* parent, MessageIcon icon, const QString& title, const QString& text) {
    current->Show(parent, icon, title, text);
}

}  // namespace linfuse::ui
