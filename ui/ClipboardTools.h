#pragma once
// The desktop's clipboard programs, for what Qt's clipboard cannot do by
// itself: serve a text after the program's end (xclip, wl-copy), and on
// Wayland reach the clipboard at all while none of the program's windows
// has the focus. A Wayland compositor offers the clipboard only to the
// client with a focused surface: the window's start-up runs before the
// window is shown, and the clipboard job has no window. There, XWayland
// included, the clipboard goes through wl-paste and wl-copy.

#include <QString>
#include <QStringList>

#include <optional>

namespace linfuse::ui {

// Feeds text (UTF-8) to the program on its standard input and waits for it
// to take it; the process it may leave behind to serve the text keeps none
// of our pipes. False when the program is missing or did not take it.
bool FeedClipboardTool(const QString& program, const QStringList& arguments, const QString& text);

// On a Wayland desktop with no window of this program focused.
bool WaylandWithoutFocus();
// wl-paste and wl-copy are both there.
bool HasWlClipboard();
// The clipboard's text by wl-paste; nothing when it holds none.
std::optional<QString> WaylandClipboardText();
// text with LF line ends, by wl-copy.
bool PutOnWaylandClipboard(const QString& text);

}  // namespace linfuse::ui
