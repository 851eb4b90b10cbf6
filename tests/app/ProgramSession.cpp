#include "ProgramSession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <iostream>
#include <sys/prctl.h>
#include <unistd.h>

namespace linfuse::test {

namespace {

constexpr int DeadlineMs = 20000;

// Polls until ready() or the deadline; each try is a fresh look.
template <typename Ready>
bool WaitFor(Ready ready) {
    const QDeadlineTimer deadline(DeadlineMs);
    while (!ready()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(20);
    }
    return true;
}

QString ProgramPath() { return qEnvironmentVariable("LINFUSE_BINARY_DIR") + QStringLiteral("/app/linfuse"); }

QString Capsh() {
    return QStandardPaths::findExecutable(QStringLiteral("capsh"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                                                    QStringLiteral("/usr/bin")});
}

}  // namespace

void ProgramSession::SetUp() {
    for (const char* tool : {"Xvfb", "xclip", "xdotool"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps installs it)";
    ASSERT_TRUE(temp_.isValid());
    ASSERT_TRUE(QDir().mkpath(Home()));
    server_ = std::make_unique<XvfbServer>();
    ASSERT_FALSE(server_->Display().empty()) << server_->Error();
    windows_ = std::make_unique<X11Windows>(QString::fromStdString(server_->Display()));
    ASSERT_TRUE(windows_->Connected());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(server_->Display()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), Home());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), TempPath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), TempPath(QStringLiteral("runtime")));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("XAUTHORITY"));
    QDir().mkpath(TempPath(QStringLiteral("runtime")));
    QFile::setPermissions(TempPath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
    if (HasFailure()) std::cerr << "linfuse said:\n" << program_.readAllStandardError().toStdString();
    windows_.reset();
    server_.reset();  // the clipboard tool's server process goes with its display
}

void ProgramSession::Start(const QStringList& arguments, const QString& folder, bool dropCaps) {
    program_.setWorkingDirectory(folder.isEmpty() ? Home() : folder);
    if (dropCaps && geteuid() == 0) {
        const QString capsh = Capsh();
        ASSERT_FALSE(capsh.isEmpty()) << "capsh is not installed (libcap2-bin)";
        program_.start(capsh, QStringList{QStringLiteral("--drop=cap_dac_override,cap_dac_read_search"),
                                          QStringLiteral("--"), QStringLiteral("-c"),
                                          QStringLiteral("exec \"$0\" \"$@\""), ProgramPath()} +
                                  arguments);
    } else {
        program_.start(ProgramPath(), arguments);
    }
    ASSERT_TRUE(program_.waitForStarted(DeadlineMs)) << program_.errorString().toStdString();
}

XWindowId ProgramSession::WaitForWindow(const QString& title) {
    std::optional<XWindowId> found;
    const bool shown = WaitFor([&] {
        found = windows_->Find(title);
        return found.has_value() || program_.state() == QProcess::NotRunning;
    });
    EXPECT_TRUE(shown && found) << "no window \"" << title.toStdString() << "\"";
    return found.value_or(0);
}

void ProgramSession::Type(XWindowId window, const QStringList& keys) {
    QProcess tool;
    tool.setProcessEnvironment(program_.processEnvironment());
    tool.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                                      QString::number(window), QStringLiteral("key"),
                                                      QStringLiteral("--delay"), QStringLiteral("100")} +
                                              keys);
    EXPECT_TRUE(Finish(tool, QStringLiteral("xdotool")));
}

int ProgramSession::WaitForEnd() {
    if (!program_.waitForFinished(DeadlineMs)) return -1;
    return program_.exitStatus() == QProcess::NormalExit ? program_.exitCode() : -1;
}

bool ProgramSession::Finish(QProcess& tool, const QString& program) {
    tool.closeWriteChannel();
    const bool finished = tool.waitForFinished(DeadlineMs);
    EXPECT_TRUE(finished) << program.toStdString();
    return finished && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QByteArray ProgramSession::Output(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.setProcessEnvironment(program_.processEnvironment());
    tool.setStandardErrorFile(QProcess::nullDevice());
    tool.start(program, arguments);
    return Finish(tool, program) ? tool.readAllStandardOutput() : QByteArray();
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
    Feed(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")}, text);
}

QByteArray ProgramSession::Clipboard() {
    return Output(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
}

QByteArray ProgramSession::WaitForClipboard(const QByteArray& text) {
    QByteArray held;
    WaitFor([&] { return (held = Clipboard()) == text; });
    return held;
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
