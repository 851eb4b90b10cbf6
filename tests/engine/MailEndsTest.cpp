// Tags that match whole header names only, and tidy line ends: golden cases
// through the literal passes, the fast ones (the one scan, and one pass per
// tag where the scan cannot go), and a run streamed in small pieces.
#include "EngineTestSupport.h"

#include <optional>
#include <string>
#include <vector>

namespace linfuse::test {
namespace {

const std::vector<TagItem> HeaderTags = Checked({"Bcc:", "Cc:", "From:", "Sent:", "Subject:", "To:"});

struct Golden {
    const char* Name;
    Options Controls;
    std::string Input;
    std::string Output;
};

// A tag that never matches (the line pass leaves no lone CR) and takes the
// tags out of the one scan.
Options OnePassPerTag(Options controls) {
    if (!controls.UseTags) return controls;
    std::vector<TagItem> tags = controls.Tags;
    tags.push_back({"\r\r", true});
    return controls.WithTags(std::move(tags));
}

void ExpectGolden(const Golden& c) {
    SCOPED_TRACE(c.Name);
    const Converted literal = Convert(PassForm::Literal, c.Input, c.Controls);
    ASSERT_TRUE(literal.Result.Ok());
    EXPECT_EQ(literal.Output, c.Output);
    std::int32_t lineEnds = 0;
    for (std::size_t at = c.Output.find("\r\n"); at != std::string::npos; at = c.Output.find("\r\n", at + 2))
        ++lineEnds;
    EXPECT_EQ(literal.Result.LinesOut, 1 + lineEnds);
    ExpectSameRun(Convert(PassForm::Fast, c.Input, c.Controls), literal);
    {
        SCOPED_TRACE("one pass per tag");
        ExpectSameRun(Convert(PassForm::Fast, c.Input, OnePassPerTag(c.Controls)), literal);
    }
    for (const std::size_t size : {1, 3, 64}) {
        SCOPED_TRACE("streamed in pieces of " + std::to_string(size));
        Cut input(c.Input, size);
        // Tags that need a pass each go the whole way.
        if (const std::optional<Converted> streamed = ConvertInPieces(c.Input, input, c.Controls))
            ExpectSameRun(*streamed, literal);
    }
}

// clang-format off
const Golden WholeNames[] = {
    {"longer header names stay whole", Options().Keep().WithTags(HeaderTags).Names(),
     "Reply-To: a\r\nDelivered-To: b\r\nX-Original-To: c\r\nIn-Reply_To: d",
     "Reply-To: a\r\nDelivered-To: b\r\nX-Original-To: c\r\nIn-Reply_To: d"},
    {"Bcc: holds no Cc:", Options().Delete().Pad().WithTags(HeaderTags).Names(),
     "Hi\r\nBcc: x\r\nCc: y", "Hi \r\nBcc: x \r\nCc: y"},
    {"From: at the start of the text", Options().Keep().WithTags(HeaderTags).Names(), "From: a To: b",
     "From: a \r\nTo: b"},
    {"after a line end, a blank, punctuation", Options().Keep().WithTags(Checked({"From:"})).Names(),
     "a\r\nFrom: 1 From: 2,From: 3\tFrom: 4(From: 5", "a\r\nFrom: 1 \r\nFrom: 2,\r\nFrom: 3\t\r\nFrom: 4(\r\nFrom: 5"},
    {"after a letter, digit, - or _", Options().Keep().WithTags(Checked({"From:"})).Names(),
     "xyFrom: 9From: -From: _From: ", "xyFrom: 9From: -From: _From: "},
    {"an occurrence after a name does not end the search", Options().Keep().WithTags(Checked({"a.a"})).Names(),
     "zz ba.a.a", "zz ba.\r\na.a"},
    {"the same without whole names", Options().Keep().WithTags(Checked({"a.a"})), "zz ba.a.a", "zz b\r\na.a.a"},
    {"each tag on the text the one before left", Options().Keep().WithTags(Checked({"To:", "Reply-To:"})).Names(),
     "me Reply-To: x To: y", "me \r\nReply-To: x \r\nTo: y"},
    {"letters: Unicode letters and numbers join a name",
     Options().Keep().Letters().WithTags(Checked({"To:"})).Names(),
     "ab \u00FCTo: \u65E5To: x\u00B2To: \u0416To: ", "ab \u00FCTo: \u65E5To: x\u00B2To: \u0416To: "},
    {"letters: symbols and punctuation do not",
     Options().Keep().Letters().WithTags(Checked({"To:"})).Names(),
     "ab \u2192To: \u00ABTo: \u00A0To: ", "ab \u2192\r\nTo: \u00AB\r\nTo: \u00A0\r\nTo: "},
    {"the fresh-store mail", Options().Paragraphs().Pad().Collapse().TrimSpaces().TrimLead(">")
        .WithTags(HeaderTags).Names(),
     "> From: Ann\r\n> Reply-To: ann\r\n> Subject: Hi\r\n", "From: Ann Reply-To: ann \r\nSubject: Hi "},
};

const Golden TidyEnds[] = {
    {"empty text", Options().Keep().Tidy(), "", ""},
    {"text without a line end gains one", Options().Keep().Tidy(), "See you", "See you\r\n"},
    {"trailing blanks and tabs go", Options().Keep().Tidy(), "a  \r\nb\t \r\nc ", "a\r\nb\r\nc\r\n"},
    {"several line ends at the end become one", Options().Keep().Tidy(), "a\r\n\r\n \r\n\t\r\n", "a\r\n"},
    {"empty lines between and before text stay", Options().Keep().Tidy(), "\r\n\r\na \r\n\r\n  b ",
     "\r\n\r\na\r\n\r\n  b\r\n"},
    {"nothing but blanks and line ends", Options().Keep().Tidy(), "  \r\n \t\r\n ", ""},
    {"pad spaces", Options().Paragraphs().Pad().Tidy(), "Dear Bob,\r\n\r\nThe meeting is\r\nat noon.\r\n",
     "Dear Bob,\r\n\r\nThe meeting is at noon.\r\n"},
    {"blanks before a tag's line end", Options().Delete().Pad().WithTags(HeaderTags).Tidy(),
     "Hi\r\nFrom: Ann\r\nTo: Bob\r\n", "Hi\r\nFrom: Ann\r\nTo: Bob\r\n"},
    {"blanks before a rewrap's line end", Options().Delete().Pad().Wrap("5").Tidy(), "aaa bbb\r\nccc",
     "aaa\r\nbbb ccc\r\n"},
    {"letters", Options().Keep().Letters().Tidy(), "\u65E5\u672C \u3000\r\n\u00E9 \r\n\r\n",
     "\u65E5\u672C \u3000\r\n\u00E9\r\n"},
    {"with whole names", Options().Delete().Pad().WithTags(HeaderTags).Names().Tidy(),
     "From: Ann\r\nReply-To: ann\r\nSubject: Hi\r\n\r\n", "From: Ann Reply-To: ann\r\nSubject: Hi\r\n"},
};
// clang-format on

TEST(WholeNames, GoldenCases) {
    for (const Golden& c : WholeNames) ExpectGolden(c);
}

TEST(TidyLineEnds, GoldenCases) {
    for (const Golden& c : TidyEnds) ExpectGolden(c);
}

}  // namespace
}  // namespace linfuse::test
