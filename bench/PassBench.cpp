// Each pass on its own, on the text it meets in a run with the defaults: the
// line pass on the corpus, the tag pass on what the line pass leaves, the
// rewrap pass on what the tag pass leaves. Refilling the result buffer before
// a tag or rewrap pass is not timed.

#include "BenchInputs.h"

#include "BuiltInTags.h"
#include "ConversionOptions.h"
#include "FusedTagPass.h"
#include "LinePass.h"
#include "ResultWriter.h"
#include "RewrapPass.h"
#include "RewrapScanner.h"
#include "RunState.h"
#include "TagPass.h"

namespace linfuse::bench {

namespace {

// The two buffers of a run, sized to the input as a run sizes them.
struct Buffers {
    explicit Buffers(std::int32_t length) {
        RequestCapacity(source, length);
        RequestCapacity(result, length);
    }
    CString source;
    CString result;
};

std::int32_t LengthOf(const std::string& text) { return static_cast<std::int32_t>(text.size()); }

void LinePassAlone(benchmark::State& state, PassForm form, bool letters) {
    ControlValues controls = FreshDefaults();
    controls.UseTags = false;
    controls.KeepLetters = letters;
    const ConversionOptions options = ReadOptions(controls);
    const std::string& input = letters ? LettersCorpus(state.range(0) * kMB) : Corpus(state.range(0) * kMB);
    Buffers buffers(LengthOf(input));
    buffers.source.SetBytes(input);
    for (auto _ : state) {
        buffers.result.Clear();
        RunState run;
        run.SizeEstimate = LengthOf(input);
        LinePass(buffers.source, buffers.result, options, run, nullptr, form);
    }
    ReportThroughput(state, LengthOf(input));
}

// Runs `pass` on input placed in the result buffer, as the pass before left it.
template <typename Pass>
void AfterEarlierPasses(benchmark::State& state, const std::string& input, Pass pass) {
    Buffers buffers(LengthOf(input));
    for (auto _ : state) {
        state.PauseTiming();
        buffers.result.SetBytes(input);
        RunState run;
        run.SizeEstimate = LengthOf(input);
        state.ResumeTiming();
        pass(buffers.source, buffers.result, run);
    }
    ReportThroughput(state, LengthOf(input));
}

void TagPassAlone(benchmark::State& state, PassForm form) {
    const ConversionOptions options = ReadOptions(FreshDefaults());
    AfterEarlierPasses(
        state, AfterLinePass(state.range(0) * kMB),
        [&](CString& source, CString& result, RunState& run) { TagPass(source, result, options, run, form); });
}

void RewrapPassAlone(benchmark::State& state, PassForm form) {
    AfterEarlierPasses(state, AfterTagPass(state.range(0) * kMB), [&](CString& source, CString& result, RunState& run) {
        RewrapPass(source, result, 72, false, run, form);
    });
}

// The rewrap scanner as a streamed run drives it: the text in pieces of a
// quarter megabyte, each piece's output passed on before the next comes.
void RewrapScannerInPieces(benchmark::State& state) {
    const std::string& input = AfterTagPass(state.range(0) * kMB);
    constexpr std::size_t Piece = std::size_t{1} << 18;
    CString window, wrapped;
    RequestCapacity(window, static_cast<std::int32_t>(2 * Piece));
    RequestCapacity(wrapped, static_cast<std::int32_t>(2 * Piece));
    for (auto _ : state) {
        RunState run;
        run.SizeEstimate = LengthOf(input);
        RewrapScanner scanner(72, run);
        window.Clear();
        std::size_t from = 0;
        for (std::size_t given = 0; given <= input.size(); given += Piece) {
            window.AppendBytes(std::string_view(input).substr(given, Piece));
            ResultWriter out(wrapped, false);
            const std::size_t keep = scanner.Advance(window.Bytes(), from, given + Piece > input.size(), out);
            out.Finish();
            window.SetBytes(window.Bytes().substr(keep - from));
            from = keep;
            benchmark::DoNotOptimize(wrapped.Bytes().data());
            wrapped.Clear();
        }
    }
    ReportThroughput(state, LengthOf(input));
}

// Taking a long tag list for the one scan (as 40,000 --tag options give it):
// the same tag over and over, or as many distinct ones sharing their anchor.
void FusedTagList(benchmark::State& state, bool distinct) {
    std::vector<TagItem> tags;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        tags.push_back({distinct ? "From:" + std::to_string(i) : std::string("From:"), true});
    for (auto _ : state) benchmark::DoNotOptimize(FusedTags::For(tags));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK_CAPTURE(FusedTagList, Same, false)->RangeMultiplier(4)->Range(2500, 160000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FusedTagList, Distinct, true)->RangeMultiplier(4)->Range(2500, 160000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LinePassAlone, Fast, PassForm::Fast, false)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(LinePassAlone, Literal, PassForm::Literal, false)->Apply(DefaultSizes);
// KeepLetters on the corpus of many languages.
BENCHMARK_CAPTURE(LinePassAlone, Letters/Fast, PassForm::Fast, true)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(LinePassAlone, Letters/Literal, PassForm::Literal, true)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(TagPassAlone, Fast, PassForm::Fast)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(TagPassAlone, Literal, PassForm::Literal)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(RewrapPassAlone, Fast, PassForm::Fast)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(RewrapPassAlone, Literal, PassForm::Literal)->Apply(DefaultSizes);
BENCHMARK(RewrapScannerInPieces)->Apply(DefaultSizes);

}  // namespace linfuse::bench
