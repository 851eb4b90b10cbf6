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
    bool Ask(QWidget* parent, const QString& title, const QString& text) override {
        return QMessageBox::question(parent, title, text) == QMessageBox::Yes;
    }
};

QtMessageBoxes defaultBoxes;
MessageBoxes* current = &defaultBoxes;

}  // namespace

bool MessageBoxes::Ask(QWidget*, const QString&, const QString&) { return false; }

void SetMessageBoxes(MessageBoxes* boxes) { current = boxes ? boxes : &defaultBoxes; }

MessageBoxes& CurrentMessageBoxes() { return *current; }

void ShowMessage(QWidget* parent, MessageIcon icon, const QString& title, const QString& text) {
    current->Show(parent, icon, title, text);
}

bool AskQuestion(QWidget* parent, const QString& title, const QString& text) {
    return current->Ask(parent, title, text);
}

}  // namespace linfuse::ui
