#include "ProgramSession.h"

#include "IsolatedEnvironment.h"
#include "WaitUntil.h"

#include <QDir>
#include <QStandardPaths>

#include <csignal>
#include <iostream>
#include <sys/prctl.h>
#include <unistd.h>

namespace linfuse::test {

namespace {

// Generous: a window's start-up takes seconds when every core is busy.
constexpr int DeadlineMs = GenerousDeadlineMs;
constexpr int Seconds = DeadlineMs / 1000;
// The longest pause between two looks when the display reports nothing.

QString ProgramPath() { return qEnvironmentVariable("LINFUSE_BINARY_DIR") + QStringLiteral("/app/linfuse"); }

QString Capsh() {
    return QStandardPaths::findExecutable(
        QStringLiteral("capsh"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")});
}

}  // namespace

void ProgramSession::SetUp() {
    for (const char* tool : {"Xvfb", "xclip", "xdotool"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps installs it)";
    ASSERT_TRUE(temp_.isValid());
    server_ = std::make_unique<XvfbServer>();
    ASSERT_FALSE(server_->Display().empty()) << server_->Error();
    const QString display = QString::fromStdString(server_->Display());
    windows_ = std::make_unique<X11Windows>(display);
    ASSERT_TRUE(windows_->Connected()) << "cannot connect to the display " << display.toStdString();

    // The test binary's main left nothing of the caller's environment; on
    // top of that, folders of this test's own, so no test sees another's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : IsolatedEnvironment(temp_.path().toStdString())) {
        if (value) {
            environment.insert(QString::fromStdString(name), QString::fromStdString(*value));
        } else {
            environment.remove(QString::fromStdString(name));
        }
    }
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program_.setProcessEnvironment(environment);
    program_.setStandardOutputFile(QProcess::nullDevice());
    // Ends with the test process, however that ends.
    program_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

void ProgramSession::TearDown() {
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished(DeadlineMs);
    }
    if (HasFailure()) {
        std::cerr << "linfuse said:\n" << ErrorOutput().toStdString();
        if (!toolSaid_.isEmpty()) std::cerr << "the last tool that failed: " << toolSaid_.toStdString() << '\n';
    }
    windows_.reset();
    server_.reset();  // the clipboard tool's server process goes with its display
}

void ProgramSession::SetVariable(const QString& name, const QString& value) {
    QProcessEnvironment environment = program_.processEnvironment();
    environment.insert(name, value);
    program_.setProcessEnvironment(environment);
}

void ProgramSession::Start(const QStringList& arguments, const QString& folder, bool dropCaps) {
    program_.setWorkingDirectory(folder.isEmpty() ? Home() : folder);
    if (dropCaps && geteuid() == 0) {
        const QString capsh = Capsh();
        ASSERT_FALSE(capsh.isEmpty()) << "capsh is not installed (libcap2-bin)";
        program_.start(capsh,
                       QStringList{QStringLiteral("--drop=cap_dac_override,cap_dac_read_search"), QStringLiteral("--"),
                                   QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\""), ProgramPath()} +
                           arguments);
    } else {
        program_.start(ProgramPath(), arguments);
    }
    ASSERT_TRUE(program_.waitForStarted(DeadlineMs)) << program_.errorString().toStdString();
}

bool ProgramSession::WaitFor(const std::function<bool()>& ready) {
    return WaitUntil(ready, [this] { windows_->AwaitChange(LookMs); });
}

XWindowId ProgramSession::WaitForWindow(const QString& title) {
    std::optional<XWindowId> found;
    bool ended = false;
    WaitFor([&] {
        found = windows_->Find(title);
        ended = program_.state() == QProcess::NotRunning || program_.waitForFinished(0);
        return found.has_value() || ended;
    });
    EXPECT_TRUE(found) << "no window \"" << title.toStdString() << "\" within " << Seconds << " s"
                       << (ended ? " (the program ended)" : "");
    return found.value_or(0);
}

void ProgramSession::Type(XWindowId window, const QStringList& keys) {
    QProcess tool;
    tool.setProcessEnvironment(program_.processEnvironment());
    tool.start(QStringLiteral("xdotool"),
               QStringList{QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window),
                           QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")} +
                   keys);
    EXPECT_TRUE(Finish(tool, QStringLiteral("xdotool")));
}

int ProgramSession::WaitForEnd() {
    if (!program_.waitForFinished(DeadlineMs) && program_.state() != QProcess::NotRunning) {
        ADD_FAILURE() << "the program did not end within " << Seconds << " s";
        return -1;
    }
    if (program_.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "the program crashed";
        return -1;
    }
    return program_.exitCode();
}

bool ProgramSession::Finish(QProcess& tool, const QString& program) {
    tool.closeWriteChannel();
    const bool finished = tool.waitForFinished(DeadlineMs);
    EXPECT_TRUE(finished) << program.toStdString() << " did not finish within " << Seconds << " s";
    return finished && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QByteArray ProgramSession::Output(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.setProcessEnvironment(program_.processEnvironment());
    tool.start(program, arguments);
    if (Finish(tool, program)) return tool.readAllStandardOutput();
    // Kept for the report of a failed test: a wait that ends with a wrong
    // reading shows only the reading.
    toolSaid_ =
        program.toUtf8() + " ended with " + QByteArray::number(tool.exitCode()) + ": " + tool.readAllStandardError();
    return {};
}

void ProgramSession::Feed(const QString& program, const QStringList& arguments, const QByteArray& input) {
    QProcess tool;
    tool.setProcessEnvironment(program_.processEnvironment());
    tool.setStandardOutputFile(QProcess::nullDevice());
    tool.setStandardErrorFile(QProcess::nullDevice());
    tool.start(program, arguments);
    tool.write(input);
    EXPECT_TRUE(Finish(tool, program)) << program.toStdString();
}

void ProgramSession::SetClipboard(const QByteArray& text) {
    if (wayland_) {
        Feed(QStringLiteral("wl-copy"), {}, text);
    } else {
        Feed(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")},
             text);
    }
    // xclip's first process may leave before the one it forks has claimed
    // the selection: until then the earlier owner answers.
    EXPECT_TRUE(WaitFor([&] { return Clipboard() == text; }))
        << "the clipboard tool did not come to serve \"" << text.toStdString() << "\" as the clipboard within "
        << Seconds << " s";
}

QByteArray ProgramSession::Clipboard() {
    if (wayland_) return Output(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")});
    return Output(QStringLiteral("xclip"),
                  {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
}

// The program hands the clipboard on to xclip at exit, and xclip claims it
// a moment after its first process has left: never at once.
void ProgramSession::ExpectClipboard(const QByteArray& text) {
    QByteArray held;
    EXPECT_TRUE(WaitFor([&] { return (held = Clipboard()) == text; }))
        << "the clipboard did not come to hold \"" << text.toStdString() << "\" within " << Seconds << " s; it holds \""
        << held.toStdString() << "\"";
}

QString ProgramSession::SettingsFile() const { return TempPath(QStringLiteral("config/Linfuse/Linfuse.conf")); }

void ProgramSession::Store(const std::map<QString, QString>& values) {
    QSettings file(SettingsFile(), QSettings::IniFormat);
    for (const auto& [path, text] : values) file.setValue(path, text);
    file.sync();
    ASSERT_EQ(file.status(), QSettings::NoError);
}

std::map<QString, QString> ProgramSession::Stored() const {
    QSettings file(SettingsFile(), QSettings::IniFormat);
    std::map<QString, QString> values;
    for (const QString& path : file.allKeys()) values[path] = file.value(path).toString();
    return values;
}

}  // namespace linfuse::test
