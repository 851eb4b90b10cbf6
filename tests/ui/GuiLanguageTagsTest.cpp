// The tag editor's "Add Tags for Language" in the main window's editor: the
// tags of a language's mail programs, and the offer of Keep All Letters.
#include "WindowFixture.h"

#include "BuiltInTags.h"
#include "LanguageTags.h"
#include "TagList.h"
#include "TextPane.h"
#include "frmTags.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <string>

namespace linfuse::test {
namespace {

class GuiLanguageTags : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Window().cmdEditTags_Click();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Editor()));
    }

    frmTags* Editor() { return Window().Tags(); }

    void Add(const char* language) {
        auto* item = Editor()->mnuTagLanguage->findChild<QAction*>(QStringLiteral("mnuTagLanguage") +
                                                                   QString::fromLatin1(language));
        ASSERT_NE(item, nullptr) << language;
        item->trigger();
    }

    static const LanguageTagSet& Set(const char* language) {
        const auto sets = LanguageTagSets();
        return *std::find_if(sets.begin(), sets.end(), [&](const LanguageTagSet& s) { return s.Language == language; });
    }

    // Each text of the list and how often it is there, checked or not.
    std::vector<TagItem> Tags() { return ui::ReadTagItems(Window().lstTags); }
};

TEST_F(GuiLanguageTags, TheListsContextMenuOffersEachLanguage) {
    QListWidget* list = Editor()->lstEditTags;
    EXPECT_EQ(list->contextMenuPolicy(), Qt::ActionsContextMenu);
    ASSERT_EQ(list->actions().size(), 1);
    EXPECT_EQ(list->actions().front()->menu(), Editor()->mnuTagLanguage);
    EXPECT_EQ(Editor()->mnuTagLanguage->title(), QStringLiteral("Add Tags for Language"));
    QStringList items;
    for (const QAction* item : Editor()->mnuTagLanguage->actions()) items << item->text();
    EXPECT_EQ(items, (QStringList{QStringLiteral("German"), QStringLiteral("French"), QStringLiteral("Spanish")}));
}

TEST_F(GuiLanguageTags, TagsArriveSortedAndCheckedOnceInBothLists) {
    for (const char* language : {"German", "French", "Spanish"}) {
        Add(language);
        Add(language);  // a second time only checks them again
        const std::vector<TagItem> tags = Tags();
        for (std::string_view text : Set(language).Tags) {
            const auto count =
                std::count_if(tags.begin(), tags.end(), [&](const TagItem& t) { return t.Text == text; });
            EXPECT_EQ(count, 1) << text;
        }
        for (const TagItem& tag : tags) EXPECT_TRUE(tag.Checked) << tag.Text;
        EXPECT_TRUE(std::is_sorted(tags.begin(), tags.end(),
                                   [](const TagItem& a, const TagItem& b) { return TagLess(a.Text, b.Text); }));
        ASSERT_EQ(Editor()->lstEditTags->count(), Window().lstTags->count());
        for (int i = 0; i < Window().lstTags->count(); ++i)
            EXPECT_EQ(Editor()->lstEditTags->item(i)->text(), Window().lstTags->item(i)->text());
    }
    // The German "Cc:" is the built-in one; the Spanish "CC:" differs in case.
    EXPECT_EQ(Tags().size(), BuiltInTagTexts().size() + 6 + 11 + 6 - 1);
}

// clang-format off
struct OfferCase {
    const char* language;
    int unmatched;  // tags that hold letters beyond ASCII
};
constexpr OfferCase OfferCases[] = {
    {"German", 1},
    {"French", 7},
    {"Spanish", 0},
};
// clang-format on

TEST_F(GuiLanguageTags, TagsThatCannotMatchWithoutLettersOfferKeepAllLetters) {
    QAction* keepLetters = Window().mnuOptionsKeepLetters;
    for (const OfferCase& c : OfferCases) {
        for (const bool yes : {false, true}) {
            keepLetters->setChecked(false);
            messages.asked.clear();
            messages.answer = yes;
            Add(c.language);
            if (c.unmatched == 0) {
                EXPECT_TRUE(messages.asked.empty()) << c.language;
                EXPECT_FALSE(keepLetters->isChecked());
                continue;
            }
            ASSERT_EQ(messages.asked.size(), 1u) << c.language;
            EXPECT_EQ(messages.asked[0].title, QStringLiteral("Keep All Letters"));
            EXPECT_TRUE(messages.asked[0].text.startsWith(QString::number(c.unmatched) + QStringLiteral(" of the ") +
                                                          QString::fromLatin1(c.language)));
            EXPECT_EQ(keepLetters->isChecked(), yes) << c.language;
            EXPECT_EQ(Window().ReadControlValues().KeepLetters, yes);
            // Asked no more once the option is on.
            Add(c.language);
            EXPECT_EQ(messages.asked.size(), yes ? 1u : 2u);
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GuiLanguageTags, FrenchTagsMatchThroughTheEngineOnceTheOfferIsTaken) {
    const QString header = QStringLiteral(
        "Merci.\r\n-----Message d'origine-----\r\nDe\u00A0: Marie\r\nEnvoy\u00E9\u00A0: lundi\r\n"
        "\u00C0\u00A0: Paul\r\nObjet\u00A0: R\u00E9union\r\n");
    QTest::mouseClick(Window().optCrDeleteAll, Qt::LeftButton);
    messages.answer = true;
    Add("French");
    ASSERT_TRUE(Window().mnuOptionsKeepLetters->isChecked());
    Window().rtfInput->SetText(header);
    QTest::mouseClick(Window().cmdDoIt, Qt::LeftButton);
    EXPECT_EQ(Window().rtfOutput->Text().toStdString(),
              "Merci. \r\n-----Message d'origine----- \r\nDe\u00A0: Marie \r\nEnvoy\u00E9\u00A0: lundi \r\n"
              "\u00C0\u00A0: Paul \r\nObjet\u00A0: R\u00E9union ");
}

}  // namespace
}  // namespace linfuse::test
