#include "ClipboardTools.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

namespace linfuse::ui {

namespace {

// The tool reads its input, takes the selection, forks a process that
// serves it and exits; only that first part is waited for.
constexpr int ToolDeadlineMs = 5000;
// wl-paste waits for the program that holds the clipboard to send it.
constexpr int PasteDeadlineMs = 30000;

bool Finished(QProcess& process, int deadlineMs) {
    if (!process.waitForFinished(deadlineMs)) {
        process.kill();
        process.waitForFinished(deadlineMs);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace

bool FeedClipboardTool(const QString& program, const QStringList& arguments, const QString& text) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return false;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(path, arguments);
    if (!process.waitForStarted(ToolDeadlineMs)) return false;
    process.write(text.toUtf8());
    process.closeWriteChannel();
    return Finished(process, ToolDeadlineMs);
}

bool WaylandWithoutFocus() {
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                         QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return wayland && !QGuiApplication::focusWindow();
}

bool HasWlClipboard() {
    return !QStandardPaths::findExecutable(QStringLiteral("wl-paste")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("wl-copy")).isEmpty();
}

std::optional<QString> WaylandClipboardText() {
    const QString path = QStandardPaths::findExecutable(QStringLiteral("wl-paste"));
    if (path.isEmpty()) return std::nullopt;
    QProcess paste;
    paste.setStandardErrorFile(QProcess::nullDevice());
    paste.start(path, {QStringLiteral("--no-newline"), QStringLiteral("--type"), QStringLiteral("text")});
    if (!Finished(paste, PasteDeadlineMs)) return std::nullopt;
    return QString::fromUtf8(paste.readAllStandardOutput());
}

bool PutOnWaylandClipboard(const QString& text) { return FeedClipboardTool(QStringLiteral("wl-copy"), {}, text); }

}  // namespace linfuse::ui
