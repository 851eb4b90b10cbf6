#pragma once
// The system clipboard, plain text only.

#include <QString>

namespace linfuse::ui {

void ClearClipboard();
// Given with CR LF (or any line ends), put on the clipboard with LF.
void SetClipboardText(const QString& text);
// The clipboard's plain text; empty when it holds none.
QString ClipboardText();

}  // namespace linfuse::ui
