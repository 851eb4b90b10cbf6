#include "PrivateBus.h"

#include "WaitUntil.h"

#include <QFile>
#include <QProcess>

#include <csignal>

namespace linfuse::test {

namespace {

QByteArray Configuration(const QString& folder) {
    return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n"
           "  <type>session</type>\n"
           "  <listen>unix:dir=" +
           folder.toUtf8() +
           "</listen>\n"
           "  <auth>EXTERNAL</auth>\n"
           "  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n"
           "    <allow own=\"*\"/>\n"
           "  </policy>\n"
           "</busconfig>\n";
}

}  // namespace

// The daemon forks and prints its address and its process id; the first
// process ends once both are written.
PrivateBus::PrivateBus(const QString& folder) {
    const QString config = folder + QStringLiteral("/bus.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(Configuration(folder)) < 0) {
        error_ = QStringLiteral("cannot write ") + config;
        return;
    }
    file.close();
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--config-file=") + config, QStringLiteral("--print-address=1"),
                  QStringLiteral("--print-pid=1"), QStringLiteral("--fork")});
    if (!daemon.waitForFinished(GenerousDeadlineMs) || daemon.exitCode() != 0) {
        error_ = QStringLiteral("dbus-daemon did not start: ") + QString::fromLocal8Bit(daemon.readAllStandardError());
        return;
    }
    const QList<QByteArray> lines = daemon.readAllStandardOutput().split('\n');
    if (lines.size() < 2) {
        error_ = QStringLiteral("dbus-daemon printed no address and process id");
        return;
    }
    address_ = QString::fromUtf8(lines[0].trimmed());
    pid_ = static_cast<pid_t>(lines[1].trimmed().toInt());
}

PrivateBus::~PrivateBus() {
    if (pid_ > 0) ::kill(pid_, SIGTERM);
}

}  // namespace linfuse::test
