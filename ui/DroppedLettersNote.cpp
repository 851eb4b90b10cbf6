#include "DroppedLettersNote.h"

#include <QCoreApplication>

namespace linfuse::ui {

// A whole sentence for one letter and one for more, so that a translation
// words each as its language needs.
QString DroppedLettersNote(std::int64_t dropped) {
    if (dropped <= 0) return {};
    const QString sentence =
        dropped == 1 ? QCoreApplication::translate("frmLinfuse",
                                                   "%1 letter that is not ASCII was dropped or replaced; "
                                                   "Options > Keep All Letters keeps them")
                     : QCoreApplication::translate("frmLinfuse",
                                                   "%1 letters that are not ASCII were dropped or replaced; "
                                                   "Options > Keep All Letters keeps them");
    return sentence.arg(dropped);
}

}  // namespace linfuse::ui
