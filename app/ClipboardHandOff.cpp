#include "ClipboardHandOff.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace linfuse::app {

namespace {

// The tool reads its input, takes the selection, forks a process that
// serves it and exits; only that first part is waited for.
constexpr int ToolDeadlineMs = 5000;

struct Tool {
    QString program;
    QStringList arguments;
};

const Tool WlCopy{QStringLiteral("wl-copy"), {}};

Tool PlatformTool() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return {QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard")}};
    if (platform.startsWith(QLatin1String("wayland"))) return WlCopy;
    return {};
}

bool HandOn(const Tool& tool, const QString& text) {
    if (tool.program.isEmpty()) return false;
    const QString program = QStandardPaths::findExecutable(tool.program);
    if (program.isEmpty()) return false;

    QProcess process;
    // The serving process keeps whatever it inherits: no pipes to wait on.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, tool.arguments);
    if (!process.waitForStarted(ToolDeadlineMs)) return false;
    process.write(text.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(ToolDeadlineMs)) {
        process.kill();
        process.waitForFinished(ToolDeadlineMs);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace

bool HandClipboardOn(const QString& text) { return HandOn(PlatformTool(), text); }

bool HandClipboardOnToWayland(const QString& text) { return HandOn(WlCopy, text); }

}  // namespace linfuse::app
