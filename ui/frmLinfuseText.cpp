// Text in and out: Paste In, Input File, Output File and Append.
#include "frmLinfuse.h"

#include "Clipboard.h"
#include "FailureText.h"
#include "MessageBoxes.h"
#include "Numbers.h"
#include "TextFiles.h"
#include "TextPane.h"

#include <QAction>
#include <QPushButton>

#include <optional>

using namespace linfuse;
using namespace linfuse::ui;

namespace {

void Report(QWidget* parent, const std::exception& error, const QString& detail, const QString& title) {
    ShowMessage(parent, MessageIcon::Warning, title, QString::fromStdString(AsFailure(error).Description()) + detail);
}

void SetPaneText(TextPane* pane, const HeldText& text) {
    if (const QByteArray* utf8 = std::get_if<QByteArray>(&text)) {
        pane->SetUtf8Text(*utf8);
    } else {
        pane->SetText(std::get<QString>(text));
    }
}

QString Captioned(const QString& what) { return QString::fromLatin1(ProductName) + QStringLiteral(" - ") + what; }

// The chosen file; none for a cancel or any failure while the dialog is
// prepared or shown, which end the command without a message.
std::optional<QString> ChooseFile(CommonDialog* dialog, QWidget* parent, bool save) {
    try {
        dialog->Flags = save ? SaveFileFlags : OpenFileFlags;
        dialog->Filter = frmLinfuse::tr(TextFileFilter);
        return save ? dialog->ShowSave(parent) : dialog->ShowOpen(parent);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

void frmLinfuse::cmdPasteIn_Click() {
    UndoState before;
    try {
        before = ReadUndoState();
        SetPaneText(rtfInput, before.clipboard.value_or(QString()));
        SetCaption(Captioned(tr("from Clipboard")));
    } catch (const std::exception& error) {
        const auto length = ClipboardText().toUcs4().size();
        Report(this, error, tr(" - Clipboard length = ") + QString::fromStdString(SignText(length)), tr("Paste Error"));
        return;
    }
    KeepForUndo(std::move(before));
    RunGo(std::nullopt);
}

void frmLinfuse::cmdInputFile_Click() {
    const std::optional<QString> chosen = ChooseFile(dlgWinDialog, this, false);
    if (!chosen) return;
    const QString path = *chosen;
    UndoState before;
    try {
        before = ReadUndoState();
        rtfInput->LoadFile(path);
        SetCaption(Captioned(path));
    } catch (const std::exception& error) {
        Report(this, error, tr(" - Error Inputting ") + path, tr("Input Error"));
        return;
    }
    KeepForUndo(std::move(before));
    RunGo(std::nullopt);
}

// The name is kept before the write: after a failed write, Append targets
// the file whose write failed, while its button keeps its state and tooltip.
void frmLinfuse::cmdOutputFile_Click() {
    const std::optional<QString> chosen = ChooseFile(dlgWinDialog, this, true);
    if (!chosen) return;
    outputFileName_ = *chosen;
    try {
        WriteTextFile(outputFileName_, OutputText());
        cmdAppendFile->setToolTip(tr("Append text from the output window to ") + outputFileName_);
        cmdAppendFile->setEnabled(true);
        mnuFileAppend->setEnabled(true);
    } catch (const std::exception& error) {
        Report(this, error, tr(" - Error Outputting ") + outputFileName_, tr("Output Error"));
    }
}

void frmLinfuse::cmdAppendFile_Click() {
    try {
        AppendTextFile(outputFileName_, OutputText());
    } catch (const std::exception& error) {
        Report(this, error, tr(" - Error Appending ") + outputFileName_, tr("Append Error"));
    }
}

void frmLinfuse::PrepareAppend() {
    cmdAppendFile->setToolTip(tr("Append text in output window to output file"));
    cmdAppendFile->setEnabled(false);
    mnuFileAppend->setEnabled(false);
}

QString frmLinfuse::Caption() const { return windowTitle(); }

void frmLinfuse::SetCaption(const QString& caption) { setWindowTitle(caption); }
