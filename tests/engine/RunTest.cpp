// The frame of a run: counts, progress, buffers from run to run, the input
// forms and the report texts.
#include "BuiltInTags.h"
#include "EngineTestSupport.h"

#include <sys/mman.h>

#include <string>
#include <vector>

namespace linfuse::test {
namespace {

Options QuotedMailWithTags() {
    return Options().Paragraphs().Pad().Collapse().TrimSpaces().TrimLead(">").WithTags(BuiltInTagList());
}

class RunTest : public BothForms {
protected:
    RunTest() { engine_.SetPassForm(GetParam()); }
    ConversionEngine engine_;
};

TEST_P(RunTest, EmptyInput) {
    ProgressLog progress;
    const RunResult result = engine_.RunBytes("", ControlValues(), &progress);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(engine_.ResultBytes(), "");
    EXPECT_EQ(result.LinesIn, 1);
    EXPECT_EQ(result.LinesOut, 1);
    EXPECT_EQ(progress.Maximums, std::vector<double>{1});
    EXPECT_TRUE(progress.Values.empty());
}

TEST_P(RunTest, ThreeLinesKeptGiveFourAndFour) {
    const RunResult result = engine_.RunBytes("a\r\nb\r\nc\r\n", Options());
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(engine_.ResultBytes(), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(result.LinesIn, 4);
    EXPECT_EQ(result.LinesOut, 4);
}

TEST_P(RunTest, ProgressAtEveryHundredCharacters) {
    struct Case {
        std::size_t Length;
        std::vector<double> Values;
    };
    const Case cases[] = {{99, {}}, {100, {100}}, {350, {100, 200, 300}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Length);
        std::string input;
        while (input.size() < c.Length) input += "word  >\t\r\n\xE9";
        input.resize(c.Length);
        ProgressLog progress;
        ASSERT_TRUE(engine_.RunBytes(input, QuotedMailWithTags(), &progress).Ok());
        EXPECT_EQ(progress.Maximums, std::vector<double>{static_cast<double>(c.Length) + 1});
        EXPECT_EQ(progress.Values, c.Values);
    }
}

TEST_P(RunTest, ProgressStopsAtAFailure) {
    std::string input(249, 'x');
    input += "\t";
    input += std::string(100, 'y');
    ProgressLog progress;
    const RunResult result = engine_.RunBytes(input, Options().Tabs("0"), &progress);
    ExpectFailure(result, "Linfuse", 11, "Division by zero", 1);
    EXPECT_EQ(progress.Values, (std::vector<double>{100, 200}));
}

// Only the buffers' capacity carries from one run to the next.
TEST_P(RunTest, LongRunAfterShortAndReverse) {
    const std::string longInput = [] {
        std::string text;
        for (int i = 0; i < 300; ++i) text += "> quoted line " + std::to_string(i) + " From: someone\r\n";
        return text;
    }();
    const std::string shortInput = "> short\r\n";
    const Options controls = QuotedMailWithTags().Wrap("20");

    const std::string longAlone = Convert(GetParam(), longInput, controls).Output;
    const std::string shortAlone = Convert(GetParam(), shortInput, controls).Output;
    EXPECT_EQ(shortAlone, "short ");
    for (const std::string* input : {&shortInput, &longInput, &shortInput, &longInput}) {
        ASSERT_TRUE(engine_.RunBytes(*input, controls).Ok());
        EXPECT_EQ(engine_.ResultBytes(), input == &longInput ? longAlone : shortAlone);
    }
}

TEST_P(RunTest, BuffersLiveFromFirstUseUntilRelease) {
    EXPECT_EQ(engine_.SourceBuffer(), nullptr);
    EXPECT_EQ(engine_.ResultBuffer(), nullptr);
    const std::string input(1000, 'x');
    ASSERT_TRUE(engine_.RunBytes(input, Options()).Ok());
    const CString* source = engine_.SourceBuffer();
    const CString* result = engine_.ResultBuffer();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(source->BufferSize(), 1000);  // the size estimate
    EXPECT_EQ(result->BufferSize(), 1000);

    ASSERT_TRUE(engine_.RunBytes("abc", Options()).Ok());
    EXPECT_EQ(engine_.SourceBuffer(), source);
    EXPECT_EQ(engine_.ResultBuffer(), result);
    EXPECT_EQ(engine_.ResultBytes(), "abc");

    engine_.Release();
    EXPECT_EQ(engine_.SourceBuffer(), nullptr);
    EXPECT_EQ(engine_.ResultBuffer(), nullptr);
    EXPECT_EQ(engine_.ResultBytes(), "");
    EXPECT_EQ(engine_.ResultText(), "");
    ASSERT_TRUE(engine_.RunBytes("again", Options()).Ok());
    EXPECT_EQ(engine_.ResultBytes(), "again");
}

// Tabs to spaces make the line pass's text longer than the size estimate:
// the hand-overs and capacity requests that follow must not cut it.
TEST_P(RunTest, TextLongerThanTheEstimateSurvivesLaterPasses) {
    const RunResult result =
        engine_.RunBytes("a\tb\tFrom: c d", Options().TabsToSpaces().WithTags({{"From:", true}}).Wrap("10"));
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(engine_.ResultBytes(), "a       b \r\n      \r\nFrom: c d");
    EXPECT_EQ(result.LinesOut, 3);
    for (const CString* buffer : {engine_.SourceBuffer(), engine_.ResultBuffer()})
        EXPECT_LE(buffer->Length(), buffer->BufferSize());
}

TEST_P(RunTest, FailedRunLeavesNoResultAndTheNextStartsAfresh) {
    ASSERT_TRUE(engine_.RunBytes("first\r\n", Options()).Ok());
    const RunResult failed = engine_.RunBytes("x\r\ny\tz", Options().Tabs("0"));
    ExpectFailure(failed, "Linfuse", 11, "Division by zero", 2);
    EXPECT_EQ(engine_.ResultBytes(), "");
    ASSERT_TRUE(engine_.RunBytes("next", Options()).Ok());
    EXPECT_EQ(engine_.ResultBytes(), "next");
}

// Text input enters the code page; its size estimate counts characters.
TEST_P(RunTest, TextInputIsConvertedIntoTheCodePage) {
    const RunResult result = engine_.RunText(
        "\xC3\xA9t\xC3\xA9 \xC4\x80"
        "b\r\n",
        Options());  // "été Āb"
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(engine_.ResultText(), "t Ab\r\n");
    EXPECT_EQ(engine_.SourceBuffer()->Bytes(), "\xE9t\xE9 Ab\r\n");
    EXPECT_EQ(engine_.SourceBuffer()->BufferSize(), 8);
}

TEST_P(RunTest, InputBeyondThirtyTwoBitsOverflowsInBegin) {
    const std::size_t size = std::size_t{1} << 31;
    void* memory = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED) GTEST_SKIP() << "no address space for the oversized input";
    ProgressLog progress;
    const RunResult result = engine_.RunBytes({static_cast<const char*>(memory), size}, Options(), &progress);
    munmap(memory, size);
    ExpectFailure(result, "Begin", 6, "Overflow", 1);
    EXPECT_TRUE(progress.Maximums.empty());
}

LINFUSE_BOTH_FORMS(RunTest);

TEST(RunReport, TextsForEveryFrontEnd) {
    EXPECT_EQ(RunErrorText("Overflow", 1), "Overflow - Error at input line  1");
    EXPECT_EQ(RunErrorText("Out of memory", 1234), "Out of memory - Error at input line  1234");
    EXPECT_EQ(RunErrorTitle("Clean-up"), "Clean-up Processing Error");
    const RunFailure failure{"Tag", 7, "Out of memory", 12};
    EXPECT_EQ(failure.MessageText(), "Out of memory - Error at input line  12");
    EXPECT_EQ(failure.Title(), "Tag Processing Error");
}

}  // namespace
}  // namespace linfuse::test
