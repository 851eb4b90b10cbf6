#pragma once
// A desktop notification through the freedesktop notification service
// (org.freedesktop.Notifications on the session bus), for the jobs that run
// without a window.

#include <QString>

namespace linfuse::app {

struct Notice {
    QString summary;
    QString body;
};

// Returns an empty text once the service took the notice, else why it could
// not be shown (no session bus, no service, no answer in time).
QString Notify(const Notice& notice);

}  // namespace linfuse::app
