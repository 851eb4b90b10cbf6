#include "ClipboardHandOff.h"

#include "ClipboardTools.h"

#include <QGuiApplication>
#include <QStringList>

namespace linfuse::app {

bool HandClipboardOn(const QString& text) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return ui::FeedClipboardTool(QStringLiteral("xclip"),
                                     {QStringLiteral("-selection"), QStringLiteral("clipboard")}, text);
    if (platform.startsWith(QLatin1String("wayland"))) return ui::PutOnWaylandClipboard(text);
    return false;
}

}  // namespace linfuse::app
