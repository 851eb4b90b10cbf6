#include "DesignFont.h"

#include <QFontMetricsF>

namespace linfuse::ui {

namespace {

// Liberation Sans Narrow (metric twin of Arial Narrow) sets Reference in
// 29.85 times its pixel size. Any other sans face that a system falls back
// to (DejaVu Sans where only fontconfig's default fonts are installed) is
// wider and would clip the captions the grids were drawn around.
const QString Reference = QStringLiteral("abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789");
constexpr double DesignWidth = 29.85;

// Measured at a large size, so that hinting does not round the figure.
double ReferenceWidth(QFont font) {
    constexpr int size = 1000;
    font.setPixelSize(size);
    return QFontMetricsF(font).horizontalAdvance(Reference) / size;
}

}  // namespace

QFont DesignFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    // A wider fallback is condensed to the design width: fontconfig faces
    // take a stretch transform when no condensed face of the family exists.
    // A face of the design width keeps its own (stretch unset): an explicit
    // 100 would widen a narrow face to its family's normal width.
    const double width = ReferenceWidth(font);
    if (width > DesignWidth * 1.01) font.setStretch(static_cast<int>(100 * DesignWidth / width));
    return font;
}

}  // namespace linfuse::ui
