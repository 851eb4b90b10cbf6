#pragma once
// A session message bus of the test's own: dbus-daemon with a configuration
// written here, listening in the test's folder, with no services to start,
// so that nothing answers but what the test registers. Ended on destruction.

#include <QString>

#include <sys/types.h>

namespace linfuse::test {

class PrivateBus {
public:
    explicit PrivateBus(const QString& folder);
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // For DBUS_SESSION_BUS_ADDRESS; empty when the bus did not start.
    const QString& Address() const { return address_; }
    const QString& Error() const { return error_; }

private:
    QString address_;
    QString error_;
    pid_t pid_ = -1;
};

}  // namespace linfuse::test
