#include "WindowGeometry.h"

#include "Twips.h"

#include <QEvent>
#include <QWidget>

namespace linfuse::ui {

WindowGeometry::WindowGeometry(QWidget* window) : window_(window) { window_->installEventFilter(this); }

double WindowGeometry::Read(const Axis& axis, int pixels) {
    return pixels == axis.pixels ? axis.twips : ToTwips(pixels);
}

double WindowGeometry::Top() const { return Read(top_, window_->pos().y()); }
double WindowGeometry::Left() const { return Read(left_, window_->pos().x()); }
double WindowGeometry::Width() const { return Read(width_, window_->frameGeometry().width()); }
double WindowGeometry::Height() const { return Read(height_, window_->frameGeometry().height()); }

// Hidden, or before the window manager framed it, a window has no frame.
bool WindowGeometry::FrameKnown() const { return window_->isVisible() && !Frame().isNull(); }

// While the window manager frames the window, Qt may briefly report a frame
// smaller than the inside; that is no frame to go by.
QSize WindowGeometry::Frame() const {
    const QSize frame = window_->frameGeometry().size() - window_->size();
    return frame.width() >= 0 && frame.height() >= 0 ? frame : QSize(0, 0);
}

void WindowGeometry::SetTop(double twips) {
    top_ = {twips, ToPixels(twips)};
    window_->move(window_->pos().x(), *top_.pixels);
}

void WindowGeometry::SetLeft(double twips) {
    left_ = {twips, ToPixels(twips)};
    window_->move(*left_.pixels, window_->pos().y());
}

void WindowGeometry::SetWidth(double twips) {
    width_ = {twips, ToPixels(twips)};
    window_->resize(*width_.pixels - Frame().width(), window_->height());
    NoteOuterSize();
}

void WindowGeometry::SetHeight(double twips) {
    height_ = {twips, ToPixels(twips)};
    window_->resize(window_->width(), *height_.pixels - Frame().height());
    NoteOuterSize();
}

void WindowGeometry::SetMinimumSize(double widthTwips, double heightTwips) {
    minimumSize_ = QSize(ToPixels(widthTwips), ToPixels(heightTwips));
    ApplyMinimumSize();
}

// Without its frame yet an outer size can only be applied as if there were none.
void WindowGeometry::NoteOuterSize() {
    outerSizePending_ = !FrameKnown();
    pendingClientSize_ = window_->size();
}

bool WindowGeometry::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == window_ && (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)) {
        // The minimum first: the outer size asked for may be below the one
        // that was applied to the inside while the frame was unknown.
        ApplyMinimumSize();
        ApplyOuterSize();
    }
    return QObject::eventFilter(watched, event);
}

void WindowGeometry::ApplyMinimumSize() {
    if (minimumSize_) window_->setMinimumSize(*minimumSize_ - Frame());
}

// Once the frame is known, the outer size becomes what was asked. A size the
// user or the window manager gave the window since then stays.
void WindowGeometry::ApplyOuterSize() {
    if (!outerSizePending_ || !window_->isVisible()) return;
    if (window_->size() != pendingClientSize_) {
        outerSizePending_ = false;
        return;
    }
    if (!FrameKnown()) return;
    outerSizePending_ = false;
    const QSize frame = Frame();
    window_->resize(width_.pixels ? *width_.pixels - frame.width() : window_->width(),
                    height_.pixels ? *height_.pixels - frame.height() : window_->height());
}

}  // namespace linfuse::ui
