#include "TagList.h"

#include "BuiltInTags.h"

#include <QListWidget>
#include <QListWidgetItem>

#include <string>
#include <string_view>

namespace linfuse::ui {

int AddSortedItem(QListWidget* list, const QString& text, bool checkable) {
    // A binary search over the items themselves: a long stored list is
    // restored item by item, so copying every text per insert would be quadratic.
    // After equal texts, as TagInsertPosition places them.
    const std::string wanted = text.toStdString();
    int at = 0;
    for (int end = list->count(); at < end;) {
        const int middle = at + (end - at) / 2;
        if (TagLess(wanted, list->item(middle)->text().toStdString())) end = middle;
        else at = middle + 1;
    }

    auto* item = new QListWidgetItem(text);
    if (checkable) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    } else {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
    list->insertItem(at, item);
    return at;
}

bool IsChecked(const QListWidget* list, int index) {
    const QListWidgetItem* item = list->item(index);
    return item && item->checkState() == Qt::Checked;
}

void SetChecked(QListWidget* list, int index, bool checked) {
    if (QListWidgetItem* item = list->item(index)) item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void LoadDefaultTags(QListWidget* lstTags) {
    lstTags->clear();
    for (std::string_view text : BuiltInTagTexts())
        AddSortedItem(lstTags, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), true);
    for (int i = 0; i < lstTags->count(); ++i) SetChecked(lstTags, i, true);
}

std::vector<TagItem> ReadTagItems(const QListWidget* lstTags) {
    std::vector<TagItem> items;
    items.reserve(static_cast<std::size_t>(lstTags->count()));
    for (int i = 0; i < lstTags->count(); ++i)
        items.push_back(TagItem{lstTags->item(i)->text().toStdString(), IsChecked(lstTags, i)});
    return items;
}

}  // namespace linfuse::ui
