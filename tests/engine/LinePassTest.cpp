// The line pass through the engine: no tag or rewrap pass runs here.
#include "EngineTestSupport.h"

#include <string>

namespace linfuse::test {
namespace {

struct LineCase {
    const char* Name;
    Options Controls;
    std::string Input;
    std::string Output;
    std::int32_t LinesIn;
    std::int32_t LinesOut;
};

const Options QuotedMail = Options().Paragraphs().Pad().Collapse().TrimSpaces().TrimLead(">");

const LineCase WorkedExamples[] = {
    {"quoted mail to paragraphs", QuotedMail, "> Dear Bob,\r\n>\r\n> The meeting is\r\n> at noon.\r\n",
     "Dear Bob, \r\n\r\nThe meeting is at noon. ", 5, 3},
    {"joined lines touch without pad", Options().Paragraphs().Collapse().TrimSpaces().TrimLead(">"),
     "> Dear Bob,\r\n>\r\n> The meeting is\r\n> at noon.\r\n", "Dear Bob,\r\n\r\nThe meeting isat noon.", 5, 3},
    {"runs of blank lines make one break", Options().Paragraphs().Pad(), "\r\n\r\nOne\r\ntwo\r\n\r\n\r\n\r\nThree\r\n",
     "One two \r\n\r\nThree ", 9, 3},
    {"zone keeps short lines' ends", Options().InZone("20").Pad(),
     "This line is longer than twenty\r\ncolumns.\r\nShort one\r\nend\r\n",
     "This line is longer than twenty columns.\r\nShort one\r\nend\r\n", 5, 4},
    {"tabs to spaces", Options().TabsToSpaces().Tabs("4"), "a\tbc\td\r\n\tx\r\n", "a   bc  d\r\n    x\r\n", 3, 3},
    {"spaces collapse, also after a pad", Options().Delete().Pad().Collapse(), "a   b\r\n  c\r\n", "a b c ", 3, 1},
    {"two deleted line ends give two pads", Options().Delete().Pad(), "a\r\n\r\nb", "a  b", 3, 1},
    {"characters above tilde disappear", Options(), "Caf\xE9 cr\xE8me \x93quoted\x94\xA0x\r\n", "Caf crme quotedx\r\n",
     2, 2},
};

const LineCase EdgeCases[] = {
    {"LF alone is no line end", Options(), "one\ntwo\nthree", "onetwothree", 1, 1},
    {"CR alone is a line end", Options(), "one\rtwo\r", "one\r\ntwo\r\n", 3, 3},
    {"blank line of blanks is not empty", Options().Paragraphs(), "a\r\n   \r\nb\r\n", "a   b", 4, 1},
    {"trimmed blanks make an empty line", Options().Paragraphs().TrimSpaces(), "a\r\n   \r\nb\r\n", "a\r\n\r\nb", 4, 3},
    {"leading blank lines output nothing", Options().Paragraphs().Pad(), "\r\n\r\n\r\nText\r\n", "Text ", 5, 1},
    {"blank lines after a break output nothing", Options().Paragraphs(), "a\r\n\r\n\r\nb\r\n", "a\r\n\r\nb", 5, 3},
    {"repeated lead characters and blanks", Options().TrimSpaces().TrimLead(">"), ">>> x\r\n", "x\r\n", 2, 2},
    {"a blank ends the line start", Options().TrimLead(">"), " > x\r\n", " > x\r\n", 2, 2},
    {"any mix of trim characters", Options().TrimSpaces().TrimTabs().TrimLead(">"), " \t> >\t x y\r\n", "x y\r\n", 2,
     2},
    {"lead character after the start stays", Options().TrimLead(">"), ">a>b\r\n", "a>b\r\n", 2, 2},
    {"lead character is case-sensitive", Options().TrimLead("a"), "aaAa\r\nA\r\n", "Aa\r\nA\r\n", 3, 3},
    {"empty lead character trims nothing", Options().TrimLead(""), ">> x\r\n", ">> x\r\n", 2, 2},
    {"two lead characters trim nothing", Options().TrimLead(">>"), ">> x\r\n", ">> x\r\n", 2, 2},
    {"blank lead character trims nothing", Options().TrimLead(" "), " x\r\n", " x\r\n", 2, 2},
    {"lead character above tilde trims nothing", Options().TrimLead("\xC3\xA9"), ">x\r\n", ">x\r\n", 2, 2},
    {"trimmed tab still counts to its stop", Options().InZone("8").TrimTabs(), "\tx\r\ny\r\n", "xy\r\n", 3, 2},
    {"line of exactly zone columns keeps its end", Options().InZone("5").Pad(), "abcde\r\nf\r\n", "abcde\r\nf\r\n", 3,
     3},
    {"line of zone + 1 columns loses its end", Options().InZone("5").Pad(), "abcdef\r\ng\r\n", "abcdef g\r\n", 3, 2},
    {"no return mode drops every line end", Options().NoMode().Pad(), "a\r\nb\r\n", "ab", 3, 1},
    {"keep all drops only the class other", Options(),
     "a\x01"
     "b\x0B\r\n\tc\x7F\xFF\r\n",
     "ab\r\n\tc\r\n", 3, 3},
    {"pad has no effect when keeping all", Options().Pad(), "a\r\nb\r\n", "a\r\nb\r\n", 3, 3},
    {"tab pad follows the output column", Options().Delete().TabsToSpaces().Tabs("4"), "ab\r\n\tc", "ab  c", 2, 1},
    {"tab at a stop moves a whole modulus", Options().TabsToSpaces().Tabs("4"), "abcd\tx", "abcd    x", 1, 1},
    {"tab kept as a tab", Options(), "a\tb", "a\tb", 1, 1},
    {"blanks after a pad stay without collapse", Options().Delete().Pad(), "a\r\n  b", "a   b", 2, 1},
    {"tab modulus 0 is harmless without tabs", Options().Tabs("0"), "ab\r\n", "ab\r\n", 2, 2},
    {"empty input", QuotedMail, "", "", 1, 1},
};

class LinePassTest : public BothForms {
protected:
    void Check(const LineCase& c) {
        SCOPED_TRACE(c.Name);
        const Converted converted = Convert(GetParam(), c.Input, c.Controls);
        ASSERT_TRUE(converted.Result.Ok()) << converted.Result.Failure->MessageText();
        EXPECT_EQ(converted.Output, c.Output);
        EXPECT_EQ(converted.Result.LinesIn, c.LinesIn);
        EXPECT_EQ(converted.Result.LinesOut, c.LinesOut);
    }
};

TEST_P(LinePassTest, WorkedExamples) {
    for (const LineCase& c : WorkedExamples) Check(c);
}

TEST_P(LinePassTest, EdgeCases) {
    for (const LineCase& c : EdgeCases) Check(c);
}

TEST_P(LinePassTest, TabWithModulusBelowOneFailsAtItsLine) {
    struct Case {
        const char* Name;
        Options Controls;
        std::string Input;
        std::int32_t Line;
    };
    const Case cases[] = {
        {"modulus 0", Options().Tabs("0"), "ab\r\ncd\tx", 2},
        {"modulus 0, tab trimmed", Options().Tabs("0").TrimTabs(), "a\r\nb\r\n\tc", 3},
        {"negative modulus", Options().Tabs("-3"), "\t", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Converted converted = Convert(GetParam(), c.Input, c.Controls);
        ExpectFailure(converted.Result, "Linfuse", 11, "Division by zero", c.Line);
        EXPECT_EQ(converted.Result.Failure->Title(), "Linfuse Processing Error");
        EXPECT_EQ(converted.Output, "");
    }
}

// With a modulus of 32767, 65538 tabs reach 2147483646 columns; one more
// tab overflows the 32-bit column instead of wrapping around.
TEST_P(LinePassTest, InputColumnOverflowFails) {
    const Options controls = Options().Tabs("32767").TrimTabs();
    const std::string fits = "x\r\n" + std::string(65538, '\t') + "y";
    const Converted ok = Convert(GetParam(), fits, controls);
    ASSERT_TRUE(ok.Result.Ok());
    EXPECT_EQ(ok.Output, "x\r\ny");

    const Converted over = Convert(GetParam(), "x\r\n" + std::string(65539, '\t'), controls);
    ExpectFailure(over.Result, "Linfuse", 6, "Overflow", 2);
}

// The output column is never reset when every line end is deleted.
TEST_P(LinePassTest, OutputColumnOverflowFails) {
    const std::string line(40000, '\t');
    const Converted over = Convert(GetParam(), line + "\r\n" + line, Options().Delete().Tabs("32767"));
    ExpectFailure(over.Result, "Linfuse", 6, "Overflow", 2);
}

LINFUSE_BOTH_FORMS(LinePassTest);

}  // namespace
}  // namespace linfuse::test
