// The main window as a user drives it, on real widgets: Go on a pasted mail
// until the output pane shows the result, scrolling and typing in the output
// pane afterwards, and the window's start-up up to its first paint.
//
// Every case times the handler plus the event loop's handling of what it
// posted (layout, update requests) and a forced repaint of the pane, so the
// figure is what a user waits for, not just the handler's return.
#include "LineEnds.h"
#include "MailCorpus.h"
#include "TextPane.h"
#include "frmLinfuse.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

using linfuse::ui::TextPane;

constexpr std::int64_t kMB = 1 << 20;

// A mail as it comes off the Linux clipboard: UTF-8 with LF line ends.
QString MakeMail(std::int64_t bytes) {
    linfuse::CorpusOptions options;
    options.Size = static_cast<std::uint64_t>(bytes);
    options.LineEnd = linfuse::CorpusLineEnd::Lf;
    return QString::fromStdString(linfuse::MakeMailCorpus(options));
}

const QString& PastedMail(std::int64_t bytes) {
    static std::map<std::int64_t, QString> cache;
    auto found = cache.find(bytes);
    if (found == cache.end()) found = cache.emplace(bytes, MakeMail(bytes)).first;
    return found->second;
}

// The process's resident memory in MB: now, and its peak since the last
// ResetPeakMemory (Linux keeps the peak and lets a process clear it).
double StatusMB(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) / 1024;
    }
    return 0;
}
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

QAbstractScrollArea* ScrollArea(TextPane* pane) { return qobject_cast<QAbstractScrollArea*>(pane->View()); }

// What the screen would show once the event loop is idle: posted events
// handled, then the pane painted at once.
void Settle(TextPane* pane) {
    QCoreApplication::processEvents();
    if (QAbstractScrollArea* area = ScrollArea(pane)) {
        area->viewport()->repaint();
    } else {
        pane->View()->repaint();
    }
}

// Waits (without sleeping) until the window is on the screen and painted.
void WaitUntilShown(QWidget& window) {
    QTimer guard;  // wakes the loop should the platform never expose it
    guard.start(10);
    while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::processEvents();
}

// The window with the tag list of a fresh store, shown, its input pane
// holding the mail.
class ShownWindow {
public:
    // cached: the mail stays in memory for later cases, as Paste In needs it.
    explicit ShownWindow(std::int64_t bytes, linfuse::ReturnMode mode, bool cached = true) {
        window.DefaultTags();
        window.SetReturnMode(mode);
        // "No CR" with tags would still break the output before every tag:
        // without them its output is the one line of the hard case.
        if (mode == linfuse::ReturnMode::CrDeleteAll) window.chkUseTags->setChecked(false);
        window.show();
        WaitUntilShown(window);
        window.rtfInput->SetText(cached ? PastedMail(bytes) : MakeMail(bytes));
        Settle(window.rtfInput);
    }
    // The output pane (or the result held aside) must hold exactly the
    // engine's result; Go releases the window's engine buffers, so the
    // result comes from an engine of its own.
    bool OutputIsResult() {
        linfuse::ConversionEngine engine;
        engine.RunText(window.rtfInput->Utf8Text(), window.ReadControlValues());
        return linfuse::ui::ToLf(window.OutputText()) == linfuse::ui::ToLf(QString::fromStdString(engine.ResultText()));
    }
    frmLinfuse window;
};

template <typename Step>
void TimeStep(benchmark::State& state, Step step) {
    QElapsedTimer timer;
    timer.start();
    step();
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
}

void ReportInput(benchmark::State& state, std::int64_t bytes) { state.SetBytesProcessed(state.iterations() * bytes); }

