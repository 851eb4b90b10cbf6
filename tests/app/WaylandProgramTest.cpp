// The clipboard on Wayland: a compositor of the test's own (weston, on its
// X11 backend inside the test's Xvfb: the headless backend has no seat, and
// without a seat there is no clipboard at all) with wl-copy and wl-paste as
// the other program. The compositor offers the clipboard only to a client
// with a focused surface; the clipboard job has no window, and the window's
// start-up runs before the window is shown.
#include "ProgramSession.h"
#include "WaitUntil.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <csignal>
#include <iostream>
#include <sys/prctl.h>

namespace linfuse::test {
namespace {

const QByteArray Mail = "> Dear Bob,\n>\n> The meeting is\n> at noon in the\n> small room.\n";
const QByteArray Converted = "Dear Bob, \n\nThe meeting is at noon in the small room. ";
const QString Socket = QStringLiteral("wayland-linfuse");
const QString CompositorTitle = QStringLiteral("Weston Compositor - screen0");

class waylandProgram : public ProgramSession {
protected:
    void SetUp() override {
        ProgramSession::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* tool : {"weston", "wl-copy", "wl-paste"})
            if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps installs it)";
        StartCompositor();
        if (IsSkipped() || HasFatalFailure()) return;
        SetVariable(QStringLiteral("WAYLAND_DISPLAY"), Socket);
        SetVariable(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        // No session bus: the notice goes to standard error.
        SetVariable(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + TempPath("no-bus"));
        UseWaylandClipboard();
        // Qt's Wayland platform leaves its display connection's objects and the
        // clipboard's last data undestroyed when the program ends; the sanitised
        // suite looks for the program's own leaks in the runs under X.
        if (const QByteArray sanitizer = qgetenv("ASAN_OPTIONS"); !sanitizer.isEmpty())
            SetVariable(QStringLiteral("ASAN_OPTIONS"), QString::fromLatin1(sanitizer + ":detect_leaks=0"));
    }
    void TearDown() override {
        ProgramSession::TearDown();
        if (compositor_.state() != QProcess::NotRunning) {
            compositor_.terminate();
            if (!compositor_.waitForFinished(GenerousDeadlineMs)) compositor_.kill();
        }
        if (HasFailure()) std::cerr << "weston said:\n" << CompositorSaid().toStdString();
    }

    void StartCompositor() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), DisplayName());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), TempPath(QStringLiteral("runtime")));
        compositor_.setProcessEnvironment(environment);
        compositor_.setStandardOutputFile(QProcess::nullDevice());
        // A file, not a pipe: nothing reads a pipe while the test waits on
        // other programs, and a compositor blocked on a full pipe would stop
        // serving the clipboard.
        compositor_.setStandardErrorFile(TempPath(QStringLiteral("weston.log")));
        compositor_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        compositor_.start(
            QStringLiteral("weston"),
            {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--socket=") + Socket,
             QStringLiteral("--use-pixman"), QStringLiteral("--idle-time=0"), QStringLiteral("--no-config")});
        const QString socket = TempPath(QStringLiteral("runtime/")) + Socket;
        const bool ready = WaitFor([&] {
            return compositor_.waitForFinished(0) || compositor_.state() == QProcess::NotRunning ||
                   (QFileInfo::exists(socket) && FindWindow(CompositorTitle));
        });
        if (compositor_.state() == QProcess::NotRunning)
            GTEST_SKIP() << "weston cannot start here: " << CompositorSaid().toStdString();
        ASSERT_TRUE(ready) << "weston did not come to serve " << socket.toStdString();
    }

    QByteArray CompositorSaid() const {
        QFile log(TempPath(QStringLiteral("weston.log")));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    QProcess compositor_;
};

class waylandJob : public waylandProgram, public ::testing::WithParamInterface<const char*> {};

// Qt on Wayland itself, or on XWayland's X11: either way the job has no
// focus, and so reads and writes through wl-clipboard.
TEST_P(waylandJob, ConvertsTheClipboardAndTheResultOutlivesTheProcess) {
    SetVariable(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(GetParam()));
    SetClipboard(Mail);
    Start({QStringLiteral("--convert-clipboard")});
    ASSERT_EQ(WaitForEnd(), 0);
    ExpectClipboard(Converted);
    EXPECT_TRUE(ErrorOutput().contains("Linfuse: 6 lines in, 3 lines out"));
}

INSTANTIATE_TEST_SUITE_P(app, waylandJob, ::testing::Values("wayland", "xcb"));

TEST_F(waylandProgram, TheJobWithoutWlClipboardSaysItNeedsIt) {
    SetClipboard(Mail);
    SetVariable(QStringLiteral("PATH"), TempPath(QStringLiteral("home")));
    Start({QStringLiteral("--convert-clipboard")});
    ASSERT_EQ(WaitForEnd(), 3);
    EXPECT_TRUE(ErrorOutput().contains("needs wl-clipboard on Wayland")) << ErrorOutput().toStdString();
}

// Another program takes the clipboard after start-up's conversion: the exit
// puts the output on it again, and it outlives the program.
TEST_F(waylandProgram, StartUpConvertsTheClipboardAndTheExitHandsTheResultOn) {
    SetClipboard(Mail);
    Start();
    ExpectClipboard(Converted);
    SetClipboard("taken by another program");

    // The compositor forwards the keys of its X window to the focused
    // surface. wl-copy took the focus for its moment and left none behind:
    // Super+Tab gives it back to the window, which may not be shown yet
    // when the first keys come. Exit's one chord, not the menu's two keys:
    // a menu that opened too late for its second key would keep the next
    // try's keys.
    const std::optional<XWindowId> compositor = FindWindow(CompositorTitle);
    ASSERT_TRUE(compositor);
    EXPECT_TRUE(WaitUntil([this] { return EndsWithin(LookMs * 10); },
                          [&] {
                              Type(*compositor, {QStringLiteral("super+Tab"), QStringLiteral("ctrl+q")});
                          }))
        << "Exit (Ctrl+Q) did not end the program";
    ASSERT_EQ(WaitForEnd(), 0);
    ExpectClipboard(Converted);
}

}  // namespace
}  // namespace linfuse::test
