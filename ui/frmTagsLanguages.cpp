// The tag editor's "Add Tags for Language": the header tags of other
// languages' mail programs in one step.
#include "frmTags.h"

#include "LanguageTags.h"
#include "MessageBoxes.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

#include <algorithm>

using namespace linfuse;

namespace {

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// The list's context menu, so that the editor's controls keep their places.
void frmTags::BuildLanguageMenu() {
    mnuTagLanguage = new QMenu(QStringLiteral("Add Tags for Language"), this);
    mnuTagLanguage->setObjectName(QStringLiteral("mnuTagLanguage"));
    for (const LanguageTagSet& set : LanguageTagSets()) {
        QAction* item = mnuTagLanguage->addAction(Utf8(set.Language));
        item->setObjectName(QStringLiteral("mnuTagLanguage") + Utf8(set.Language));
        connect(item, &QAction::triggered, this, [this, &set] { AddLanguageTags(set); });
    }
    lstEditTags->setContextMenuPolicy(Qt::ActionsContextMenu);
    lstEditTags->addAction(mnuTagLanguage->menuAction());
}

void frmTags::AddLanguageTags(const LanguageTagSet& set) {
    for (std::string_view tag : set.Tags) AddTag(Utf8(tag));
    const auto unmatched = std::count_if(set.Tags.begin(), set.Tags.end(), TagNeedsLetters);
    if (unmatched == 0 || keepLetters_->isChecked()) return;
    const QString text = QString::number(unmatched) + QStringLiteral(" of the ") + Utf8(set.Language) +
                         QStringLiteral(
                             " tags hold letters that are not ASCII. Without Options > Keep All Letters those "
                             "letters are dropped before the tags are matched, so these tags cannot match.\n\n"
                             "Turn Keep All Letters on?");
    if (ui::AskQuestion(this, QStringLiteral("Keep All Letters"), text) && !keepLetters_->isChecked())
        keepLetters_->trigger();
}
