// Test main for widget tests: the offscreen platform and folders of the
// binary's own, whatever the caller's environment holds, and QStandardPaths
// in test mode, so that no real settings or documents folder is ever
// touched and no display is needed.
#include "IsolatedEnvironment.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const linfuse::test::IsolatedProcess isolated;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
