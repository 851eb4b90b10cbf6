#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace linfuse::ui {

namespace {
constexpr double TwipsPerInch = 1440.0;

QScreen* Screen() { return QGuiApplication::primaryScreen(); }
}  // namespace

double TwipsPerPixel() {
    QScreen* screen = Screen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return TwipsPerInch / (dpi > 0 ? dpi : 96.0);
}

int ToPixels(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel())); }

double ToTwips(double pixels) { return pixels * TwipsPerPixel(); }

double ScreenWidthTwips() {
    QScreen* screen = Screen();
    return screen ? ToTwips(screen->geometry().width()) : 0;
}

double ScreenHeightTwips() {
    QScreen* screen = Screen();
    return screen ? ToTwips(screen->geometry().height()) : 0;
}

void PlaceTwips(QWidget* widget, double left, double top, double width, double height) {
    widget->setGeometry(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
}

}  // namespace linfuse::ui
