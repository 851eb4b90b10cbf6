// Undo: one level, taking back the last Paste In, Input File or Go.
//
// One level is enough: each level holds both panes and the clipboard whole,
// which for a long mail is megabytes, and what a user wants back is the
// state before the one command that went wrong (a Ctrl+V that replaced the
// input, a Go with the wrong options). Undo itself is not undone; the
// command it took back can simply be run again.
#include "frmLinfuse.h"

#include "Clipboard.h"
#include "TextPane.h"

#include <QAction>
#include <QLineEdit>

using namespace linfuse::ui;

UndoState frmLinfuse::ReadUndoState() const {
    std::string output = outputAside_ ? asideOutput_.toStdString() : rtfOutput->Utf8Text();
    return {rtfInput->Utf8Text(), std::move(output), txtLinesIn->text(),
            txtLinesOut->text(),  Caption(),         HeldClipboardText()};
}

void frmLinfuse::KeepForUndo(UndoState before) {
    undo_ = std::move(before);
    mnuEditUndo->setEnabled(true);
}

void frmLinfuse::mnuEditUndo_Click() {
    if (!undo_) return;
    const UndoState state = std::move(*undo_);
    undo_.reset();
    mnuEditUndo->setEnabled(false);
    rtfInput->SetText(QString::fromStdString(state.input));
    ShowOutput(QString::fromStdString(state.output));
    txtLinesIn->setText(state.linesIn);
    txtLinesOut->setText(state.linesOut);
    SetCaption(state.caption);
    if (state.clipboard) PutTextOnClipboard(*state.clipboard);
}
