#pragma once
// A line count box (txtLinesIn, txtLinesOut): borderless, right-aligned, on
// the button face. A count wider than the design box widens the box towards
// the free side of the top band, up to a fixed edge, so that no control
// moves; a count still too wide there (ten digits) is set smaller. Every
// count thus shows in full.

#include <QLineEdit>

namespace linfuse::ui {

struct CountBoxPlace {
    double left, top, width, height;  // the design place, twips
    double farEdge;                   // how far it may widen: a left or a right edge
};

class CountBox : public QLineEdit {
    Q_OBJECT
public:
    CountBox(const QString& name, const QString& tip, const CountBoxPlace& place, QWidget* parent);

private:
    void Fit();
    int TextRoom() const;  // pixels the text has inside the box
    bool Fits() const { return fontMetrics().horizontalAdvance(text()) <= TextRoom(); }

    CountBoxPlace place_;
};

}  // namespace linfuse::ui
