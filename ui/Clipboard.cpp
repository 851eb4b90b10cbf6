#include "Clipboard.h"

#include "ClipboardTools.h"
#include "LineEnds.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

namespace linfuse::ui {

namespace {

constexpr QLatin1StringView PlainText("text/plain");

// What PutUtf8OnClipboard put there, while the clipboard keeps it: Qt
// deletes it once the clipboard holds anything else.
QPointer<QMimeData>& OwnClipboardData() {
    static QPointer<QMimeData> data;
    return data;
}

}  // namespace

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

bool PutUtf8OnClipboard(const QByteArray& text) {
    if (text.isEmpty() && !HeldClipboardText()) return false;
    if (WaylandWithoutFocus() && PutOnWaylandClipboard(QString::fromUtf8(text))) return true;
    ClearClipboard();
    auto* data = new QMimeData;
    data->setData(PlainText, text);
    QGuiApplication::clipboard()->setMimeData(data);
    OwnClipboardData() = data;
    return true;
}

std::optional<HeldText> HeldClipboard() {
    if (!WaylandWithoutFocus()) {
        const QMimeData* held = QGuiApplication::clipboard()->mimeData();
        if (held && held == OwnClipboardData()) return held->data(PlainText);
    }
    if (std::optional<QString> text = HeldClipboardText()) return *text;
    return std::nullopt;
}

void PutBackOnClipboard(const HeldText& text) {
    if (const QByteArray* utf8 = std::get_if<QByteArray>(&text)) {
        PutUtf8OnClipboard(*utf8);
    } else {
        PutTextOnClipboard(std::get<QString>(text));
    }
}

}  // namespace linfuse::ui
