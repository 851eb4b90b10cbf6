#pragma once
// A widget whose place and size are kept in twips: the values read back
// exactly as set, and each change is applied to the widget in pixels.

class QWidget;

namespace linfuse::ui {

class TwipsBox {
public:
    void Attach(QWidget* widget, double left, double top, double width, double height);

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }

    void SetLeft(double twips);
    void SetTop(double twips);
    // A negative size is failure 380 (Invalid property value): Qt would take
    // it silently as 0.
    void SetWidth(double twips);
    void SetHeight(double twips);

private:
    void Apply();

    QWidget* widget_ = nullptr;
    double left_ = 0;
    double top_ = 0;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace linfuse::ui
