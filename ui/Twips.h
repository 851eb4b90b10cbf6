#pragma once
// Twips (1/1440 inch) at the Qt boundary. The window keeps its geometry in
// twips; pixels come from the primary screen's logical dpi (15 twips to a
// pixel at 96 dpi) only where a value is applied to or read from a widget.

class QWidget;

namespace linfuse::ui {

double TwipsPerPixel();
int ToPixels(double twips);  // rounded to the nearest pixel
double ToTwips(double pixels);

// The primary screen's size in twips.
double ScreenWidthTwips();
double ScreenHeightTwips();

// A control that keeps its design place: left, top, width, height in twips,
// relative to its container's inside.
void PlaceTwips(QWidget* widget, double left, double top, double width, double height);

}  // namespace linfuse::ui
