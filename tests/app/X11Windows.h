#pragma once
// Top-level windows of an X display as another client sees them: found by
// their exact title, and asked to close as a window manager's close box
// asks (WM_DELETE_WINDOW); their changes waited for.

#include <QString>

#include <cstdint>
#include <optional>

namespace linfuse::test {

using XWindowId = std::uint32_t;

class X11Windows {
public:
    explicit X11Windows(const QString& display);
    ~X11Windows();
    X11Windows(const X11Windows&) = delete;
    X11Windows& operator=(const X11Windows&) = delete;

    bool Connected() const { return display_ != nullptr; }
    // A mapped window with exactly this title.
    std::optional<XWindowId> Find(const QString& title);
    void Close(XWindowId window);
    // Waits until the display reports a change among the top-level windows
    // (one mapped, unmapped, retitled) or ms have passed, whichever is first.
    void AwaitChange(int ms);

private:
    void* display_ = nullptr;
};

}  // namespace linfuse::test