// Go: input pane read, run, output pane written and shown, clipboard set.
// HeldMB: the process with the mail in the input pane before the first Go;
// PeakMB: its highest resident memory during a Go. paneLimit: the longest
// result the output pane shows (0: every result held aside). again: one Go
// before those timed, whose state Undo then holds.
void WindowGo(benchmark::State& state, linfuse::ReturnMode mode, qsizetype paneLimit, bool again) {
    const std::int64_t bytes = state.range(0) * kMB;
    ShownWindow shown(bytes, mode, false);
    frmLinfuse& w = shown.window;
    w.OutputPaneLimit = paneLimit;
    if (again) w.cmdDoIt_Click();
    const double held = StatusMB("VmRSS:");
    double peak = 0;
    for (auto _ : state) {
        ResetPeakMemory();
        TimeStep(state, [&] {
            w.cmdDoIt_Click();
            Settle(w.rtfOutput);
        });
        peak = std::max(peak, StatusMB("VmHWM:"));
    }
    if (!shown.OutputIsResult()) state.SkipWithError("the output pane does not hold the result");
    ReportInput(state, bytes);
    state.counters["HeldMB"] = held;
    state.counters["PeakMB"] = peak;
}

// The output pane alone, written with the result of a Go and shown.
void PaneSetText(benchmark::State& state, linfuse::ReturnMode mode) {
    const std::int64_t bytes = state.range(0) * kMB;
    ShownWindow shown(bytes, mode);
    frmLinfuse& w = shown.window;
    w.cmdDoIt_Click();
    const QString result = w.rtfOutput->Text();
    for (auto _ : state) {
        TimeStep(state, [&] {
            w.rtfOutput->SetText(result);
            Settle(w.rtfOutput);
        });
    }
    ReportInput(state, bytes);
}

// The output pane read back whole, as Clean-up reads it for the clipboard.
void PaneText(benchmark::State& state, linfuse::ReturnMode mode) {
    const std::int64_t bytes = state.range(0) * kMB;
    ShownWindow shown(bytes, mode);
    frmLinfuse& w = shown.window;
    w.cmdDoIt_Click();
    for (auto _ : state) {
        TimeStep(state, [&] { benchmark::DoNotOptimize(w.rtfOutput->Text()); });
    }
    ReportInput(state, bytes);
}

// Paste In: the clipboard into the input pane, then Go, both panes shown.
void WindowPasteIn(benchmark::State& state) {
    const std::int64_t bytes = state.range(0) * kMB;
    ShownWindow shown(bytes, linfuse::ReturnMode::TwoCrTwoCr);
    frmLinfuse& w = shown.window;
    for (auto _ : state) {
        QGuiApplication::clipboard()->setText(PastedMail(bytes));
        TimeStep(state, [&] {
            w.cmdPasteIn_Click();
            Settle(w.rtfInput);
            Settle(w.rtfOutput);
        });
    }
    if (!shown.OutputIsResult()) state.SkipWithError("the output pane does not hold the result");
    ReportInput(state, bytes);
}

// After Go: the output pane's scroll bar dragged from the top to the end.
void OutputScrollToEnd(benchmark::State& state, linfuse::ReturnMode mode) {
    ShownWindow shown(state.range(0) * kMB, mode);
    frmLinfuse& w = shown.window;
    w.cmdDoIt_Click();
    Settle(w.rtfOutput);
    QScrollBar* bar = ScrollArea(w.rtfOutput)->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(0);
        Settle(w.rtfOutput);
        TimeStep(state, [&] {
            bar->setValue(bar->maximum());
            Settle(w.rtfOutput);
        });
    }
    state.counters["ScrollRange"] = bar->maximum();
}

// After Go: Ctrl+End in the output pane, the cursor to the end of the text.
void OutputCtrlEnd(benchmark::State& state, linfuse::ReturnMode mode) {
    ShownWindow shown(state.range(0) * kMB, mode);
    frmLinfuse& w = shown.window;
    w.cmdDoIt_Click();
    Settle(w.rtfOutput);
    QWidget* view = w.rtfOutput->View();
    for (auto _ : state) {
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        Settle(w.rtfOutput);
        TimeStep(state, [&] {
            QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
            Settle(w.rtfOutput);
        });
    }
}

