#pragma once
// Stored texts read as the forms their controls need, and values written as
// the texts the store holds. A text that cannot be converted is a failure
// whose description names the section, the key, the stored text and the
// file, so the user can find and mend it.
//
// Whole numbers and single-precision numbers are texts that are wholly a
// number in the leading-number forms, blanks around it allowed (" 56",
// "1e3", "&H10"; "12abc" is no number); whole numbers are rounded, halves to
// the even neighbour, then range-checked.

#include "Failure.h"
#include "SettingsStore.h"

#include <cstdint>

namespace linfuse::store {

// The failure for a stored text that is not of its key's form.
Failure TypeMismatch(const StoredText& stored);

std::int16_t WholeNumber16(const StoredText& stored);
std::int32_t WholeNumber32(const StoredText& stored);
float SingleNumber(const StoredText& stored);
// A check box holds 0 (clear) or 1 (set).
bool CheckBoxValue(const StoredText& stored);
// "True" or "False" in any letter case, or a number: 0 false, any other true.
bool BooleanValue(const StoredText& stored);

// The value as a single-precision number, as the store holds geometry: plain
// decimal, no exponent, with as few digits as read back the same single.
QString DecimalText(double value);
QString CheckBoxText(bool set);   // "0" or "1"
QString BooleanText(bool value);  // "True" or "False"

}  // namespace linfuse::store
