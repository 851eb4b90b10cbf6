#pragma once
// The editing widget of a text pane: a plain-text editor whose long lines
// are held in pieces (PaneText.h). Edits that insert line ends keep the
// pieces' marks right, and copying gives the text without the pieces' breaks.

#include <QPlainTextEdit>

namespace linfuse::ui {

class PaneEditor : public QPlainTextEdit {
public:
    explicit PaneEditor(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    template <typename Edit>
    void EditEndingSoftBreaks(Edit edit);
};

}  // namespace linfuse::ui
