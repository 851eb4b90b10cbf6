#include "WindowManager.h"

#include "WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <sys/prctl.h>

namespace linfuse::test {

namespace {

Display* Dpy(void* display) { return static_cast<Display*>(display); }

// A window looked at may have gone; the request's result says so.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// A property of 32-bit items; empty when the window lacks it.
std::vector<long> Property(Display* display, Window window, const char* name, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        data) {
        if (actual == type && format == 32) {
            const long* values = reinterpret_cast<const long*>(data);
            items.assign(values, values + count);
        }
        XFree(data);
    }
    return items;
}

bool HasProperty(Display* display, Window window, const char* name) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 0, False,
                                         AnyPropertyType, &actual, &format, &count, &after, &data) == Success;
    if (data) XFree(data);
    return read && actual != None;
}

}  // namespace

WindowManager::WindowManager(const QString& display, const QString& home) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (program.isEmpty()) {
        error_ = QStringLiteral("openbox is not installed (scripts/install-deps installs it)");
        return;
    }
    display_ = XOpenDisplay(display.toLocal8Bit().constData());
    if (!display_) {
        error_ = QStringLiteral("cannot open display ") + display;
        return;
    }
    XSetErrorHandler(IgnoreError);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH", QStringLiteral("/usr/bin:/bin")));
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    QDir().mkpath(home);
    log_ = home + QStringLiteral("/openbox.log");
    process_.setProcessEnvironment(environment);
    process_.setStandardOutputFile(log_);
    process_.setStandardErrorFile(log_, QIODevice::Append);
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process_.start(program, {QStringLiteral("--sm-disable")});
    if (!process_.waitForStarted(GenerousDeadlineMs)) {
        error_ = QStringLiteral("cannot start openbox: ") + process_.errorString();
        return;
    }
    X11Windows changes(display);
    const auto ended = [this] { return process_.state() == QProcess::NotRunning; };
    if (!WaitUntil([&] { return Announced() || ended(); }, [&] { changes.AwaitChange(LookMs); }) || !Announced())
        error_ = QStringLiteral("openbox did not announce frame extents on ") + display;
}

WindowManager::~WindowManager() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(GenerousDeadlineMs);
    }
    if (display_) XCloseDisplay(Dpy(display_));
}

// Qt asks the manager for frame extents only when the manager lists them
// among what it supports, so a program started earlier would not see them.
// The list of the windows it manages comes last in its start, once it has
// looked at the windows already there.
bool WindowManager::Announced() {
    Display* display = Dpy(display_);
    const Window root = DefaultRootWindow(display);
    if (!HasProperty(display, root, "_NET_CLIENT_LIST")) return false;
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    for (long atom : Property(display, root, "_NET_SUPPORTED", XA_ATOM))
        if (static_cast<Atom>(atom) == extents) return true;
    return false;
}

QString WindowManager::State() {
    QFile log(log_);
    const QString said = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    return (process_.state() == QProcess::Running ? QStringLiteral("openbox runs") : QStringLiteral("openbox ended")) +
           (said.isEmpty() ? QString() : QStringLiteral(" and said:\n") + said);
}

std::optional<QRect> WindowManager::Frame(XWindowId window) {
    Display* display = Dpy(display_);
    const std::vector<long> extents = Property(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() != 4) return {};
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return {};
    if (children) XFree(children);
    XWindowAttributes attributes;
    if (parent == root || !XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return {};
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child)) return {};
    // left, right, top, bottom
    return QRect(x - int(extents[0]), y - int(extents[2]), attributes.width + int(extents[0] + extents[1]),
                 attributes.height + int(extents[2] + extents[3]));
}

}  // namespace linfuse::test
