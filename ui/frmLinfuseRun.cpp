// Go: one conversion run, its progress bar and pointer, the "Clean-up" stage
// and the error report.
#include "frmLinfuse.h"

#include "Clipboard.h"
#include "DroppedLettersNote.h"
#include "FailureText.h"
#include "LineEnds.h"
#include "MessageBoxes.h"
#include "Numbers.h"
#include "PaneText.h"
#include "TextPane.h"

#include <QByteArrayView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

using namespace linfuse;
using namespace linfuse::ui;

namespace {

int BarNumber(double value) {
    return static_cast<int>(std::clamp(value, 0.0, double(std::numeric_limits<int>::max())));
}

// The bar may repaint as it moves; no user input is handled until the run ends.
// A step comes every 100 characters, a million of them for 100 MB, and the
// bar repaints for each: it is moved only by steps it can show, about one
// pixel of its width.
class ProgressBarObserver : public ProgressObserver {
public:
    explicit ProgressBarObserver(QProgressBar* bar) : bar_(bar) {}
    void ProgressMaximum(double maximum) override {
        bar_->setVisible(true);
        bar_->setMaximum(BarNumber(maximum));
        shown_ = bar_->value();
        step_ = maximum / std::max(bar_->width(), 1);
    }
    void ProgressValue(double value) override {
        if (value < shown_ + step_ && value < bar_->maximum() && value > shown_) return;
        shown_ = value;
        bar_->setValue(BarNumber(value));
    }

private:
    QProgressBar* bar_;
    double shown_ = 0;
    double step_ = 0;
};

QString SignQText(std::int32_t value) { return QString::fromStdString(SignText(value)); }

// The result in UTF-8 with LF line ends, the form the clipboard takes, so
// that the clipboard shares it instead of holding a copy. ASCII, as the
// result of a run without KeepLetters always is, reads the same in UTF-8 and
// the code page. Malformed UTF-8 becomes what the pane and the clipboard
// would make of it.
QByteArray ResultLfText(const ConversionEngine& engine) {
    const std::string_view bytes = engine.ResultBytes();
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii) return Utf8ToLf(bytes);
    QByteArray text = Utf8ToLf(engine.ResultText());
    if (!QByteArrayView(text).isValidUtf8()) text = QString::fromUtf8(text).toUtf8();
    return text;
}

// What the output pane shows in place of a result held aside.
QString AsideNotice(const QByteArray& text, qsizetype characters, qsizetype limit) {
    return frmLinfuse::tr(
               "The result, %1 lines and %2 characters, is longer than this pane shows (%3 characters). "
               "It is on the clipboard, and Output File and Append write it whole.")
        .arg(text.count('\n') + 1)
        .arg(characters)
        .arg(limit);
}

}  // namespace

void frmLinfuse::cmdDoIt_Click() { RunGo(ReadUndoState()); }

void frmLinfuse::RunGo(std::optional<UndoState> before) {
    running_ = true;
    const auto ended = qScopeGuard([this] { running_ = false; });
    SetMousePointer(Pointer::Hourglass);
    ProgressBarObserver progress(pbDoIt);
    // The output pane's document is freed for the run's buffers: the undo
    // state holds the output (Paste In and Input File keep theirs first),
    // and a failed run puts it back.
    const UndoState* kept = before ? &*before : undo_ ? &*undo_ : nullptr;
    const QByteArray output = kept ? kept->output : QByteArray();
    const bool cleared = kept && !outputAside_;
    const TextPane::Place place = rtfOutput->CurrentPlace();
    if (cleared) rtfOutput->SetText(QString());
    RunResult result;
    try {
        // Go's own undo state holds the input pane as it is now.
        const std::shared_ptr<const std::string> input = before ? before->input : InputUtf8();
        result = engine_.RunText(*input, ReadControlValues(), &progress);
    } catch (const std::exception& error) {
        // Reading the pane or the controls failed before the engine began.
        const Failure failure = AsFailure(error);
        result.Failure = RunFailure{StageBegin, failure.Number(), failure.Description(), 1};
    }
    // Its memory is free for the output pane's document.
    engine_.ReleaseSource();
    if (result.Failure) {
        if (cleared) RestoreOutputPane(output, place);
        ReportRunFailure(result.Failure->MessageText(), result.Failure->Title());
        EndRun();
        return;
    }
    if (before) KeepForUndo(std::move(*before));
    try {
        CleanUp(result);
    } catch (const std::exception& error) {
        ReportRunFailure(RunErrorText(AsFailure(error).Description(), result.LinesIn), RunErrorTitle(StageCleanUp));
        EndRun();
    }
}