// After Go: one character typed into the output pane, and shown.
void OutputTyping(benchmark::State& state, linfuse::ReturnMode mode) {
    ShownWindow shown(state.range(0) * kMB, mode);
    frmLinfuse& w = shown.window;
    w.cmdDoIt_Click();
    Settle(w.rtfOutput);
    QWidget* view = w.rtfOutput->View();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    for (auto _ : state) {
        TimeStep(state, [&] {
            QTest::keyClick(view, Qt::Key_X);
            Settle(w.rtfOutput);
        });
    }
}

// Start-up as the program does it after QApplication: the window built, a
// mail pasted in and converted, the window shown and painted.
void WindowStartUp(benchmark::State& state) {
    const QString& mail = PastedMail(state.range(0) * 1024);
    for (auto _ : state) {
        QGuiApplication::clipboard()->setText(mail);
        std::unique_ptr<frmLinfuse> w;
        TimeStep(state, [&] {
            w = std::make_unique<frmLinfuse>();
            w->DefaultTags();
            w->cmdPasteIn_Click();
            w->show();
            WaitUntilShown(*w);
        });
    }
}

using linfuse::ReturnMode;

void Configure(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
}

constexpr qsizetype kShown = frmLinfuse::DefaultOutputPaneLimit;

BENCHMARK_CAPTURE(WindowGo, Para, ReturnMode::TwoCrTwoCr, kShown, false)->ArgName("MB")->Arg(1)->Arg(10)->Arg(50)->Arg(100)->Apply(Configure);
BENCHMARK_CAPTURE(WindowGo, NoCr, ReturnMode::CrDeleteAll, kShown, false)->ArgName("MB")->Arg(1)->Arg(10)->Arg(50)->Apply(Configure);
BENCHMARK_CAPTURE(WindowGo, ParaAgain, ReturnMode::TwoCrTwoCr, kShown, true)->ArgName("MB")->Arg(10)->Arg(100)->Apply(Configure);
BENCHMARK_CAPTURE(WindowGo, ParaAside, ReturnMode::TwoCrTwoCr, 0, false)->ArgName("MB")->Arg(100)->Apply(Configure);
BENCHMARK_CAPTURE(PaneSetText, Para, ReturnMode::TwoCrTwoCr)->ArgName("MB")->Arg(10)->Arg(50)->Apply(Configure);
BENCHMARK_CAPTURE(PaneSetText, NoCr, ReturnMode::CrDeleteAll)->ArgName("MB")->Arg(10)->Apply(Configure);
BENCHMARK_CAPTURE(PaneText, Para, ReturnMode::TwoCrTwoCr)->ArgName("MB")->Arg(10)->Arg(50)->Apply(Configure);
BENCHMARK_CAPTURE(PaneText, NoCr, ReturnMode::CrDeleteAll)->ArgName("MB")->Arg(10)->Apply(Configure);
BENCHMARK(WindowPasteIn)->ArgName("MB")->Arg(10)->Apply(Configure);
BENCHMARK_CAPTURE(OutputScrollToEnd, Para, ReturnMode::TwoCrTwoCr)->ArgName("MB")->Arg(10)->Apply(Configure);
BENCHMARK_CAPTURE(OutputScrollToEnd, NoCr, ReturnMode::CrDeleteAll)->ArgName("MB")->Arg(10)->Apply(Configure);
BENCHMARK_CAPTURE(OutputCtrlEnd, Para, ReturnMode::TwoCrTwoCr)->ArgName("MB")->Arg(10)->Apply(Configure);
BENCHMARK_CAPTURE(OutputCtrlEnd, NoCr, ReturnMode::CrDeleteAll)->ArgName("MB")->Arg(10)->Apply(Configure);
BENCHMARK_CAPTURE(OutputTyping, Para, ReturnMode::TwoCrTwoCr)->ArgName("MB")->Arg(10)->Apply(Configure);
BENCHMARK_CAPTURE(OutputTyping, NoCr, ReturnMode::CrDeleteAll)->ArgName("MB")->Arg(10)->Apply(Configure);
BENCHMARK(WindowStartUp)->ArgName("KB")->Arg(20)->Apply(Configure);

}  // namespace
