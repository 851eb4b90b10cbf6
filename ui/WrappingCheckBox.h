#pragma once
// A check box whose caption breaks into lines at blanks when the box is too
// narrow for one line and tall enough for more ("Use Tags" stands on two).

#include <QCheckBox>

namespace linfuse::ui {

class WrappingCheckBox : public QCheckBox {
    Q_OBJECT
public:
    WrappingCheckBox(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

}  // namespace linfuse::ui
