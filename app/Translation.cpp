#include "Translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace linfuse::app {

void InstallTranslation(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(), QStringLiteral("linfuse"), QStringLiteral("_"),
                         QCoreApplication::applicationDirPath())) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace linfuse::app
