#include "TwipsBox.h"

#include "Failure.h"
#include "Twips.h"

namespace linfuse::ui {

namespace {
void CheckSize(double twips) {
    if (twips < 0) throw Failure::Platform(InvalidPropertyValue);
}
}  // namespace

void TwipsBox::Attach(QWidget* widget, double left, double top, double width, double height) {
    widget_ = widget;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Apply();
}

void TwipsBox::SetLeft(double twips) {
    left_ = twips;
    Apply();
}

void TwipsBox::SetTop(double twips) {
    top_ = twips;
    Apply();
}

void TwipsBox::SetWidth(double twips) {
    CheckSize(twips);
    width_ = twips;
    Apply();
}

void TwipsBox::SetHeight(double twips) {
    CheckSize(twips);
    height_ = twips;
    Apply();
}

void TwipsBox::Apply() {
    if (widget_) PlaceTwips(widget_, left_, top_, width_, height_);
}

}  // namespace linfuse::ui
