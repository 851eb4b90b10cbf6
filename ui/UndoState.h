#pragma once
// What Paste In, Input File and Go change, kept from before the last of them
// so that Undo can put it back.

#include <QString>

#include <optional>
#include <string>

namespace linfuse::ui {

struct UndoState {
    // Both panes in UTF-8: half the memory of the panes' own form for a
    // mail, and for Go the input is the very bytes the run reads.
    std::string input;
    std::string output;  // the output as OutputText gives it
    QString linesIn;
    QString linesOut;
    QString caption;
    // None when the clipboard held no text: Undo leaves such a clipboard
    // (an image, a list of files) as it finds it.
    std::optional<QString> clipboard;
};

}  // namespace linfuse::ui
