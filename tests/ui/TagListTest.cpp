// The tag list's rules on a real QListWidget: sorted insert by the engine's
// order, check boxes as checked flags, the built-in tags, the run's reading.
#include "BuiltInTags.h"
#include "TagList.h"

#include <QListWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using linfuse::BuiltInTagList;
using linfuse::TagItem;
using linfuse::TagLess;
using namespace linfuse::ui;

namespace {

std::vector<std::string> Texts(const QListWidget& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.count(); ++i) texts.push_back(list.item(i)->text().toStdString());
    return texts;
}

void Fill(QListWidget& list, const std::vector<TagItem>& items) {
    for (const TagItem& item : items)
        SetChecked(&list, AddSortedItem(&list, QString::fromStdString(item.Text), true), item.Checked);
}

TEST(TagList, SortedInsertIgnoresCaseAndPlacesPunctuationByCode) {
    QListWidget list;
    const std::vector<std::string> added = {
        "b", "B", "a", "Zed", "zed", "[y", "_x", "~end", "A:", "a:", "-", "----- Original", "-----Original"};
    for (const std::string& text : added) {
        const int at = AddSortedItem(&list, QString::fromStdString(text), false);
        EXPECT_EQ(list.item(at)->text().toStdString(), text);
    }
    // Folding to lower case puts "[" and "_" before the letters.
    const std::vector<std::string> expected = {
        "-", "----- Original", "-----Original", "[y", "_x", "a", "A:", "a:", "B", "b", "Zed", "zed", "~end"};
    EXPECT_EQ(Texts(list), expected);
}

TEST(TagList, CheckableItemsStartClearAndPlainItemsHaveNoBox) {
    QListWidget list;
    const int checkable = AddSortedItem(&list, "From:", true);
    const int plain = AddSortedItem(&list, "To:", false);
    EXPECT_TRUE(list.item(checkable)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_EQ(list.item(checkable)->data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(list.item(plain)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(list.item(plain)->data(Qt::CheckStateRole).isValid());

    SetChecked(&list, checkable, true);
    EXPECT_TRUE(IsChecked(&list, checkable));
    SetChecked(&list, checkable, false);
    EXPECT_FALSE(IsChecked(&list, checkable));
}

TEST(TagList, InsertingAndRemovingKeepOtherItemsFlags) {
    QListWidget list;
    Fill(list, {{"Bcc:", true}, {"Cc:", false}, {"From:", true}, {"To:", false}});

    for (const char* text : {"aaa", "Date:", "zzz"}) AddSortedItem(&list, text, true);
    delete list.takeItem(3);  // "Date:"
    const std::vector<TagItem> expected = {{"aaa", false},  {"Bcc:", true}, {"Cc:", false},
                                           {"From:", true}, {"To:", false}, {"zzz", false}};
    EXPECT_EQ(ReadTagItems(&list), expected);
}

TEST(TagList, DefaultTagsReplaceEverythingWithTheEightBuiltInsChecked) {
    QListWidget list;
    Fill(list, {{"Custom:", true}, {"From:", false}, {"Date:", false}});
    LoadDefaultTags(&list);
    const std::vector<TagItem> expected = BuiltInTagList();
    EXPECT_EQ(ReadTagItems(&list), expected);
    ASSERT_EQ(expected.size(), 8u);
    EXPECT_EQ(expected.front().Text, "----- Original");
    EXPECT_EQ(expected.back().Text, "To:");
}

TEST(TagList, RunReadsUtf8TextsWithTheirFlagsInListOrder) {
    QListWidget list;
    Fill(list, {{"Grüße:", true}, {"  ", false}, {"Von:", true}});
    const std::vector<TagItem> expected = {{"  ", false}, {"Grüße:", true}, {"Von:", true}};
    const std::vector<TagItem> read = ReadTagItems(&list);
    EXPECT_EQ(read, expected);
    for (std::size_t i = 1; i < read.size(); ++i) EXPECT_FALSE(TagLess(read[i].Text, read[i - 1].Text));
}

}  // namespace
