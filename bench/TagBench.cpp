// The tag pass with many tags against the eight built-in ones, on the text
// the line pass leaves of the corpus: the corpus's 200 commonest words as
// tags (a match in nearly every word, and one search over every tag), alone
// and with whole names; then the whole run with them, against the defaults.
// And the scan with the built-in tags as a stream runs it, in the cache.

#include "BenchInputs.h"

#include "ConversionOptions.h"
#include "FusedTagPass.h"
#include "ResultWriter.h"
#include "TagPass.h"
#include "TagScan.h"

#include <string>
#include <vector>

namespace linfuse::bench {

namespace {

enum class TagSet { BuiltIn, Words, WholeWords };

ControlValues WithTags(TagSet set) {
    ControlValues controls = FreshDefaults();
    if (set == TagSet::BuiltIn) return controls;
    controls.Tags.clear();
    for (const std::string_view word : CorpusWords()) controls.Tags.push_back({std::string(word), true});
    controls.TagWords = set == TagSet::WholeWords;
    return controls;
}

void TagSearch(benchmark::State& state, TagSet set) {
    const ConversionOptions options = ReadOptions(WithTags(set));
    const std::string& input = AfterLinePass(state.range(0) * kMB);
    const auto length = static_cast<std::int32_t>(input.size());
    CString source, result;
    RequestCapacity(source, 2 * length);
    RequestCapacity(result, 2 * length);
    for (auto _ : state) {
        state.PauseTiming();
        result.SetBytes(input);
        RunState run;
        run.SizeEstimate = length;
        state.ResumeTiming();
        TagPass(source, result, options, run, PassForm::Fast);
    }
    ReportThroughput(state, length);
}

// Pieces of the line pass's text through the scan into a small buffer that
// passes each piece's output on, as a streamed run feeds it: the scan's own
// cost, without the result's memory.
void TagScanStreamed(benchmark::State& state) {
    const ConversionOptions options = ReadOptions(FreshDefaults());
    const std::optional<FusedTags> fused = FusedTags::For(options.Tags);
    const std::string_view input = AfterLinePass(state.range(0) * kMB);
    constexpr std::size_t Piece = std::size_t{1} << 16;
    CString out;
    RequestCapacity(out, 4 * Piece);
    std::size_t insertions = 0;
    for (auto _ : state) {
        RunState run;
        run.SizeEstimate = static_cast<std::int32_t>(input.size());
        TagScan scan(*fused, run);
        for (std::size_t from = 0, end = 0; end < input.size();) {
            end = std::min(input.size(), end + Piece);
            ResultWriter writer(out, false);
            from = scan.Advance(input.substr(from, end - from), from, end == input.size(), writer);
            writer.Finish();
            out.Clear();
        }
        insertions = scan.Insertions();
    }
    state.counters["insertions"] = static_cast<double>(insertions);
    ReportThroughput(state, static_cast<std::int64_t>(input.size()));
}

void TagRun(benchmark::State& state, TagSet set) {
    TimeRuns(state, Corpus(state.range(0) * kMB), WithTags(set), PassForm::Fast);
}

}  // namespace

BENCHMARK_CAPTURE(TagSearch, BuiltIn, TagSet::BuiltIn)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(TagSearch, Words200, TagSet::Words)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(TagSearch, Words200/Names, TagSet::WholeWords)->Apply(DefaultSizes);
BENCHMARK(TagScanStreamed)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(TagRun, BuiltIn, TagSet::BuiltIn)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(TagRun, Words200, TagSet::Words)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(TagRun, Words200/Names, TagSet::WholeWords)->Apply(DefaultSizes);

}  // namespace linfuse::bench
