#pragma once
// The clipboard after the program's end. Qt hands its clipboard to a
// clipboard manager where the desktop runs one; on an X11 desktop without
// one the text would vanish with the process. So the text also goes, on
// standard input, to the clipboard tool of the platform Qt runs on, which
// stays behind to serve it: "xclip -selection clipboard" on xcb (XWayland
// included), "wl-copy" on Wayland. Without the tool nothing more happens.

#include <QString>

namespace linfuse::app {

// text with LF line ends. Returns whether a tool took it.
bool HandClipboardOn(const QString& text);

}  // namespace linfuse::app
