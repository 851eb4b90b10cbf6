#pragma once
// The main window's and the tag editor's sizes in twips that the layout
// pass and the restore of the geometry share.

namespace linfuse::ui {

// What a window capped to the screen leaves free of it.
inline constexpr double ScreenMargin = 105;

// The smallest main window, where the screen less its margin allows it.
inline constexpr double MinimumWidth = 10500;
inline constexpr double MinimumHeight = 6800;

// A fresh store's geometry; the main window is as wide as the screen and
// the editor's corner is at its middle.
inline constexpr double DefaultTop = 105;
inline constexpr double DefaultLeft = 0;
inline constexpr double DefaultHeight = MinimumHeight;
inline constexpr double DefaultEditorWidth = 3700;
inline constexpr double DefaultEditorHeight = 2400;

}  // namespace linfuse::ui
