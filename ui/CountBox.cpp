#include "CountBox.h"

#include "Twips.h"

#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace linfuse::ui {

namespace {
constexpr int InnerMargin = 2;  // QLineEdit's own, each side of the text
constexpr int CursorWidth = 1;
constexpr double SmallestPoints = 4;
constexpr double PointStep = 0.25;
}  // namespace

CountBox::CountBox(const QString& name, const QString& tip, const CountBoxPlace& place, QWidget* parent)
    : QLineEdit(QStringLiteral("9999"), parent), place_(place) {
    setObjectName(name);
    setToolTip(tip);
    setFrame(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    setPalette(colours);
    connect(this, &QLineEdit::textChanged, this, &CountBox::Fit);
    Fit();
}

void CountBox::Fit() {
    setFont(QFont());  // the window's font again
    const double designRight = place_.left + place_.width;
    const bool widensLeft = place_.farEdge < place_.left;
    const double widest = widensLeft ? designRight - place_.farEdge : place_.farEdge - place_.left;
    PlaceTwips(this, place_.left, place_.top, place_.width, place_.height);
    const int missing = fontMetrics().horizontalAdvance(text()) - TextRoom();
    if (missing > 0) {
        const double width = std::min(place_.width + ToTwips(missing), widest);
        PlaceTwips(this, widensLeft ? designRight - width : place_.left, place_.top, width, place_.height);
    }
    QFont smaller = font();
    while (!Fits() && smaller.pointSizeF() > SmallestPoints) {
        smaller.setPointSizeF(smaller.pointSizeF() - PointStep);
        setFont(smaller);
    }
}

int CountBox::TextRoom() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * InnerMargin - CursorWidth;
}

}  // namespace linfuse::ui
