#include "Clipboard.h"

#include "LineEnds.h"

#include <QClipboard>
#include <QGuiApplication>

namespace linfuse::ui {

void ClearClipboard() { QGuiApplication::clipboard()->clear(); }

// CR LF pasted into a terminal or an editor would show stray ^M.
void SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(ToLf(text)); }

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

}  // namespace linfuse::ui
