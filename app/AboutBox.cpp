#include "AboutBox.h"

#include "MessageBoxes.h"
#include "frmLinfuse.h"

#include <QCoreApplication>
#include <QStringList>
#include <QSysInfo>

namespace linfuse::app {

namespace {

constexpr const char* FileDescription =
    QT_TRANSLATE_NOOP("AboutBox", "Linfuse e-mail lines, trim leading spaces and tabs");

// The system this build runs on, such as "For Linux x86_64 (Qt 6.4.2)".
QString PlatformLine() {
    QString kernel = QSysInfo::kernelType();
    if (!kernel.isEmpty()) kernel[0] = kernel[0].toUpper();
    return QCoreApplication::translate("AboutBox", "For %1 %2 (Qt %3)")
        .arg(kernel, QSysInfo::currentCpuArchitecture(), QString::fromLatin1(qVersion()));
}

}  // namespace

QString AboutTitle() {
    return QCoreApplication::translate("AboutBox", "About ") + QString::fromLatin1(ui::ProductName);
}

QString AboutText() {
    const QString version = QStringLiteral("%1 Ver %2.%3  Build(%4)")
                                .arg(QString::fromLatin1(ui::ProductName))
                                .arg(LINFUSE_VERSION_MAJOR)
                                .arg(LINFUSE_VERSION_MINOR)
                                .arg(LINFUSE_VERSION_PATCH);
    return QStringList{
        version, PlatformLine(), QCoreApplication::translate("AboutBox", FileDescription),
        QString::fromUtf8(LINFUSE_LEGAL_NOTICE),
        QCoreApplication::translate("AboutBox", "Get updates at ") + QString::fromUtf8(LINFUSE_UPDATES_ADDRESS)}
        .join(QLatin1Char('\r'));
}

void ShowAbout(QWidget* parent) { ui::ShowMessage(parent, ui::MessageIcon::None, AboutTitle(), AboutText()); }

}  // namespace linfuse::app
