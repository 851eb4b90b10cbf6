#include "Clipboard.h"

#include "LineEnds.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace linfuse::ui {

void ClearClipboard() { QGuiApplication::clipboard()->clear(); }

// CR LF pasted into a terminal or an editor would show stray ^M.
void SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(ToLf(text)); }

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

bool PutTextOnClipboard(const QString& text) {
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    if (text.isEmpty() && !(held && held->hasText())) return false;
    ClearClipboard();
    SetClipboardText(text);
    return true;
}

}  // namespace linfuse::ui
