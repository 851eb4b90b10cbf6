// Test main for widget tests: the offscreen platform and folders of the
// binary's own, whatever the caller's environment holds, and QStandardPaths
// in test mode, so that no real settings or documents folder is ever
// touched and no display is needed. The windows have the program's own style.
#include "IsolatedEnvironment.h"
#include "WindowStyle.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The screen's density for the layout's checks (the isolation drops Qt's
    // own variables): that many dots per inch, unscaled, as a desktop gives.
    const QByteArray dpi = qgetenv("LINFUSE_TEST_DPI");
    const linfuse::test::IsolatedProcess isolated;
    if (!dpi.isEmpty()) {
        setenv("QT_FONT_DPI", dpi.constData(), 1);
        setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    linfuse::ui::UseWindowStyle();
    return RUN_ALL_TESTS();
}
