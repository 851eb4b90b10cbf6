#include "PaneEditor.h"

#include "PaneText.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

#include <utility>
#include <vector>

namespace linfuse::ui {

PaneEditor::PaneEditor(QWidget* parent) : QPlainTextEdit(parent) {}

// Undo and redo bring back the marks the text had; every other key may type
// a line end.
void PaneEditor::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    EditEndingSoftBreaks([&] { QPlainTextEdit::keyPressEvent(event); });
}

void PaneEditor::inputMethodEvent(QInputMethodEvent* event) {
    EditEndingSoftBreaks([&] { QPlainTextEdit::inputMethodEvent(event); });
}

void PaneEditor::insertFromMimeData(const QMimeData* source) {
    EditEndingSoftBreaks([&] { QPlainTextEdit::insertFromMimeData(source); });
}

// Plain text with LF line ends, as the clipboard gets the output.
QMimeData* PaneEditor::createMimeDataFromSelection() const {
    const QTextCursor selection = textCursor();
    auto* mime = new QMimeData;
    mime->setText(JoinLines(selection.selectedText(), document()->findBlock(selection.selectionStart()),
                            QLatin1StringView("\n")));
    return mime;
}

template <typename Edit>
void PaneEditor::EditEndingSoftBreaks(Edit edit) {
    std::vector<std::pair<int, int>> inserted;  // position, characters added
    const auto watch =
        connect(document(), &QTextDocument::contentsChange, this, [&inserted](int position, int, int added) {
            if (added > 0) inserted.emplace_back(position, position + added);
        });
    edit();
    disconnect(watch);
    for (const auto& [from, to] : inserted) EndSoftBreaks(*document(), from, to);
}

}  // namespace linfuse::ui
