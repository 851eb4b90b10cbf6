#include "EngineTestSupport.h"

namespace linfuse::test {

std::vector<TagItem> Checked(std::vector<std::string> texts) {
    std::vector<TagItem> tags;
    for (std::string& text : texts) tags.push_back({std::move(text), true});
    return tags;
}

Options::Options() {
    TrimSpace = TrimTab = TrimChar = false;
    LeadChar = ">";
    Mode = ReturnMode::CrKeepAll;
    Zone = "56";
    CrSpPad = nSp1Sp = TabToSpaces = false;
    TabSpaces = "8";
    UseTags = false;
    ReWrap = false;
}

Converted Convert(PassForm form, std::string_view input, const ControlValues& controls) {
    ConversionEngine engine;
    engine.SetPassForm(form);
    Converted converted;
    converted.Result = engine.RunBytes(input, controls, &converted.Progress);
    converted.Output = std::string(engine.ResultBytes());
    return converted;
}

RandomCut::RandomCut(std::string_view text, unsigned seed, std::size_t longest)
    : text_(text), rng_(seed), longest_(longest) {}

std::string_view RandomCut::Next() {
    const std::string_view piece = text_.substr(0, 1 + rng_() % longest_);
    text_.remove_prefix(piece.size());
    return piece;
}

namespace {

class Collected : public OutputPieces {
public:
    void Put(std::string_view piece) override {
        EXPECT_FALSE(piece.empty()) << "an empty piece of output";
        Text.append(piece);
    }
    std::string Text;
};

}  // namespace

std::optional<Converted> ConvertInPieces(std::string_view input, InputPieces& pieces, const ControlValues& controls,
                                         const InputTally* tally) {
    ConversionEngine engine;
    Collected output;
    Converted converted;
    const std::optional<RunResult> result =
        engine.RunStream(static_cast<std::int64_t>(input.size()), pieces, output, controls, &converted.Progress, tally);
    if (!result) return std::nullopt;
    converted.Result = *result;
    converted.Output = std::move(output.Text);
    return converted;
}

void ExpectSameRun(const Converted& run, const Converted& reference) {
    EXPECT_EQ(run.Output, reference.Output);
    EXPECT_EQ(run.Result.LinesIn, reference.Result.LinesIn);
    EXPECT_EQ(run.Result.LinesOut, reference.Result.LinesOut);
    EXPECT_EQ(run.Result.DroppedLetters, reference.Result.DroppedLetters);
    EXPECT_EQ(run.Progress.Maximums, reference.Progress.Maximums);
    EXPECT_EQ(run.Progress.Values, reference.Progress.Values);
    ASSERT_EQ(run.Result.Ok(), reference.Result.Ok());
    if (run.Result.Ok()) return;
    EXPECT_EQ(run.Result.Failure->Stage, reference.Result.Failure->Stage);
    EXPECT_EQ(run.Result.Failure->Number, reference.Result.Failure->Number);
    EXPECT_EQ(run.Result.Failure->Description, reference.Result.Failure->Description);
    EXPECT_EQ(run.Result.Failure->InputLine, reference.Result.Failure->InputLine);
}

void ExpectFailure(const RunResult& result, const std::string& stage, int number, const std::string& description,
                   std::int32_t inputLine) {
    ASSERT_TRUE(result.Failure) << "the run succeeded";
    EXPECT_EQ(result.Failure->Stage, stage);
    EXPECT_EQ(result.Failure->Number, number);
    EXPECT_EQ(result.Failure->Description, description);
    EXPECT_EQ(result.Failure->InputLine, inputLine);
}

std::string FormName(const ::testing::TestParamInfo<PassForm>& info) {
    return info.param == PassForm::Fast ? "Fast" : "Literal";
}

}  // namespace linfuse::test
