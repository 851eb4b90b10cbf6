#pragma once
// The system clipboard, plain text only. On Wayland while no window of the
// program has the focus, through wl-paste and wl-copy (ClipboardTools.h).

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace linfuse::ui {

void ClearClipboard();
// Given with CR LF (or any line ends), put on the clipboard with LF.
void SetClipboardText(const QString& text);
// The clipboard's plain text; empty when it holds none.
QString ClipboardText();
// The clipboard's plain text, or none when it holds no text at all.
std::optional<QString> HeldClipboardText();
// Empties the clipboard and puts text on it. Empty text leaves a clipboard
// that holds no text (an image, a list of files) as it is: emptying it would
// destroy what another program put there and give nothing in its place.
// Returns whether the clipboard now holds the text.
bool PutTextOnClipboard(const QString& text);
// The same for UTF-8 with LF line ends, which the clipboard holds as it is:
// the clipboard shares text with whoever holds it besides, with half the
// memory of the text in UTF-16.
bool PutUtf8OnClipboard(const QByteArray& text);

// The clipboard's text as it was, to be put back: the UTF-8 this program put
// there, shared instead of copied, or another program's text.
using HeldText = std::variant<QByteArray, QString>;
// None when the clipboard holds no text at all.
std::optional<HeldText> HeldClipboard();
void PutBackOnClipboard(const HeldText& text);

}  // namespace linfuse::ui
