// The rewrap pass on its own, on text as the passes before it leave it, and
// its failures within runs.
#include "EngineTestSupport.h"
#include "RewrapPass.h"

#include <string>

namespace linfuse::test {
namespace {

struct RewrapCase {
    const char* Name;
    std::int32_t Zone;
    std::string Input;
    std::string Output;
    std::int32_t AddedLines;
};

const RewrapCase WorkedExamples[] = {
    {"one long line", 10, "aaa bbb ccc ddd eee fff ggg hhh iii jjj",
     "aaa bbb \r\nccc ddd \r\neee fff \r\nggg hhh \r\niii jjj", 4},
    {"no blank in the first window", 10, "0123456789abc def ghi\r\nshort\r\nxx yy",
     "0123456789abc \r\ndef ghi\r\nshort\r\nxx yy", 1},
    {"words that fill the window", 10, "aaaaaaaaaa bbbbbbbbbb cccccccccc\r\n",
     "aaaaaaaaaa \r\nbbbbbbbbbb \r\ncccccccccc\r\n", 2},
    {"unclosed last line", 10, "aaaa bbbb cccc", "aaaa bbbb \r\ncccc", 1},
};

const RewrapCase EdgeCases[] = {
    {"short lines unchanged", 10, "short\r\nlines\r\nonly", "short\r\nlines\r\nonly", 0},
    {"line of exactly zone characters", 10, "aaaa bbbbb\r\nx", "aaaa bbbbb\r\nx", 0},
    {"line of zone + 1 characters", 10, "aaaa bbbbbb\r\nx", "aaaa \r\nbbbbbb\r\nx", 1},
    {"no blank at all", 10, "abcdefghijklmnopqrstuvwxyz\r\nx", "abcdefghijklmnopqrstuvwxyz\r\nx", 0},
    {"unclosed line of zone + 2", 10, "aaaa bbbbbbb", "aaaa bbbbbbb", 0},
    {"unclosed line of zone + 3", 10, "aaaa bbbbbbbb", "aaaa \r\nbbbbbbbb", 1},
    {"unclosed last piece of zone + 3", 10, "aaaa bbbbbbbbbb cc", "aaaa \r\nbbbbbbbbbb cc", 1},
    {"later piece holds zone + 1", 10, "aaaa bbbbbbbbbb ccc\r\n", "aaaa \r\nbbbbbbbbbb \r\nccc\r\n", 2},
    {"later piece broken after its first word", 10, "aaaa bbbbbbbbbbbb ccc dd\r\n",
     "aaaa \r\nbbbbbbbbbbbb \r\nccc dd\r\n", 2},
    {"only blank right before the CR", 10, "abcdefghijk \r\nx", "abcdefghijk \r\nx", 0},
    {"only blank before the CR, later piece", 10, "aaaa bbbbbbbbbbbbbbb \r\n", "aaaa \r\nbbbbbbbbbbbbbbb \r\n", 1},
    {"blank before the end of an unclosed line", 10, "abcdefghijk xy", "abcdefghijk \r\nxy", 1},
    {"tabs are no break points", 10, "aaaa\tbbbb\tcccc\r\n", "aaaa\tbbbb\tcccc\r\n", 0},
    {"second blank starts the next piece", 10, "aaaaaaaaa  bbbbbbbbb\r\n", "aaaaaaaaa \r\n bbbbbbbbb\r\n", 1},
    {"paragraph breaks pass through", 10, "\r\n\r\naaaa bbbb cccc\r\n\r\n", "\r\n\r\naaaa bbbb \r\ncccc\r\n\r\n", 1},
    {"zone 1", 1, "a b c", "a \r\nb c", 1},
    {"empty text", 10, "", "", 0},
};

class RewrapPassTest : public BothForms {
protected:
    void Check(const RewrapCase& c) {
        SCOPED_TRACE(c.Name);
        const PassOutcome outcome = RunPass(c.Input, [&](CString& source, CString& result, RunState& run) {
            RewrapPass(source, result, c.Zone, false, run, GetParam());
        });
        EXPECT_EQ(outcome.Output, c.Output);
        EXPECT_EQ(outcome.AddedLines, c.AddedLines);
        EXPECT_EQ(outcome.AddedEstimate, 2 * c.AddedLines);
    }
};

TEST_P(RewrapPassTest, WorkedExamples) {
    for (const RewrapCase& c : WorkedExamples) Check(c);
}

TEST_P(RewrapPassTest, EdgeCases) {
    for (const RewrapCase& c : EdgeCases) Check(c);
}

TEST_P(RewrapPassTest, ZoneBelowOneFailsAsThePassStarts) {
    struct Case {
        const char* Name;
        Options Controls;
        std::string Input;
        std::string Description;
        std::int32_t Line;
    };
    const Case cases[] = {
        {"negative zone", Options().Wrap("-2"), "a\r\nb\r\n", "Invalid length", 3},
        {"zone 0", Options().Wrap("0"), "a\r\nb\r\n", "Invalid procedure call or argument", 3},
        {"negative zone, text left empty", Options().Paragraphs().Wrap("-2"), "\r\n\r\n", "Invalid length", 3},
        {"negative zone, empty input", Options().Wrap("-1"), "", "Invalid length", 1},
        {"zone 0, empty input", Options().Wrap("0"), "", "Invalid procedure call or argument", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Converted converted = Convert(GetParam(), c.Input, c.Controls);
        ExpectFailure(converted.Result, "Rewrap", 5, c.Description, c.Line);
        EXPECT_EQ(converted.Result.Failure->Title(), "Rewrap Processing Error");
        EXPECT_EQ(converted.Output, "");
    }
}

TEST_P(RewrapPassTest, FailureReportText) {
    const Converted converted = Convert(GetParam(), "a\r\nb\r\n", Options().Wrap("-2"));
    ASSERT_FALSE(converted.Result.Ok());
    EXPECT_EQ(converted.Result.Failure->MessageText(), "Invalid length - Error at input line  3");
}

// After the line pass and the tag pass, within one run.
TEST_P(RewrapPassTest, RunsLastInARun) {
    const Converted converted =
        Convert(GetParam(), "> Hi Ann,\r\n> see you From: Bob at noon\r\n",
                Options().Delete().Pad().TrimSpaces().TrimLead(">").WithTags({{"From:", true}}).Wrap("10"));
    ASSERT_TRUE(converted.Result.Ok());
    EXPECT_EQ(converted.Output, "Hi Ann, \r\nsee you \r\nFrom: Bob \r\nat noon ");
    EXPECT_EQ(converted.Result.LinesIn, 3);
    EXPECT_EQ(converted.Result.LinesOut, 4);
}

LINFUSE_BOTH_FORMS(RewrapPassTest);

}  // namespace
}  // namespace linfuse::test
