#include "Notifications.h"

#include "frmLinfuse.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace linfuse::app {

namespace {

// The service may first have to be started by the bus.
constexpr int AnswerDeadlineMs = 10000;
// The server's own choice of how long a notice stays.
constexpr int ServerTimeout = -1;

}  // namespace

QString Notify(const Notice& notice) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return QCoreApplication::translate("Notifications", "no session bus: ") + bus.lastError().message();
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    call << QString::fromLatin1(ui::ProductName) << 0u << QStringLiteral("io.github.linfuse.Linfuse") << notice.summary
         << notice.body << QStringList() << QVariantMap() << ServerTimeout;
    const QDBusMessage answer = bus.call(call, QDBus::Block, AnswerDeadlineMs);
    if (answer.type() == QDBusMessage::ErrorMessage)
        return answer.errorName() + QStringLiteral(": ") + answer.errorMessage();
    return {};
}

}  // namespace linfuse::app
