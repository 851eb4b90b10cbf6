// linfuse-window-bench: Google Benchmark's own flags. The window runs on the
// offscreen platform unless QT_QPA_PLATFORM names another (xcb under Xvfb
// measures the real X clipboard and paint path).
#include <QApplication>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
