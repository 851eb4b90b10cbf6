#pragma once
// Message boxes that show a bare carriage return as a line break (the About
// text joins its lines so; Qt would draw it as a blank). Wraps the boxes in
// use when it is made, and hands them the text with each bare CR as LF;
// questions go to them as they are.

#include "MessageBoxes.h"

namespace linfuse::app {

class LineBreakBoxes : public ui::MessageBoxes {
public:
    explicit LineBreakBoxes(ui::MessageBoxes& shown) : shown_(shown) {}
    void Show(QWidget* parent, ui::MessageIcon icon, const QString& title, const QString& text) override;
    bool Ask(QWidget* parent, const QString& title, const QString& text) override;

private:
    ui::MessageBoxes& shown_;
};

}  // namespace linfuse::app
