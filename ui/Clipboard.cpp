#include "Clipboard.h"

#include "ClipboardTools.h"
#include "LineEnds.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace linfuse::ui {

void ClearClipboard() { QGuiApplication::clipboard()->clear(); }

// CR LF pasted into a terminal or an editor would show stray ^M.
void SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(ToLf(text)); }

QString ClipboardText() {
    if (WaylandWithoutFocus())
        if (const std::optional<QString> text = WaylandClipboardText()) return *text;
    return QGuiApplication::clipboard()->text();
}

std::optional<QString> HeldClipboardText() {
    if (WaylandWithoutFocus())
        if (std::optional<QString> text = WaylandClipboardText()) return text;
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    if (!(held && held->hasText())) return std::nullopt;
    return held->text();
}

bool PutTextOnClipboard(const QString& text) {
    if (text.isEmpty() && !HeldClipboardText()) return false;
    if (WaylandWithoutFocus() && PutOnWaylandClipboard(ToLf(text))) return true;
    ClearClipboard();
    SetClipboardText(text);
    return true;
}

}  // namespace linfuse::ui
