#pragma once
// The windows' style: Fusion on every desktop, since its metrics fit the
// twip layout where a desktop's own style (Adwaita's, say) clips captions;
// the palette stays the desktop's, so a dark theme stays dark. The
// indicators of check and option buttons are no larger than the design's
// smallest boxes (195 twips) at any density, so that none is cut off.

#include <QProxyStyle>

namespace linfuse::ui {

class WindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    WindowStyle();
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

// The application's style from now on; its palette is the platform's.
void UseWindowStyle();

}  // namespace linfuse::ui
