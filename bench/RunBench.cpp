// Whole runs with the options of a fresh settings store, on the mail corpus
// on the two inputs that could make a pass more than linear, and on text that
// is mostly tabs.

#include "RunBench.h"

#include "ConversionOptions.h"
#include "StreamRun.h"

#include <optional>
#include <string_view>

namespace linfuse::bench {

void WholeRun(benchmark::State& state, PassForm form, Feed feed) {
    TimeRuns(state, Corpus(state.range(0) * kMB), FreshDefaults(), form, feed);
}

void WholeRunRewrap(benchmark::State& state, PassForm form) {
    ControlValues controls = FreshDefaults();
    controls.ReWrap = true;
    controls.Zone = "72";
    TimeRuns(state, Corpus(state.range(0) * kMB), controls, form);
}

// Mail in many languages: every letter kept (UTF-8 in and out as it is), or
// the same text narrowed to the code page as without the option.
void WholeRunLetters(benchmark::State& state, PassForm form, bool keep) {
    ControlValues controls = FreshDefaults();
    controls.KeepLetters = keep;
    TimeRuns(state, LettersCorpus(state.range(0) * kMB), controls, form, keep ? Feed::Bytes : Feed::Text);
}

void WholeFirstRun(benchmark::State& state) { TimeFirstRuns(state, Corpus(state.range(0) * kMB), FreshDefaults()); }

// No CR or LF anywhere: the line pass makes one line, which rewrap breaks
// all along its length.
void NoLineEnd(benchmark::State& state, PassForm form) {
    ControlValues controls = FreshDefaults();
    controls.ReWrap = true;
    controls.Zone = "72";
    TimeRuns(state, NoLineEndText(state.range(0) * kMB), controls, form);
}

// Tabs for blanks: each tab's columns depend on where it stands.
void Tabs(benchmark::State& state, PassForm form) {
    TimeRuns(state, TabText(state.range(0) * kMB), FreshDefaults(), form);
}

// Every word a tag: each match inserts a line end and asks for capacity.
void TagStorm(benchmark::State& state, PassForm form) {
    TimeRuns(state, TagStormText(state.range(0) * 1000), FreshDefaults(), form);
}

namespace {

// Quote levels and lists kept: the whole way, and in pieces of a megabyte
// into nowhere, as the filter passes a file through (its first pass's
// counts included).
ControlValues MailStructure() {
    ControlValues controls = FreshDefaults();
    controls.KeepQuotes = true;
    controls.KeepLists = true;
    return controls;
}

void StructuredRun(benchmark::State& state) {
    TimeRuns(state, Corpus(state.range(0) * kMB), MailStructure(), PassForm::Fast);
}

class MegabytePieces : public InputPieces {
public:
    explicit MegabytePieces(std::string_view text) : text_(text) {}
    std::string_view Next() override {
        const std::string_view piece = text_.substr(0, kMB);
        text_.remove_prefix(piece.size());
        return piece;
    }

private:
    std::string_view text_;
};

class Nowhere : public OutputPieces {
public:
    void Put(std::string_view piece) override { benchmark::DoNotOptimize(piece.data()); }
};

void StructuredStream(benchmark::State& state) {
    const std::string& input = Corpus(state.range(0) * kMB);
    const ControlValues controls = MailStructure();
    const ConversionOptions options = ReadOptions(controls);
    for (auto _ : state) {
        InputTally tally(options, false, TalliedText::AsItStands);
        tally.Add(input);
        ConversionEngine engine;
        MegabytePieces pieces(input);
        Nowhere output;
        const std::optional<RunResult> run =
            engine.RunStream(static_cast<std::int64_t>(input.size()), pieces, output, controls, nullptr, &tally);
        if (!run || !run->Ok()) {
            state.SkipWithError("the run did not go in pieces");
            break;
        }
    }
    ReportThroughput(state, static_cast<std::int64_t>(input.size()));
}

}  // namespace

BENCHMARK(StructuredRun)->Apply(DefaultSizes);
BENCHMARK(StructuredStream)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(WholeRun, Bytes/Fast, PassForm::Fast, Feed::Bytes)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(WholeRun, Bytes/Literal, PassForm::Literal, Feed::Bytes)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(WholeRun, Text/Fast, PassForm::Fast, Feed::Text)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(WholeRunLetters, Kept/Fast, PassForm::Fast, true)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(WholeRunLetters, Kept/Literal, PassForm::Literal, true)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(WholeRunLetters, Narrowed/Fast, PassForm::Fast, false)->Apply(DefaultSizes);
BENCHMARK(WholeFirstRun)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(WholeRunRewrap, Fast, PassForm::Fast)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(WholeRunRewrap, Literal, PassForm::Literal)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(NoLineEnd, Fast, PassForm::Fast)->ArgName("MB")->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NoLineEnd, Literal, PassForm::Literal)->ArgName("MB")->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tabs, Fast, PassForm::Fast)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(Tabs, Literal, PassForm::Literal)->Apply(DefaultSizes);
BENCHMARK_CAPTURE(TagStorm, Fast, PassForm::Fast)->ArgName("kmatches")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TagStorm, Literal, PassForm::Literal)->ArgName("kmatches")->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace linfuse::bench
