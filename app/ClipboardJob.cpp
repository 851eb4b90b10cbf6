#include "ClipboardJob.h"

#include "Clipboard.h"
#include "ClipboardHandOff.h"
#include "ClipboardTools.h"
#include "ConversionEngine.h"
#include "FailureText.h"
#include "LineEnds.h"
#include "Notifications.h"
#include "SettingsStore.h"
#include "StoredOptions.h"
#include "frmLinfuse.h"

#include <cstdio>

namespace linfuse::app {

namespace {

struct Outcome {
    int status;
    Notice notice;
};

Outcome Told(int status, const QString& text) { return {status, {QString::fromLatin1(ui::ProductName), text}}; }

void Warn(const QString& text) { std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr); }

// text with LF line ends. Without xclip on X11 the text stays only where a
// clipboard manager takes it from Qt as the program ends.
bool PutResult(bool wayland, const QString& text) {
    if (wayland) return ui::PutOnWaylandClipboard(text);
    if (HandClipboardOn(text)) return true;
    ui::PutTextOnClipboard(text);
    Warn(
        QStringLiteral("linfuse: xclip is not installed: the result outlives linfuse only where a clipboard "
                       "manager keeps it"));
    return true;
}

QString Lines(std::int32_t count, const char* way) {
    return QStringLiteral("%1 %2 %3").arg(count).arg(count == 1 ? "line" : "lines", QLatin1String(way));
}

Outcome Run() {
    ControlValues controls;
    try {
        store::SettingsStore store;
        store.CheckReadable();
        controls = store::ReadStoredControls(store);
    } catch (const std::exception& error) {
        return {JobNothingConverted,
                {QStringLiteral("Settings Error"), QString::fromStdString(ui::AsFailure(error).Description())}};
    }

    const bool wayland = ui::WaylandWithoutFocus();
    if (wayland && !ui::HasWlClipboard())
        return Told(JobNothingConverted, QStringLiteral("linfuse --convert-clipboard needs wl-clipboard on Wayland "
                                                        "(wl-paste and wl-copy): install the package wl-clipboard"));
    const QString text = ui::ClipboardText();
    if (text.isEmpty()) return Told(JobNothingConverted, QStringLiteral("The clipboard holds no text"));

    // As Paste In and Go take it: the input pane holds CR LF.
    ConversionEngine engine;
    const RunResult result = engine.RunText(ui::ToCrLf(text).toStdString(), controls);
    if (result.Failure)
        return {
            JobConversionFailed,
            {QString::fromStdString(result.Failure->Title()), QString::fromStdString(result.Failure->MessageText())}};
    if (!PutResult(wayland, ui::ToLf(ui::ToCrLf(QString::fromStdString(engine.ResultText())))))
        return Told(JobConversionFailed, QStringLiteral("The clipboard did not take the result"));
    return Told(JobConverted, Lines(result.LinesIn, "in") + QStringLiteral(", ") + Lines(result.LinesOut, "out"));
}

}  // namespace

int ConvertClipboard() {
    const Outcome outcome = Run();
    const QString unseen = Notify(outcome.notice);
    if (!unseen.isEmpty()) {
        Warn(QStringLiteral("linfuse: no desktop notification (") + unseen + QLatin1Char(')'));
        Warn(outcome.notice.summary + QStringLiteral(": ") + outcome.notice.body);
    }
    return outcome.status;
}

}  // namespace linfuse::app
