#include "StoredValue.h"

#include "Failure.h"
#include "Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace linfuse::store {

namespace {

constexpr int TypeMismatchNumber = 13;

Failure ValueFailure(int number, const char* what, const StoredText& stored) {
    const QString description = QString::fromLatin1(what) + QStringLiteral(": the setting ") + stored.key +
                                QStringLiteral(" in [") + stored.section + QStringLiteral("] holds \"") + stored.text +
                                QStringLiteral("\" (") + stored.file + QLatin1Char(')');
    return Failure(number, "Linfuse", description.toStdString());
}

double Number(const StoredText& stored) {
    const std::optional<double> number = WholeNumber(stored.text.toStdString());
    if (!number) throw TypeMismatch(stored);
    return *number;
}

template <typename Round>
auto Rounded(const StoredText& stored, Round round) {
    const double number = Number(stored);
    try {
        return round(number);
    } catch (const Failure&) {
        throw ValueFailure(OverflowError, "Overflow", stored);
    }
}

}  // namespace

Failure TypeMismatch(const StoredText& stored) { return ValueFailure(TypeMismatchNumber, "Type mismatch", stored); }

std::int16_t WholeNumber16(const StoredText& stored) { return Rounded(stored, RoundToInt16); }

std::int32_t WholeNumber32(const StoredText& stored) { return Rounded(stored, RoundToInt32); }

float SingleNumber(const StoredText& stored) {
    const double number = Number(stored);
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        throw ValueFailure(OverflowError, "Overflow", stored);
    return static_cast<float>(number);
}

bool CheckBoxValue(const StoredText& stored) {
    const std::int16_t value = WholeNumber16(stored);
    if (value != 0 && value != 1) throw ValueFailure(InvalidPropertyValue, "Invalid property value", stored);
    return value == 1;
}

bool BooleanValue(const StoredText& stored) {
    const QString word = stored.text.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    return Number(stored) != 0;
}

QString DecimalText(double value) {
    char digits[64];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, static_cast<float>(value), std::chars_format::fixed);
    return QString::fromLatin1(digits, result.ptr - digits);
}

QString CheckBoxText(bool set) { return set ? QStringLiteral("1") : QStringLiteral("0"); }

QString BooleanText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace linfuse::store
