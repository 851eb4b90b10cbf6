#include "DroppedLettersNote.h"

namespace linfuse::ui {

QString DroppedLettersNote(std::int64_t dropped) {
    if (dropped <= 0) return {};
    const QString what = dropped == 1 ? QStringLiteral(" letter that is not ASCII was dropped or replaced")
                                      : QStringLiteral(" letters that are not ASCII were dropped or replaced");
    return QString::number(dropped) + what + QStringLiteral("; Options > Keep All Letters keeps them");
}

}  // namespace linfuse::ui
