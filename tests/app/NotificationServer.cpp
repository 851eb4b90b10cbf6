#include "NotificationServer.h"

#include "WaitUntil.h"

#include <QDBusError>
#include <QEventLoop>
#include <QTimer>

namespace linfuse::test {

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString ConnectionName = QStringLiteral("notification-server");

}  // namespace

NotificationServer::NotificationServer(const QString& address)
    : bus_(QDBusConnection::connectToBus(address, ConnectionName)) {
    if (!bus_.isConnected()) {
        error_ = QStringLiteral("cannot connect to the bus: ") + bus_.lastError().message();
    } else if (!bus_.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                    QDBusConnection::ExportAllSlots)) {
        error_ = QStringLiteral("cannot register the object: ") + bus_.lastError().message();
    } else if (!bus_.registerService(Service)) {
        error_ = QStringLiteral("cannot own ") + Service + QStringLiteral(": ") + bus_.lastError().message();
    }
}

NotificationServer::~NotificationServer() {
    bus_.unregisterService(Service);
    bus_.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    QDBusConnection::disconnectFromBus(ConnectionName);
}

// The calls are handled on this thread: the pause runs its events, and a
// notice ends the pause at once.
bool NotificationServer::WaitForNotice() {
    return WaitUntil([this] { return !notices_.empty(); },
                     [this] {
                         QEventLoop loop;
                         QTimer::singleShot(LookMs, &loop, &QEventLoop::quit);
                         connect(this, &NotificationServer::Noticed, &loop, &QEventLoop::quit);
                         loop.exec();
                     });
}

uint NotificationServer::Notify(const QString& application, uint, const QString&, const QString& summary,
                                const QString& body, const QStringList&, const QVariantMap&, int) {
    notices_.push_back({application, summary, body});
    emit Noticed();
    return static_cast<uint>(notices_.size());
}

}  // namespace linfuse::test
