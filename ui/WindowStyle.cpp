#include "WindowStyle.h"

#include "Twips.h"

#include <QApplication>
#include <QStyleFactory>

#include <algorithm>

namespace linfuse::ui {

namespace {

// The lowest check and option buttons of the design ("Tab", "char", "Space
// pad", "nSp->1Sp", "mod", "No CR", "Zone").
constexpr double SmallestBoxTwips = 195;

}  // namespace

WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight: return std::min(size, ToPixels(SmallestBoxTwips));
        default: return size;
    }
}

// Setting a style puts the platform's palette back (Qt's rule), so the
// desktop's colours survive the change of style.
void UseWindowStyle() { QApplication::setStyle(new WindowStyle); }

}  // namespace linfuse::ui
