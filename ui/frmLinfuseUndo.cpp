// Undo: one level, taking back the last Paste In, Input File or Go.
//
// One level is enough: each level holds both panes and the clipboard whole,
// which for a long mail is megabytes, and what a user wants back is the
// state before the one command that went wrong (a Ctrl+V that replaced the
// input, a Go with the wrong options). Undo itself is not undone; the
// command it took back can simply be run again.
//
// A level costs little beside what the window holds anyway: the panes are
// kept in UTF-8, and shared where the same bytes are held already (the
// input the last run read, the result that the clipboard holds).
#include "frmLinfuse.h"

#include "Clipboard.h"
#include "TextPane.h"

#include <QAction>
#include <QLineEdit>

using namespace linfuse::ui;

UndoState frmLinfuse::ReadUndoState() {
    return {InputUtf8(), OutputUtf8(), txtLinesIn->text(), txtLinesOut->text(), Caption(), HeldClipboard()};
}

// A Go after a Go reads the input pane once and holds it once: the undo
// state of the first Go holds what the second one reads.
std::shared_ptr<const std::string> frmLinfuse::InputUtf8() {
    std::shared_ptr<const std::string> input = readInput_.lock();
    if (input && readInputRevision_ == rtfInput->Revision()) return input;
    input = std::make_shared<const std::string>(rtfInput->Utf8Text());
    readInput_ = input;
    readInputRevision_ = rtfInput->Revision();
    return input;
}

QByteArray frmLinfuse::OutputUtf8() {
    if (outputAside_ || shownRevision_ == rtfOutput->Revision()) return shownOutput_;
    shownOutput_ = QByteArray();  // no longer the pane's text
    return rtfOutput->Utf8LfText();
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
    rtfInput->SetUtf8Text(*state.input);
    ShowOutput(state.output);
    txtLinesIn->setText(state.linesIn);
    txtLinesOut->setText(state.linesOut);
    SetCaption(state.caption);
    if (state.clipboard) PutBackOnClipboard(*state.clipboard);
}
