// Test main for widget tests: the offscreen platform and folders of the
// binary's own, whatever the caller's environment holds, and QStandardPaths
// in test mode, so that no real settings or documents folder is ever
// touched and no display is needed. The windows have the program's own style.
#include "IsolatedEnvironment.h"
#include "WindowStyle.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTranslator>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The screen's density for the layout's checks (the isolation drops Qt's
    // own variables): that many dots per inch, unscaled, as a desktop gives.
    const QByteArray dpi = qgetenv("LINFUSE_TEST_DPI");
    // A translation of the windows' texts to check the layout with.
    const QString translation = qEnvironmentVariable("LINFUSE_TEST_TRANSLATION");
    const linfuse::test::IsolatedProcess isolated;
    if (!dpi.isEmpty()) {
        setenv("QT_FONT_DPI", dpi.constData(), 1);
        setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    linfuse::ui::UseWindowStyle();
    QTranslator translator;
    if (!translation.isEmpty()) {
        if (!translator.load(translation)) {
            fprintf(stderr, "no translation %s\n", qPrintable(translation));
            return 1;
        }
        QCoreApplication::installTranslator(&translator);
    }
    return RUN_ALL_TESTS();
}
