#include "BenchInputs.h"

#include "BuiltInTags.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace linfuse::bench {

namespace {

template <typename Key, typename Make>
const std::string& Cached(std::map<Key, std::string>& cache, const Key& key, Make make) {
    auto found = cache.find(key);
    if (found == cache.end()) found = cache.emplace(key, make()).first;
    return found->second;
}

std::string Converted(const std::string& input, const ControlValues& controls) {
    ConversionEngine engine;
    const RunResult result = engine.RunBytes(input, controls);
    if (!result.Ok()) throw std::runtime_error("preparing a benchmark input failed: " + result.Failure->MessageText());
    return std::string(engine.ResultBytes());
}

}  // namespace

const std::string& Corpus(std::int64_t bytes, CorpusLineEnd lineEnd) {
    static std::map<std::pair<std::int64_t, CorpusLineEnd>, std::string> cache;
    return Cached(cache, std::pair(bytes, lineEnd), [&] {
        CorpusOptions options;
        options.Size = static_cast<std::uint64_t>(bytes);
        options.LineEnd = lineEnd;
        return MakeMailCorpus(options);
    });
}

const std::string& LettersCorpus(std::int64_t bytes) {
    static std::map<std::int64_t, std::string> cache;
    return Cached(cache, bytes, [&] {
        CorpusOptions options;
        options.Size = static_cast<std::uint64_t>(bytes);
        options.Letters = true;
        return MakeMailCorpus(options);
    });
}

const std::string& NoLineEndText(std::int64_t bytes) {
    static std::map<std::int64_t, std::string> cache;
    return Cached(cache, bytes, [&] {
        std::string text = Corpus(bytes);
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        return text;
    });
}

const std::string& TabText(std::int64_t bytes) {
    static std::map<std::int64_t, std::string> cache;
    return Cached(cache, bytes, [&] {
        std::string text = Corpus(bytes);
        std::replace(text.begin(), text.end(), ' ', '\t');
        return text;
    });
}

const std::string& TagStormText(std::int64_t matches) {
    static std::map<std::int64_t, std::string> cache;
    return Cached(cache, matches, [&] {
        // One match of each built-in tag, each followed by a word.
        constexpr std::string_view kFields =
            "From: a Sent: b To: c Cc: d Bcc: e Subject: f -----Original g ----- Original h ";
        constexpr std::int64_t kPerRow = 8;
        std::string text;
        text.reserve(static_cast<std::size_t>(matches / kPerRow + 1) * kFields.size());
        for (std::int64_t n = 0; n < matches; n += kPerRow) text += kFields;
        return text;
    });
}

const std::string& AfterLinePass(std::int64_t bytes) {
    static std::map<std::int64_t, std::string> cache;
    return Cached(cache, bytes, [&] {
        ControlValues controls = FreshDefaults();
        controls.UseTags = false;
        return Converted(Corpus(bytes), controls);
    });
}

const std::string& AfterTagPass(std::int64_t bytes) {
    static std::map<std::int64_t, std::string> cache;
    return Cached(cache, bytes, [&] { return Converted(Corpus(bytes), FreshDefaults()); });
}

ControlValues FreshDefaults() {
    ControlValues controls;
    controls.Tags = BuiltInTagList();
    return controls;
}

namespace {

bool RunOnce(benchmark::State& state, ConversionEngine& engine, const std::string& input, const ControlValues& controls,
             Feed feed) {
    const RunResult result = feed == Feed::Text ? engine.RunText(input, controls) : engine.RunBytes(input, controls);
    if (!result.Ok()) {
        state.SkipWithError((result.Failure->Title() + ": " + result.Failure->MessageText()).c_str());
        return false;
    }
    if (feed == Feed::Text) benchmark::DoNotOptimize(engine.ResultText());
    return true;
}

}  // namespace

void TimeRuns(benchmark::State& state, const std::string& input, const ControlValues& controls, PassForm form,
              Feed feed) {
    ConversionEngine engine;
    engine.SetPassForm(form);
    if (!RunOnce(state, engine, input, controls, feed)) return;
    for (auto _ : state)
        if (!RunOnce(state, engine, input, controls, feed)) break;
    ReportThroughput(state, static_cast<std::int64_t>(input.size()));
}

void TimeFirstRuns(benchmark::State& state, const std::string& input, const ControlValues& controls) {
    for (auto _ : state) {
        ConversionEngine engine;
        if (!RunOnce(state, engine, input, controls, Feed::Bytes)) break;
        state.PauseTiming();  // giving the memory back is not the run's
        engine.Release();
        state.ResumeTiming();
    }
    ReportThroughput(state, static_cast<std::int64_t>(input.size()));
}

void ReportThroughput(benchmark::State& state, std::int64_t bytesPerIteration) {
    state.SetBytesProcessed(state.iterations() * bytesPerIteration);
    state.counters["time_per_MB"] =
        benchmark::Counter(static_cast<double>(bytesPerIteration) / kMB,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void DefaultSizes(benchmark::internal::Benchmark* b) {
    b->ArgName("MB")->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
}

}  // namespace linfuse::bench
