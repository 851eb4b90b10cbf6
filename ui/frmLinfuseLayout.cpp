// The layout pass, the pane splitter and the window's geometry in twips.
#include "frmLinfuse.h"

#include "DroppedLettersNote.h"
#include "FailureText.h"
#include "MessageBoxes.h"
#include "Numbers.h"
#include "Twips.h"
#include "WindowMetrics.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>

#include <cmath>

using namespace linfuse;
using namespace linfuse::ui;

namespace {

constexpr double PaneMargin = 350;          // window width less the panes' width
constexpr double BandAndFrame = 2200;       // window height less both panes, without the note
constexpr double TwipsPerZoneStep = 109.1;  // about one column of the panes' font
constexpr double SmallestPane = 500;

double MinimumExtent(double screen, double design) {
    const double available = screen - ScreenMargin;
    return available > design ? design : RoundToInt32(available);
}

QString SignQText(double value) { return QString::fromStdString(SignText(std::llround(value))); }

}  // namespace

void frmLinfuse::Form_Resize() {
    if (isMinimized()) return;
    double width = Width();
    double height = Height();
    try {
        const double minWidth = MinimumExtent(ScreenWidthTwips(), MinimumWidth);
        const double minHeight = MinimumExtent(ScreenHeightTwips(), MinimumHeight);
        geometry_.SetMinimumSize(minWidth, minHeight);
        if (!isMaximized()) {
            if (width < minWidth) SetWidth(width = minWidth);
            if (height < minHeight) SetHeight(height = minHeight);
        }
        // 32-bit: a maximised window on a wide screen is more than 16 bits of twips.
        const std::int32_t w = RoundToInt32(width - PaneMargin);
        rtfInputTwips.SetWidth(w);
        rtfOutputTwips.SetWidth(w);
        // The note of dropped letters takes its line from the output pane, so
        // that it covers neither pane.
        const double note = lblDroppedLetters->isVisibleTo(surface_) ? DroppedLettersNoteHeight : 0;
        rtfOutputTwips.SetHeight(height - rtfInputTwips.Height() - BandAndFrame - note);
        pbDoItTwips.SetWidth(w);
        sliZoneTwips.SetWidth(w);
        sliZone->setMinimum(2);
        sliZone->setMaximum(static_cast<int>(std::floor(w / TwipsPerZoneStep + 0.5)) + 2);
        sliZoneTwips.SetLeft(rtfInputTwips.Left());
        lblDroppedLettersTwips.SetTop(rtfOutputTwips.Top() + rtfOutputTwips.Height() + DroppedLettersNoteGap);
        lblDroppedLettersTwips.SetWidth(w);
        txtZone->setText(QString::fromStdString(SignText(sliZone->value())));
    } catch (const std::exception& error) {
        // The user's resizing goes on while the message is up: one box at a time.
        if (reportingResizeError_) return;
        reportingResizeError_ = true;
        ShowMessage(this, MessageIcon::Warning, tr("Resize Error"),
                    QString::fromStdString(AsFailure(error).Description()) + tr(" HxW= ") + SignQText(height) +
                        tr(" x ") + SignQText(width));
        reportingResizeError_ = false;
    }
}

void frmLinfuse::Form_MouseMove(Qt::MouseButtons buttons, double y) {
    if (SplitterDragging) {
        const double d = y - LastMouseY;
        const double newIn = rtfInputTwips.Height() + d;
        const double newOut = rtfOutputTwips.Height() - d;
        // Otherwise the boundary waits where it is and catches up with the
        // pointer once the whole offset keeps both panes large enough.
        if (newIn > SmallestPane && newOut > SmallestPane) {
            rtfInputTwips.SetHeight(newIn);
            rtfOutputTwips.SetHeight(newOut);
            rtfOutputTwips.SetTop(rtfOutputTwips.Top() + d);
            LastMouseY = y;
        }
        return;
    }
    const double bottomIn = rtfInputTwips.Top() + rtfInputTwips.Height();
    if (bottomIn < y && y < rtfOutputTwips.Top()) {
        SetMousePointer(Pointer::SizeNS);
        if (buttons == Qt::LeftButton) SplitterDragging = true;
    } else {
        SetMousePointer(Pointer::Default);
    }
    LastMouseY = y;
}

void frmLinfuse::Form_MouseUp() {
    SplitterDragging = false;
    SetMousePointer(Pointer::Default);
}

bool frmLinfuse::SurfaceEvent(QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        Form_MouseMove(mouse->buttons(), ToTwips(mouse->position().y()));
    } else if (event->type() == QEvent::MouseButtonRelease) {
        Form_MouseUp();
    }
    return false;
}

void frmLinfuse::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

// ---- Geometry in twips ----------------------------------------------------

double frmLinfuse::Top() const { return geometry_.Top(); }
double frmLinfuse::Left() const { return geometry_.Left(); }
double frmLinfuse::Width() const { return geometry_.Width(); }
double frmLinfuse::Height() const { return geometry_.Height(); }
void frmLinfuse::SetTop(double twips) { geometry_.SetTop(twips); }
void frmLinfuse::SetLeft(double twips) { geometry_.SetLeft(twips); }
void frmLinfuse::SetWidth(double twips) { geometry_.SetWidth(twips); }
void frmLinfuse::SetHeight(double twips) { geometry_.SetHeight(twips); }
