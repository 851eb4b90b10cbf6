#pragma once
// A top-level window's position and outer size in twips. A value reads back
// exactly as set while the window still has the pixels it was applied as;
// after the user moved or sized the window, the pixels rule. A size set while
// the window had no frame yet becomes the outer size once the frame is known,
// so a restored window does not grow by its frame from run to run.

#include <QObject>
#include <QSize>

#include <optional>

class QWidget;

namespace linfuse::ui {

class WindowGeometry : public QObject {
public:
    explicit WindowGeometry(QWidget* window);

    double Top() const;
    double Left() const;
    double Width() const;
    double Height() const;
    void SetTop(double twips);
    void SetLeft(double twips);
    void SetWidth(double twips);
    void SetHeight(double twips);
    // The smallest outer size; the window's inside follows its frame.
    void SetMinimumSize(double widthTwips, double heightTwips);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Axis {
        double twips = 0;
        std::optional<int> pixels;  // as applied; none before the first set
    };
    static double Read(const Axis& axis, int pixels);
    bool FrameKnown() const;
    QSize Frame() const;
    void NoteOuterSize();
    void ApplyMinimumSize();
    void ApplyOuterSize();

    QWidget* window_;
    Axis top_, left_, width_, height_;
    std::optional<QSize> minimumSize_;  // outer, in pixels
    bool outerSizePending_ = false;     // set while the frame is not known yet
    QSize pendingClientSize_;
};

}  // namespace linfuse::ui
