#pragma once
// A submenu whose checked item is a stored text: one checkable item per
// text, one of them checked at a time. A text that is not among the items
// (a stored language whose dictionary has gone) gets an item of its own, so
// that what was stored is what is read back.

#include <string>
#include <vector>

class QMenu;

namespace linfuse::ui {

// Items for the texts, each with its caption; none checked yet.
struct Choice {
    std::string Text;
    std::string Caption;
};
void FillChoiceMenu(QMenu* menu, const std::vector<Choice>& choices);

std::string ChosenText(const QMenu* menu);  // empty when no item is checked
void Choose(QMenu* menu, const std::string& text);

// The hyphenation languages: the locale's (the empty text) and those of the
// installed dictionaries. With none installed, the submenu and the
// JoinHyphens item are disabled and say which package to install.
void FillLanguageMenu(QMenu* menu, const std::vector<std::string>& languages);

}  // namespace linfuse::ui
