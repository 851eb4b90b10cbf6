// linfuse-bench: Google Benchmark's own flags, plus --scale for the large runs
// (16 MB to 1 GB), which take minutes and several gigabytes of memory. The
// context printed first names the line pass's kernel.

#include "LineKernel.h"
#include "RunBench.h"

#include <cstring>
#include <string>

int main(int argc, char** argv) {
    int kept = 1;
    bool scale = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--scale") == 0) scale = true;
        else argv[kept++] = argv[i];
    }
    argc = kept;
    if (scale) linfuse::bench::RegisterScaleBenchmarks();
    benchmark::Initialize(&argc, argv);
    // The form of the line pass's block rules that runs here (LINFUSE_KERNEL
    // may choose a narrower one).
    benchmark::AddCustomContext("line_kernel", std::string(linfuse::LineKernelName(linfuse::ChosenLineKernel())));
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
