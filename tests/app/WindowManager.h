#pragma once
// A window manager (openbox) on a test's own display, so that the program's
// windows get frames as on a desktop, and what another client sees of them:
// the outer rectangle once the manager has framed a window. Ends with the
// test process, however that ends.

#include "X11Windows.h"

#include <QProcess>
#include <QRect>
#include <QString>

#include <optional>

namespace linfuse::test {

class WindowManager {
public:
    // home: the manager's own home, so that no settings of the caller's
    // reach it; what the manager says goes to a file there.
    WindowManager(const QString& display, const QString& home);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Empty once the manager has taken the display and announced frame extents.
    const QString& Error() const { return error_; }

    // The window's outer rectangle in root coordinates, frame included, once
    // the manager has framed it and said how wide the frame is.
    std::optional<QRect> Frame(XWindowId window);

    // Whether the manager still runs, and what it said: for a failure's report.
    QString State();

private:
    bool Announced();

    QProcess process_;
    QString log_;
    void* display_ = nullptr;
    QString error_;
};

}  // namespace linfuse::test
