#pragma once
// What Paste In, Input File and Go change, kept from before the last of them
// so that Undo can put it back.

#include <QString>

#include <optional>

namespace linfuse::ui {

struct UndoState {
    QString input;
    QString output;
    QString linesIn;
    QString linesOut;
    QString caption;
    // None when the clipboard held no text: Undo leaves such a clipboard
    // (an image, a list of files) as it finds it.
    std::optional<QString> clipboard;
};

}  // namespace linfuse::ui
