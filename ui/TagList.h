#pragma once
// The tag list's rules on a Qt list: items sorted without regard to case by
// the engine's TagLess, each inserted at its computed place (never Qt's own,
// case-sensitive sorting), so lstTags and lstEditTags order items alike.
// In lstTags an item's check box is its checked flag.

#include "ControlValues.h"

#include <QString>
#include <vector>

class QListWidget;

namespace linfuse::ui {

// Inserts text at its sorted place and returns the item number.
// checkable: the item carries a check box (lstTags), unchecked at first.
int AddSortedItem(QListWidget* list, const QString& text, bool checkable);

bool IsChecked(const QListWidget* list, int index);
void SetChecked(QListWidget* list, int index, bool checked);

// DefaultTags: the eight built-in tags, each to its sorted place, all checked.
void LoadDefaultTags(QListWidget* lstTags);

// The list as the conversion run reads it: texts and checked flags in order.
std::vector<TagItem> ReadTagItems(const QListWidget* lstTags);

}  // namespace linfuse::ui
