#pragma once
// What Paste In, Input File and Go change, kept from before the last of them
// so that Undo can put it back.

#include "Clipboard.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace linfuse::ui {

struct UndoState {
    // Both panes in UTF-8: half the memory of the panes' own form for a
    // mail. For Go the input is the very bytes the run reads, shared with
    // the undo state before it while the input pane stays as it was; the
    // output, while the output pane is as Go left it, the result that the
    // window and the clipboard hold already.
    std::shared_ptr<const std::string> input;
    QByteArray output;  // LF line ends
    QString linesIn;
    QString linesOut;
    QString caption;
    // None when the clipboard held no text: Undo leaves such a clipboard
    // (an image, a list of files) as it finds it.
    std::optional<HeldText> clipboard;
};

}  // namespace linfuse::ui
