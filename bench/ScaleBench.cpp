// Opt-in (--scale): the time per megabyte must stay flat from 16 MB to 1 GB,
// and the two hard inputs must stay linear as they grow.

#include "RunBench.h"

namespace linfuse::bench {

namespace {

benchmark::internal::Benchmark* Scale(const std::string& name, void (*body)(benchmark::State&)) {
    return benchmark::RegisterBenchmark(("Scale/" + name).c_str(), body)->Unit(benchmark::kMillisecond);
}

}  // namespace

void RegisterScaleBenchmarks() {
    Scale("WholeRun/Bytes/Fast", [](benchmark::State& s) { WholeRun(s, PassForm::Fast, Feed::Bytes); })
        ->ArgName("MB")
        ->RangeMultiplier(4)
        ->Range(16, 1024);
    Scale("WholeFirstRun/Bytes/Fast", WholeFirstRun)->ArgName("MB")->RangeMultiplier(4)->Range(16, 1024);
    Scale("WholeRun/Text/Fast", [](benchmark::State& s) { WholeRun(s, PassForm::Fast, Feed::Text); })
        ->ArgName("MB")
        ->RangeMultiplier(4)
        ->Range(16, 1024);
    Scale("WholeRunRewrap/Fast", [](benchmark::State& s) { WholeRunRewrap(s, PassForm::Fast); })
        ->ArgName("MB")
        ->RangeMultiplier(4)
        ->Range(16, 1024);
    Scale("WholeRun/Bytes/Literal", [](benchmark::State& s) { WholeRun(s, PassForm::Literal, Feed::Bytes); })
        ->ArgName("MB")
        ->RangeMultiplier(4)
        ->Range(16, 256);
    Scale("NoLineEnd/Fast", [](benchmark::State& s) { NoLineEnd(s, PassForm::Fast); })
        ->ArgName("MB")
        ->RangeMultiplier(4)
        ->Range(16, 256);
    Scale("NoLineEnd/Literal", [](benchmark::State& s) { NoLineEnd(s, PassForm::Literal); })
        ->ArgName("MB")
        ->RangeMultiplier(4)
        ->Range(16, 256);
    Scale("TagStorm/Fast", [](benchmark::State& s) { TagStorm(s, PassForm::Fast); })
        ->ArgName("kmatches")
        ->Arg(250)
        ->Arg(1000)
        ->Arg(4000);
    Scale("TagStorm/Literal", [](benchmark::State& s) { TagStorm(s, PassForm::Literal); })
        ->ArgName("kmatches")
        ->Arg(250)
        ->Arg(1000)
        ->Arg(4000);
}

}  // namespace linfuse::bench
