#include "WindowGeometry.h"

#include "Twips.h"

#include <QEvent>
#include <QWidget>

namespace linfuse::ui {

WindowGeometry::WindowGeometry(QWidget* window) : window_(window) {
    window_->installEventFilter(this);
}

double WindowGeometry::Read(const Axis& axis, int pixels) {
    return pixels == axis.pixels ? axis.twips : ToTwips(pixels);
}

double WindowGeometry::Top() const { return Read(top_, window_->pos().y()); }
double WindowGeometry::Left() const { return Read(left_, window_->pos().x()); }
double WindowGeometry::Width() const { return Read(width_, window_->frameGeometry().width()); }
double WindowGeometry::Height() const { return Read(height_, window_->frameGeometry().height()); }

void WindowGeometry::SetTop(double twips) {
    top_ = {twips, ToPixels(twips)};
    window_->move(window_->pos().x(), top_.pixels);
}

void WindowGeometry::SetLeft(double twips) {
    left_ = {twips, ToPixels(twips)};
    window_->move(left_.pixels, window_->pos().y());
}

void WindowGeometry::SetWidth(double twips) {
    width_ = {twips, ToPixels(twips)};
    const int frame = window_->frameGeometry().width() - window_->width();
    window_->resize(width_.pixels - frame, window_->height());
    NoteOuterSize();
}

void WindowGeometry::SetHeight(double twips) {
    height_ = {twips, ToPixels(twips)};
    const int frame = window_->frameGeometry().height() - window_->height();
    window_->resize(window_->width(), height_.pixels - frame);
    NoteOuterSize();
}

// Without its frame yet (hidden, or before the window manager framed it) an
// outer size can only be applied as if there were none.
void WindowGeometry::NoteOuterSize() {
    outerSizePending_ = !window_->isVisible() || window_->frameGeometry().size() == window_->size();
    pendingClientSize_ = window_->size();
}

bool WindowGeometry::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == window_ && (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize))
        ApplyOuterSize();
    return QObject::eventFilter(watched, event);
}

// Once the frame is known, the outer size becomes what was asked. A size the
// user or the window manager gave the window since then stays.
void WindowGeometry::ApplyOuterSize() {
    if (!outerSizePending_ || !window_->isVisible()) return;
    if (window_->size() != pendingClientSize_) {
        outerSizePending_ = false;
        return;
    }
    const QSize frame = window_->frameGeometry().size() - window_->size();
    if (frame.isNull()) return;
    outerSizePending_ = false;
    const int w = width_.pixels >= 0 ? width_.pixels - frame.width() : window_->width();
    const int h = height_.pixels >= 0 ? height_.pixels - frame.height() : window_->height();
    window_->resize(w, h);
}

}  // namespace linfuse::ui
