// The translations start-up installs for the user's language: Qt's own as
// well as the window's, so that a German question has German buttons.
#include "Translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTranslator>
#include <gtest/gtest.h>

namespace linfuse::test {
namespace {

TEST(appTranslation, AQuestionInAGermanLocaleHasGermanButtons) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(folder + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "Qt's translations are not installed (scripts/install-deps installs them)";
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restore = qScopeGuard([&] {
        qDeleteAll(qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
        QLocale::setDefault(before);
    });
    app::InstallTranslation(*qApp);
    const QMessageBox box(QMessageBox::Question, QStringLiteral("Alle Buchstaben behalten"), QString(),
                          QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().toStdString(), "&Ja");
    EXPECT_EQ(box.button(QMessageBox::No)->text().toStdString(), "&Nein");
}

}  // namespace
}  // namespace linfuse::test
