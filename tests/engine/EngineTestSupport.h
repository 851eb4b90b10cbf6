#pragma once
// Shared helpers of the engine tests: option sets built by chaining, a run
// through the engine in a chosen pass form, a run of one pass on its own.

#include "CString.h"
#include "ConversionEngine.h"
#include "RunState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace linfuse::test {

// Controls with every option off and return mode CrKeepAll; each call sets
// one option, so a table row names only what its case needs.
struct Options : ControlValues {
    Options();
    Options Keep() const { return With(&ControlValues::Mode, ReturnMode::CrKeepAll); }
    Options Delete() const { return With(&ControlValues::Mode, ReturnMode::CrDeleteAll); }
    Options Paragraphs() const { return With(&ControlValues::Mode, ReturnMode::TwoCrTwoCr); }
    Options InZone(std::string zone) const {
        return With(&ControlValues::Mode, ReturnMode::CrZone).With(&ControlValues::Zone, std::move(zone));
    }
    Options NoMode() const { return With(&ControlValues::Mode, ReturnMode::None); }
    Options Pad() const { return With(&ControlValues::CrSpPad, true); }
    Options Collapse() const { return With(&ControlValues::nSp1Sp, true); }
    Options TrimSpaces() const { return With(&ControlValues::TrimSpace, true); }
    Options TrimTabs() const { return With(&ControlValues::TrimTab, true); }
    Options TrimLead(std::string lead) const {
        return With(&ControlValues::TrimChar, true).With(&ControlValues::LeadChar, std::move(lead));
    }
    Options Tabs(std::string tabSpaces) const { return With(&ControlValues::TabSpaces, std::move(tabSpaces)); }
    Options TabsToSpaces() const { return With(&ControlValues::TabToSpaces, true); }
    Options WithTags(std::vector<TagItem> tags) const {
        return With(&ControlValues::UseTags, true).With(&ControlValues::Tags, std::move(tags));
    }
    Options Wrap(std::string zone) const {
        return With(&ControlValues::ReWrap, true).With(&ControlValues::Zone, std::move(zone));
    }
    Options Letters() const { return With(&ControlValues::KeepLetters, true); }
    Options Quotes() const { return With(&ControlValues::KeepQuotes, true); }
    Options Lists() const { return With(&ControlValues::KeepLists, true); }
    Options Names() const { return With(&ControlValues::TagWords, true); }
    Options Tidy() const { return With(&ControlValues::TidyEnds, true); }

private:
    template <typename T>
    Options With(T ControlValues::*field, T value) const {
        Options o = *this;
        o.*field = std::move(value);
        return o;
    }
};

// Checked tag items of these texts, in this order.
std::vector<TagItem> Checked(std::vector<std::string> texts);

// Input in pieces of n bytes, cutting characters wherever n falls.
class Cut : public InputPieces {
public:
    Cut(std::string_view text, std::size_t n) : text_(text), n_(n) {}
    std::string_view Next() override {
        const std::string_view piece = text_.substr(0, n_);
        text_.remove_prefix(piece.size());
        return piece;
    }

private:
    std::string_view text_;
    std::size_t n_;
};

// Input in pieces of random lengths from 1 to longest bytes.
// The text before a place, then the rest.
class Halves : public InputPieces {
public:
    Halves(std::string_view text, std::size_t at) : first_(text.substr(0, at)), second_(text.substr(at)) {}
    std::string_view Next() override {
        const std::string_view piece = first_.empty() ? second_ : first_;
        (first_.empty() ? second_ : first_) = {};
        return piece;
    }

private:
    std::string_view first_, second_;
};

class RandomCut : public InputPieces {
public:
    RandomCut(std::string_view text, unsigned seed, std::size_t longest);
    std::string_view Next() override;

private:
    std::string_view text_;
    std::mt19937 rng_;
    std::size_t longest_;
};

class ProgressLog : public ProgressObserver {
public:
    void ProgressMaximum(double maximum) override { Maximums.push_back(maximum); }
    void ProgressValue(double value) override { Values.push_back(value); }
    std::vector<double> Maximums;
    std::vector<double> Values;
};

struct Converted {
    std::string Output;  // bytes
    RunResult Result;
    ProgressLog Progress;
};

Converted Convert(PassForm form, std::string_view input, const ControlValues& controls);

// The run in pieces (RunStream) of input, which pieces hands over; none
// where the run goes the whole way. tally: the counts of a first pass.
std::optional<Converted> ConvertInPieces(std::string_view input, InputPieces& pieces, const ControlValues& controls,
                                         const InputTally* tally = nullptr);

// Everything a run reports against what the reference run (the literal
// passes) reports: the output, both line counts, the letters dropped, the
// progress maximums and steps, and the failure's stage, number, description and input line.
void ExpectSameRun(const Converted& run, const Converted& reference);

void ExpectFailure(const RunResult& result, const std::string& stage, int number, const std::string& description,
                   std::int32_t inputLine);

// One pass run on its own, on text as the pass before it left it.
struct PassOutcome {
    std::string Output;
    std::int32_t AddedLines = 0;     // growth of the output line count
    std::int32_t AddedEstimate = 0;  // growth of the size estimate
};

template <typename Pass>
PassOutcome RunPass(std::string_view text, Pass pass) {
    CString source, result;
    result.SetBytes(text);
    RunState run;
    run.SizeEstimate = static_cast<std::int32_t>(text.size());
    pass(source, result, run);
    return {std::string(result.Bytes()), run.LinesOut - 1, run.SizeEstimate - static_cast<std::int32_t>(text.size())};
}

// The pass form a parameterised test runs in.
class BothForms : public ::testing::TestWithParam<PassForm> {};

std::string FormName(const ::testing::TestParamInfo<PassForm>& info);

}  // namespace linfuse::test

#define LINFUSE_BOTH_FORMS(Suite)                                                                                      \
    INSTANTIATE_TEST_SUITE_P(Forms, Suite, ::testing::Values(::linfuse::PassForm::Fast, ::linfuse::PassForm::Literal), \
                             ::linfuse::test::FormName)
