#pragma once
// Inputs, option sets and reporting shared by the benchmarks.

#include "ControlValues.h"
#include "ConversionEngine.h"
#include "MailCorpus.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace linfuse::bench {

constexpr std::int64_t kMB = 1 << 20;

// The mail corpus with seed 1, made once per size and line end.
const std::string& Corpus(std::int64_t bytes, CorpusLineEnd lineEnd = CorpusLineEnd::CrLf);

// The corpus of mail in many languages (CorpusOptions::Letters), seed 1.
const std::string& LettersCorpus(std::int64_t bytes);

// The corpus with every CR and LF turned into a blank: one endless line.
const std::string& NoLineEndText(std::int64_t bytes);

// The corpus with every blank turned into a tab: text that is mostly tabs.
const std::string& TabText(std::int64_t bytes);

// Header fields run together, every word a tag: `matches` matches of the
// built-in tags in all.
const std::string& TagStormText(std::int64_t matches);

// What a run with the defaults leaves of the corpus: after the line pass, and
// after the line pass and the tag pass. The inputs of the tag pass and the
// rewrap pass when they are timed on their own.
const std::string& AfterLinePass(std::int64_t bytes);
const std::string& AfterTagPass(std::int64_t bytes);

// A fresh settings store: para mode, trimming, pad, collapse, the eight tags.
ControlValues FreshDefaults();

// How the input reaches the engine: as single-byte characters, or as UTF-8
// text that is converted on the way in and whose result is read back as UTF-8,
// as the window and the command-line filter without --raw do.
enum class Feed { Bytes, Text };

// Times one run per iteration on one engine, whose buffers keep their
// capacity from run to run as the window's do; an untimed first run sizes
// them. Reports the input's bytes per second. A failed run fails the benchmark.
void TimeRuns(benchmark::State& state, const std::string& input, const ControlValues& controls, PassForm form,
              Feed feed = Feed::Bytes);

// The same with a new engine for every run, as in a process that converts
// once: the time includes getting the buffers' memory from the system.
void TimeFirstRuns(benchmark::State& state, const std::string& input, const ControlValues& controls);

// Bytes per second, and the time each megabyte of input takes.
void ReportThroughput(benchmark::State& state, std::int64_t bytesPerIteration);

// The sizes of the default run: 1 and 16 MB, named "MB:1" and "MB:16".
void DefaultSizes(benchmark::internal::Benchmark* b);

}  // namespace linfuse::bench
