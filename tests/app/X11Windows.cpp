#include "X11Windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <vector>

namespace linfuse::test {

namespace {

Display* Dpy(void* display) { return static_cast<Display*>(display); }

// Windows come and go while they are looked at (the program's own short-lived
// ones, xclip's): a request on one that has gone fails, and the caller sees
// the failure in the request's result. Xlib's own handler would end the test.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

QString Title(Display* display, Window window) {
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netName, 0, 4096, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        const QString title = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
        XFree(data);
        if (type == utf8) return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const QString title = QString::fromLocal8Bit(name);
        XFree(name);
        return title;
    }
    return {};
}

// Under a window manager a top-level window lies inside its frame.
std::optional<XWindowId> FindBelow(Display* display, Window window, const QString& title) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return {};
    std::optional<XWindowId> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        // Its title changes are reported too from now on.
        XSelectInput(display, children[i], PropertyChangeMask | StructureNotifyMask);
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        if (Title(display, children[i]) == title) found = static_cast<XWindowId>(children[i]);
        else found = FindBelow(display, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

X11Windows::X11Windows(const QString& display) : display_(XOpenDisplay(display.toLocal8Bit().constData())) {
    XSetErrorHandler(IgnoreError);
    if (!display_) return;
    // Without a window manager the program's windows are the root's children;
    // a window manager announces itself in the root's properties.
    XSelectInput(Dpy(display_), DefaultRootWindow(Dpy(display_)), SubstructureNotifyMask | PropertyChangeMask);
}

X11Windows::~X11Windows() {
    if (display_) XCloseDisplay(Dpy(display_));
}

std::optional<XWindowId> X11Windows::Find(const QString& title) {
    Display* display = Dpy(display_);
    return FindBelow(display, DefaultRootWindow(display), title);
}

void X11Windows::Close(XWindowId window) {
    Display* display = Dpy(display_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

void X11Windows::AwaitChange(int ms) {
    Display* display = Dpy(display_);
    XFlush(display);
    if (XPending(display) == 0) {
        pollfd wait{ConnectionNumber(display), POLLIN, 0};
        poll(&wait, 1, ms);
    }
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

}  // namespace linfuse::test
