// Ten thousand mail-sized conversions with random options through one
// engine, as the window keeps one from start to exit: every result is what a
// fresh engine gives, failed runs included, and memory stays flat.
#include "BuiltInTags.h"
#include "ConversionEngine.h"
#include "MailCorpus.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace linfuse::test {
namespace {

class SoakCases {
public:
    explicit SoakCases(unsigned seed) : rng_(seed) {}

    std::string Input(int run) {
        CorpusOptions corpus;
        corpus.Size = 256 + Below(8 << 10);
        corpus.Seed = static_cast<std::uint64_t>(run) + 1;
        corpus.LineEnd = Coin() ? CorpusLineEnd::CrLf : CorpusLineEnd::Lf;
        corpus.WrapColumn = 30 + Below(50);
        std::string input = MakeMailCorpus(corpus);
        // Now and then what mail also holds: tabs, runs of blanks, stray
        // control bytes and lone CRs.
        static const std::string extras[] = {"\t", "\t\t", "    ", std::string(1, '\0'), "\x01", "\r", "\x7f"};
        for (int n = Below(12); n > 0; --n) input.insert(Below(static_cast<int>(input.size())), Pick(extras));
        return input;
    }

    // Now and then options that make the run fail: a tab modulus of 0, a
    // zone below 1 for ReWrap, a number past 16 bits.
    ControlValues Controls() {
        static const std::string leads[] = {">", "> ", "", "|", ">>"};
        static const ReturnMode modes[] = {ReturnMode::None, ReturnMode::CrKeepAll, ReturnMode::CrDeleteAll,
                                           ReturnMode::TwoCrTwoCr, ReturnMode::CrZone};
        static const std::string zones[] = {"56", "72", "40", "20", "57.5", " 30", "abc", "0", "-3"};
        static const std::string moduli[] = {"8", "4", "1", "2.5", "0", "40000"};
        static const std::string extraTags[] = {"Re:", "", "> ", "the", "Subject: Re"};
        ControlValues c;
        c.TrimSpace = Coin();
        c.TrimTab = Coin();
        c.TrimChar = Coin();
        c.LeadChar = Pick(leads);
        c.Mode = Pick(modes);
        c.Zone = Pick(zones);
        c.CrSpPad = Coin();
        c.nSp1Sp = Coin();
        c.TabToSpaces = Coin();
        c.TabSpaces = Below(10) == 0 ? Pick(moduli) : "8";
        c.UseTags = Coin();
        for (const TagItem& tag : BuiltInTagList())
            if (Coin()) c.Tags.push_back({tag.Text, Below(4) != 0});
        if (Below(4) == 0) c.Tags.push_back({Pick(extraTags), true});
        c.ReWrap = Coin();
        return c;
    }

    bool Coin() { return Below(2) == 0; }

private:
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    template <typename T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(static_cast<int>(N))];
    }

    std::mt19937 rng_;
};

struct Outcome {
    RunResult Result;
    std::string Output;  // UTF-8 for text input, the engine's bytes otherwise
};

Outcome Convert(ConversionEngine& engine, const std::string& input, const ControlValues& controls, bool asText) {
    Outcome outcome;
    if (asText) {
        outcome.Result = engine.RunText(input, controls);
        outcome.Output = engine.ResultText();
    } else {
        outcome.Result = engine.RunBytes(input, controls);
        outcome.Output = std::string(engine.ResultBytes());
    }
    return outcome;
}

void ExpectSame(const Outcome& reused, const Outcome& fresh) {
    EXPECT_EQ(reused.Output, fresh.Output);
    EXPECT_EQ(reused.Result.LinesIn, fresh.Result.LinesIn);
    EXPECT_EQ(reused.Result.LinesOut, fresh.Result.LinesOut);
    ASSERT_EQ(reused.Result.Ok(), fresh.Result.Ok());
    if (!fresh.Result.Ok()) {
        EXPECT_EQ(reused.Result.Failure->Title(), fresh.Result.Failure->Title());
        EXPECT_EQ(reused.Result.Failure->MessageText(), fresh.Result.Failure->MessageText());
    }
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps freed blocks in quarantine, so resident memory
// grows by design; its leak checker watches for lost memory instead.
constexpr bool memoryStaysFlat = false;
#else
constexpr bool memoryStaysFlat = true;
#endif

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST(Soak, TenThousandRunsThroughOneEngineMatchFreshEnginesInFlatMemory) {
    constexpr int runs = 10000;
    constexpr int settled = 100;      // by then the buffers have their working size
    constexpr long slack = 2L << 20;  // the allocator settling; 256 bytes lost a run would pass it
    SoakCases cases(20261224);
    ConversionEngine engine;
    int failures = 0;
    long residentAtSettled = 0;
    for (int run = 1; run <= runs && !::testing::Test::HasFailure(); ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::string input = cases.Input(run);
        const ControlValues controls = cases.Controls();
        const bool asText = cases.Coin();
        const Outcome reused = Convert(engine, input, controls, asText);
        ConversionEngine freshEngine;
        ExpectSame(reused, Convert(freshEngine, input, controls, asText));
        failures += reused.Result.Ok() ? 0 : 1;
        if (run == settled) residentAtSettled = ResidentBytes();
    }
    const long growth = ResidentBytes() - residentAtSettled;
    if (memoryStaysFlat) {
        EXPECT_LE(growth, slack) << "resident memory grew by " << growth << " bytes after run " << settled;
    }
    // Both kinds of run were soaked.
    EXPECT_GT(failures, runs / 100);
    EXPECT_LT(failures, runs / 2);
}

}  // namespace
}  // namespace linfuse::test
