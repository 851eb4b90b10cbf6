#pragma once
// The freedesktop notification service, as small as a test needs it: it
// takes every notice on the bus it is given and keeps its summary and body.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <vector>

namespace linfuse::test {

struct TakenNotice {
    QString application;
    QString summary;
    QString body;
};

class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Registers on the bus at address; Error() says why it could not.
    explicit NotificationServer(const QString& address);
    ~NotificationServer() override;

    const QString& Error() const { return error_; }
    const std::vector<TakenNotice>& Notices() const { return notices_; }
    // Handles what the bus brings until a notice came or the deadline passed.
    bool WaitForNotice();

public slots:
    uint Notify(const QString& application, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout);

signals:
    void Noticed();

private:
    QDBusConnection bus_;
    QString error_;
    std::vector<TakenNotice> notices_;
};

}  // namespace linfuse::test