void frmLinfuse::CleanUp(const RunResult& result) {
    liveFailureShown_ = false;
    const QByteArray text = ResultLfText(engine_);
    // The text holds the result now: the buffers' memory is free for the
    // output pane's document (the next run creates them again).
    engine_.Release();
    ShowOutput(text);
    // What the pane reads back, without reading it back (a copy of the whole
    // text or two) where the result holds no character the pane takes for a
    // line end of its own; a result held aside goes as it is.
    PutUtf8OnClipboard(outputAside_ || ReadsBackAsWritten(text) ? text : rtfOutput->Utf8LfText());
    txtLinesIn->setText(SignQText(result.LinesIn));
    txtLinesOut->setText(SignQText(result.LinesOut));
    ShowDroppedLetters(result.DroppedLetters);
    EndRun();
}

// Held aside, the result is not copied into the pane: its document would
// take gigabytes. The pane takes no typing then, as its notice is no result
// to edit.
void frmLinfuse::ShowOutput(const QByteArray& text) {
    const qsizetype characters = Utf16Length(text);
    outputAside_ = characters > OutputPaneLimit;
    rtfOutput->SetReadOnly(outputAside_);
    if (outputAside_) {
        rtfOutput->SetText(AsideNotice(text, characters, OutputPaneLimit));
    } else {
        rtfOutput->SetUtf8Text(text);
    }
    shownOutput_ = text;
    shownRevision_ = rtfOutput->Revision();
}

// The pane as it was before a run that failed: its text, not held aside,
// and the user's place in it.
void frmLinfuse::RestoreOutputPane(const QByteArray& text, const TextPane::Place& place) {
    rtfOutput->SetUtf8Text(text);
    rtfOutput->SetPlace(place);
    shownOutput_ = text;
    shownRevision_ = rtfOutput->Revision();
}

QString frmLinfuse::OutputText() const { return outputAside_ ? QString::fromUtf8(shownOutput_) : rtfOutput->Text(); }

// The note speaks of the output pane's text: a failed run, which leaves that
// text, leaves the note as well.
void frmLinfuse::ShowDroppedLetters(std::int64_t dropped) {
    lblDroppedLetters->setText(DroppedLettersNote(dropped));
    const bool shown = dropped > 0;
    if (shown == lblDroppedLetters->isVisibleTo(surface_)) return;
    lblDroppedLetters->setVisible(shown);
    Form_Resize();
}

void frmLinfuse::EndRun() {
    pbDoIt->setVisible(false);
    SetMousePointer(Pointer::Default);
}

void frmLinfuse::ReportRunFailure(const std::string& text, const std::string& title) {
    if (RepeatedLiveFailure()) return;
    ShowMessage(this, MessageIcon::Warning, QString::fromStdString(title), QString::fromStdString(text));
}

bool frmLinfuse::PutOutputOnClipboard() {
    return outputAside_ ? PutUtf8OnClipboard(shownOutput_) : PutTextOnClipboard(rtfOutput->Text());
}

void frmLinfuse::SetMousePointer(Pointer pointer) {
    pointer_ = pointer;
    switch (pointer) {
        case Pointer::Default: setCursor(Qt::ArrowCursor); break;
        case Pointer::Hourglass: setCursor(Qt::WaitCursor); break;
        case Pointer::SizeNS: setCursor(Qt::SizeVerCursor); break;
    }
}
