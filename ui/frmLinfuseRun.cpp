// Go: one conversion run, its progress bar and pointer, the "Clean-up" stage
// and the error report.
#include "frmLinfuse.h"

#include "Clipboard.h"
#include "FailureText.h"
#include "MessageBoxes.h"
#include "Numbers.h"
#include "TextPane.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>

#include <algorithm>
#include <limits>

using namespace linfuse;
using namespace linfuse::ui;

namespace {

int BarNumber(double value) {
    return static_cast<int>(std::clamp(value, 0.0, double(std::numeric_limits<int>::max())));
}

// The bar may repaint as it moves; no user input is handled until the run ends.
class ProgressBarObserver : public ProgressObserver {
public:
    explicit ProgressBarObserver(QProgressBar* bar) : bar_(bar) {}
    void ProgressMaximum(double maximum) override {
        bar_->setVisible(true);
        bar_->setMaximum(BarNumber(maximum));
    }
    void ProgressValue(double value) override { bar_->setValue(BarNumber(value)); }

private:
    QProgressBar* bar_;
};

QString SignQText(std::int32_t value) { return QString::fromStdString(SignText(value)); }

}  // namespace

void frmLinfuse::cmdDoIt_Click() { RunGo(ReadUndoState()); }

void frmLinfuse::RunGo(std::optional<UndoState> before) {
    running_ = true;
    const auto ended = qScopeGuard([this] { running_ = false; });
    SetMousePointer(Pointer::Hourglass);
    ProgressBarObserver progress(pbDoIt);
    RunResult result;
    try {
        result = engine_.RunText(rtfInput->Text().toStdString(), ReadControlValues(), &progress);
    } catch (const std::exception& error) {
        // Reading the pane or the controls failed before the engine began.
        const Failure failure = AsFailure(error);
        result.Failure = RunFailure{StageBegin, failure.Number(), failure.Description(), 1};
    }
    if (result.Failure) {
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
    rtfOutput->SetText(QString::fromStdString(engine_.ResultText()));
    PutTextOnClipboard(rtfOutput->Text());
    txtLinesIn->setText(SignQText(result.LinesIn));
    txtLinesOut->setText(SignQText(result.LinesOut));
    EndRun();
}

void frmLinfuse::EndRun() {
    pbDoIt->setVisible(false);
    SetMousePointer(Pointer::Default);
}

void frmLinfuse::ReportRunFailure(const std::string& text, const std::string& title) {
    if (RepeatedLiveFailure()) return;
    ShowMessage(this, MessageIcon::Warning, QString::fromStdString(title), QString::fromStdString(text));
}

bool frmLinfuse::PutOutputOnClipboard() { return PutTextOnClipboard(rtfOutput->Text()); }

void frmLinfuse::SetMousePointer(Pointer pointer) {
    pointer_ = pointer;
    switch (pointer) {
        case Pointer::Default: setCursor(Qt::ArrowCursor); break;
        case Pointer::Hourglass: setCursor(Qt::WaitCursor); break;
        case Pointer::SizeNS: setCursor(Qt::SizeVerCursor); break;
    }
}
