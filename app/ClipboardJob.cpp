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

#include <QCoreApplication>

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
    Warn(QCoreApplication::translate("ClipboardJob",
                                     "linfuse: xclip is not installed: the result outlives linfuse only where a "
                                     "clipboard manager keeps it"));
    return true;
}

// A whole phrase for each count and way, so that a translation words each
// as its language needs.
QString Counts(std::int32_t in, std::int32_t out) {
    const QString linesIn = in == 1 ? QCoreApplication::translate("ClipboardJob", "%1 line in")
                                    : QCoreApplication::translate("ClipboardJob", "%1 lines in");
    const QString linesOut = out == 1 ? QCoreApplication::translate("ClipboardJob", "%1 line out")
                                      : QCoreApplication::translate("ClipboardJob", "%1 lines out");
    return linesIn.arg(in) + QStringLiteral(", ") + linesOut.arg(out);
}

Outcome Run() {
    ControlValues controls;
    try {
        store::SettingsStore store;
        store.CheckReadable();
        controls = store::ReadStoredControls(store);
    } catch (const std::exception& error) {
        return {JobNothingConverted,
                {QCoreApplication::translate("ClipboardJob", "Settings Error"),
                 QString::fromStdString(ui::AsFailure(error).Description())}};
    }

    const bool wayland = ui::WaylandWithoutFocus();
    if (wayland && !ui::HasWlClipboard())
        return Told(JobNothingConverted,
                    QCoreApplication::translate("ClipboardJob",
                                                "linfuse --convert-clipboard needs wl-clipboard on Wayland "
                                                "(wl-paste and wl-copy): install the package wl-clipboard"));
    const QString text = ui::ClipboardText();
    if (text.isEmpty())
        return Told(JobNothingConverted, QCoreApplication::translate("ClipboardJob", "The clipboard holds no text"));

    // As Paste In and Go take it: the input pane holds CR LF.
    ConversionEngine engine;
    const RunResult result = engine.RunText(ui::ToCrLf(text).toStdString(), controls);
    if (result.Failure)
        return {
            JobConversionFailed,
            {QString::fromStdString(result.Failure->Title()), QString::fromStdString(result.Failure->MessageText())}};
    if (!PutResult(wayland, ui::ToLf(ui::ToCrLf(QString::fromStdString(engine.ResultText())))))
        return Told(JobConversionFailed,
                    QCoreApplication::translate("ClipboardJob", "The clipboard did not take the result"));
    return Told(JobConverted, Counts(result.LinesIn, result.LinesOut));
}

}  // namespace

int ConvertClipboard() {
    const Outcome outcome = Run();
    const QString unseen = Notify(outcome.notice);
    if (!unseen.isEmpty()) {
        Warn(QCoreApplication::translate("ClipboardJob", "linfuse: no desktop notification (%1)").arg(unseen));
        Warn(outcome.notice.summary + QStringLiteral(": ") + outcome.notice.body);
    }
    return outcome.status;
}

}  // namespace linfuse::app
