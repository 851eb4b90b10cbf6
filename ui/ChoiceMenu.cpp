#include "ChoiceMenu.h"

#include "Dictionary.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace linfuse::ui {
namespace {

// One item checked at a time. (Without a QActionGroup, whose end among the
// menu's children would come before its items'.)
void CheckOnly(QMenu* menu, QAction* chosen) {
    for (QAction* item : menu->actions()) item->setChecked(item == chosen);
}

QAction* AddChoice(QMenu* menu, const Choice& choice) {
    QAction* item = menu->addAction(QString::fromStdString(choice.Caption));
    item->setCheckable(true);
    item->setData(QString::fromStdString(choice.Text));
    QObject::connect(item, &QAction::triggered, menu, [menu, item] { CheckOnly(menu, item); });
    return item;
}

}  // namespace

void FillChoiceMenu(QMenu* menu, const std::vector<Choice>& choices) {
    for (const Choice& choice : choices) AddChoice(menu, choice);
}

std::string ChosenText(const QMenu* menu) {
    for (const QAction* item : menu->actions())
        if (item->isChecked()) return item->data().toString().toStdString();
    return {};
}

void Choose(QMenu* menu, const std::string& text) {
    const QString wanted = QString::fromStdString(text);
    for (QAction* item : menu->actions()) {
        if (item->data().toString() == wanted) {
            CheckOnly(menu, item);
            return;
        }
    }
    CheckOnly(menu, AddChoice(menu, {text, text}));
}

void FillLanguageMenu(QMenu* menu, const std::vector<std::string>& languages) {
    const QString locale = QCoreApplication::translate("frmLinfuse", "Locale's Language");
    std::vector<Choice> choices{{"", locale.toStdString()}};
    for (const std::string& language : languages) choices.push_back({language, language});
    FillChoiceMenu(menu, choices);
    if (!languages.empty()) return;
    const QString tip =
        QCoreApplication::translate("frmLinfuse",
                                    "No hyphenation dictionary is installed: install %1 or another hunspell dictionary")
            .arg(QString::fromLatin1(DictionaryPackage));
    menu->menuAction()->setEnabled(false);
    menu->menuAction()->setToolTip(tip);
}

}  // namespace linfuse::ui
