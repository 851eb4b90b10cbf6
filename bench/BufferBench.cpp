// The text buffer operations the passes lean on: Append, Instr, Find, and the
// code page conversions at the two ends of a run.

#include "BenchInputs.h"

#include "CString.h"

namespace linfuse::bench {

namespace {

constexpr std::int64_t kTotal = 16 * kMB;

enum class Piece { Bytes, Text, Buffer };

// 16 MB in pieces of range(0) bytes, into a buffer sized beforehand: only
// the added bytes may cost anything.
void AppendWithinCapacity(benchmark::State& state, Piece form) {
    const std::string_view piece = std::string_view(Corpus(kMB)).substr(0, static_cast<std::size_t>(state.range(0)));
    CString pieceBuffer;
    pieceBuffer.SetBytes(piece);
    CString target;
    target.SetBufferSize(static_cast<std::int32_t>(kTotal), false);
    const std::int64_t count = kTotal / state.range(0);
    for (auto _ : state) {
        target.Clear();
        for (std::int64_t i = 0; i < count; ++i) {
            switch (form) {
                case Piece::Bytes: target.AppendBytes(piece); break;
                case Piece::Text: target.Append(piece); break;
                case Piece::Buffer: target.Append(pieceBuffer); break;
            }
        }
        benchmark::DoNotOptimize(target.Bytes().data());
    }
    ReportThroughput(state, count * state.range(0));
}

// The same into a new buffer each time, which must grow on the way.
void AppendGrowing(benchmark::State& state) {
    const std::string_view piece = std::string_view(Corpus(kMB)).substr(0, static_cast<std::size_t>(state.range(0)));
    const std::int64_t count = kTotal / state.range(0);
    for (auto _ : state) {
        CString target;
        for (std::int64_t i = 0; i < count; ++i) target.AppendBytes(piece);
        benchmark::DoNotOptimize(target.Bytes().data());
    }
    ReportThroughput(state, count * state.range(0));
}

// What the tag and rewrap passes do before every line end they insert: ask
// for two bytes more capacity, then append. A million times over.
void CapacityRequestPerLineEnd(benchmark::State& state) {
    const std::string_view piece = "From: a ";
    constexpr std::int64_t kLineEnds = 1'000'000;
    CString target;
    for (auto _ : state) {
        target.Clear();
        std::int32_t estimate = static_cast<std::int32_t>(kLineEnds * piece.size());
        target.SetBufferSize(estimate, false);
        for (std::int64_t i = 0; i < kLineEnds; ++i) {
            target.AppendBytes(piece);
            estimate += 2;
            target.SetBufferSize(estimate, false);
            target.AppendBytes("\r\n");
        }
        benchmark::DoNotOptimize(target.Bytes().data());
    }
    ReportThroughput(state, kLineEnds * static_cast<std::int64_t>(piece.size() + 2));
}

enum class Search { InstrText, InstrBuffer, Find };

// Every match of one tag in the 16 MB corpus, moving forward as the tag pass
// does; "Bcc:" never occurs in it, so that case is one plain scan.
void SearchCorpus(benchmark::State& state, Search how, std::string_view tag) {
    const std::string& text = Corpus(kTotal);
    CString buffer;
    buffer.SetBytes(text);
    CString tagBuffer;
    tagBuffer.SetBytes(tag);
    const std::int32_t step = static_cast<std::int32_t>(tag.size());
    std::int64_t matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (std::int32_t at = 1;;) {
            const std::int32_t found = how == Search::Find          ? buffer.Find(tag, at)
                                       : how == Search::InstrBuffer ? buffer.Instr(tagBuffer, at)
                                                                    : buffer.Instr(tag, at);
            if (found == 0) break;
            ++matches;
            at = found + step;
        }
    }
    state.counters["matches"] = static_cast<double>(matches);
    ReportThroughput(state, static_cast<std::int64_t>(text.size()));
}

// The code page conversions: UTF-8 text into the buffer, and back.
void ValueAssign(benchmark::State& state) {
    const std::string& text = Corpus(kTotal);
    CString buffer;
    for (auto _ : state) {
        buffer.Clear();
        buffer.SetValue(text);
        benchmark::DoNotOptimize(buffer.Bytes().data());
    }
    ReportThroughput(state, static_cast<std::int64_t>(text.size()));
}

void ValueRead(benchmark::State& state) {
    const std::string& text = Corpus(kTotal);
    CString buffer;
    buffer.SetValue(text);
    for (auto _ : state) benchmark::DoNotOptimize(buffer.Value());
    ReportThroughput(state, static_cast<std::int64_t>(text.size()));
}

void PieceSizes(benchmark::internal::Benchmark* b) {
    b->ArgName("piece")->Arg(8)->Arg(64)->Arg(4096)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK_CAPTURE(AppendWithinCapacity, Bytes, Piece::Bytes)->Apply(PieceSizes);
BENCHMARK_CAPTURE(AppendWithinCapacity, Text, Piece::Text)->Apply(PieceSizes);
BENCHMARK_CAPTURE(AppendWithinCapacity, Buffer, Piece::Buffer)->Apply(PieceSizes);
BENCHMARK(AppendGrowing)->Apply(PieceSizes);
BENCHMARK(CapacityRequestPerLineEnd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchCorpus, InstrText/Subject, Search::InstrText, "Subject:")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchCorpus, InstrBuffer/Subject, Search::InstrBuffer, "Subject:")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchCorpus, Find/Subject, Search::Find, "Subject:")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchCorpus, InstrText/Bcc, Search::InstrText, "Bcc:")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchCorpus, Find/Bcc, Search::Find, "Bcc:")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchCorpus, InstrText/Original, Search::InstrText, "----- Original")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchCorpus, Find/Original, Search::Find, "----- Original")->Unit(benchmark::kMillisecond);
BENCHMARK(ValueAssign)->Unit(benchmark::kMillisecond);
BENCHMARK(ValueRead)->Unit(benchmark::kMillisecond);

}  // namespace linfuse::bench
