#pragma once
// linfuse --convert-clipboard: the window's one-key job without the window.
// The clipboard's text is converted with the stored options and tags (read
// as start-up reads them; nothing is written back), the result goes onto
// the clipboard so that it outlives the process, and a desktop notification
// tells the outcome (standard error, where no notification service runs).
//
// A program without a focused surface is offered no clipboard on Wayland,
// and this job has no window: there (XWayland included) the clipboard is
// read and written through wl-paste and wl-copy.

namespace linfuse::app {

inline constexpr int JobConverted = 0;
inline constexpr int JobConversionFailed = 1;  // the clipboard is left as it was
inline constexpr int JobNothingConverted = 3;  // no text on the clipboard, or no readable settings

// Needs the program's QGuiApplication. Returns the exit status.
int ConvertClipboard();

}  // namespace linfuse::app
