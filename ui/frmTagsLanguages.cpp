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

// The sets name their languages in English; the menu and the question name
// them in the user's language. A language without a caption here is named
// in English.
constexpr const char* LanguageCaptions[] = {
    QT_TRANSLATE_NOOP("frmTags", "German"),
    QT_TRANSLATE_NOOP("frmTags", "French"),
    QT_TRANSLATE_NOOP("frmTags", "Spanish"),
};

QString LanguageCaption(std::string_view language) {
    for (const char* caption : LanguageCaptions)
        if (language == caption) return frmTags::tr(caption);
    return Utf8(language);
}

}  // namespace

// The list's context menu, so that the editor's controls keep their places.
void frmTags::BuildLanguageMenu() {
    mnuTagLanguage = new QMenu(tr("Add Tags for Language"), this);
    mnuTagLanguage->setObjectName(QStringLiteral("mnuTagLanguage"));
    for (const LanguageTagSet& set : LanguageTagSets()) {
        QAction* item = mnuTagLanguage->addAction(LanguageCaption(set.Language));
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
    // By the count, for a translation whose words follow it.
    const QString text = tr("%n of the %1 tags hold letters that are not ASCII. Without Options > Keep All Letters "
                            "those letters are dropped before the tags are matched, so these tags cannot match.\n\n"
                            "Turn Keep All Letters on?",
                            nullptr, static_cast<int>(unmatched))
                             .arg(LanguageCaption(set.Language));
    if (ui::AskQuestion(this, tr("Keep All Letters"), text) && !keepLetters_->isChecked()) keepLetters_->trigger();
}
