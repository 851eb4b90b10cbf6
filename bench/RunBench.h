#pragma once
// Whole-run benchmark bodies, registered at the default sizes by RunBench.cpp
// and at the large ones by ScaleBench.cpp.

#include "BenchInputs.h"

namespace linfuse::bench {

// range(0): megabytes of the mail corpus.
void WholeRun(benchmark::State& state, PassForm form, Feed feed);
void WholeRunRewrap(benchmark::State& state, PassForm form);
// range(0): megabytes of mail in many languages; keep: with KeepLetters.
void WholeRunLetters(benchmark::State& state, PassForm form, bool keep);
// With a new engine for every run.
void WholeFirstRun(benchmark::State& state);
// range(0): megabytes of text with no line end at all.
void NoLineEnd(benchmark::State& state, PassForm form);
// range(0): megabytes of the corpus with tabs for blanks.
void Tabs(benchmark::State& state, PassForm form);
// range(0): thousands of tag matches.
void TagStorm(benchmark::State& state, PassForm form);

// The 16 MB to 1 GB runs, for --scale.
void RegisterScaleBenchmarks();

}  // namespace linfuse::bench
