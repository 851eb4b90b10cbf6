// The tag pass on its own, on text as the line pass leaves it, and within runs.
#include "ConversionOptions.h"
#include "EngineTestSupport.h"
#include "TagPass.h"

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace linfuse::test {
namespace {

struct TagCase {
    const char* Name;
    std::vector<TagItem> Tags;
    std::string Input;
    std::string Output;
    std::int32_t AddedLines;
};

const std::vector<TagItem> MailTags = Checked({"Bcc:", "Cc:", "From:", "Sent:", "Subject:", "To:"});

const TagCase WorkedExamples[] = {
    {"header fields on lines of their own", MailTags, "Subject: Hi From: Ann To: Bob Cc: Cy",
     "Subject: Hi \r\nFrom: Ann \r\nTo: Bob \r\nCc: Cy", 3},
    {"match right after a line end", Checked({"From:"}), "a\r\nFrom: x", "a\r\nFrom: x", 0},
    {"match at position 2", Checked({"From:"}), "xFrom: Bob", "xFrom: Bob", 0},
    {"match at position 3", Checked({"From:"}), "xyFrom: Bob", "xy\r\nFrom: Bob", 1},
    {"match inside a word", Checked({"To:"}), "Reply-To: me\r\nTo: you", "Reply-\r\nTo: me\r\nTo: you", 1},
    {"blank after a line end", Checked({"From:"}), "abc\r\n From: x", "abc\r\n \r\nFrom: x", 1},
    {"adjacent matches", Checked({"aa"}), "aaaa", "aa\r\naa", 1},
};

const TagCase EdgeCases[] = {
    {"match at position 1", Checked({"From:"}), "From: x", "From: x", 0},
    {"case-sensitive: Cc: in Bcc:", Checked({"Cc:"}), "Bcc: x", "Bcc: x", 0},
    {"case-sensitive: from:", Checked({"From:"}), "a from: b", "a from: b", 0},
    {"tag not found", Checked({"Sent:"}), "a\r\nb c", "a\r\nb c", 0},
    {"tag at the very end", Checked({"From:"}), "abcFrom:", "abc\r\nFrom:", 1},
    {"overlapping matches are not sought", Checked({"aa"}), "xyaaaaa", "xy\r\naa\r\naaa", 2},
    {"overlap after position 2", Checked({"aa"}), "xaaa", "xaaa", 0},
    {"same tag twice changes nothing more", Checked({"From:", "From:"}), "a From: b From: c",
     "a \r\nFrom: b \r\nFrom: c", 2},
    {"each tag works on the text the last one left", Checked({"cd", "ab"}), "xabcd zzab", "xab\r\ncd zz\r\nab", 2},
    {"an inserted line end starts a line for later tags", Checked({"From:", "Fr"}), "ab From: x", "ab \r\nFrom: x", 1},
    {"unchecked tag skipped", {{"From:", false}}, "ab From: x", "ab From: x", 0},
    {"empty tag skipped", {{"", true}, {"From:", true}}, "ab From: x", "ab \r\nFrom: x", 1},
    {"tag longer than the text", Checked({"Subject:"}), "Subj", "Subj", 0},
    {"empty text", MailTags, "", "", 0},
    {"a tag beginning with LF never splits a CR LF pair", Checked({"\n"}), "ab\r\nc", "ab\r\nc", 0},
    {"a tag beginning with LF after a lone LF", Checked({"\nc"}), "ab\nc", "ab\r\n\nc", 1},
};

class TagPassTest : public BothForms {
protected:
    void Check(const TagCase& c) {
        SCOPED_TRACE(c.Name);
        ConversionOptions options;
        options.UseTags = true;
        options.Tags = c.Tags;
        const PassOutcome outcome = RunPass(c.Input, [&](CString& source, CString& result, RunState& run) {
            TagPass(source, result, options, run, GetParam());
        });
        EXPECT_EQ(outcome.Output, c.Output);
        EXPECT_EQ(outcome.AddedLines, c.AddedLines);
        EXPECT_EQ(outcome.AddedEstimate, 2 * c.AddedLines);
    }
};

TEST_P(TagPassTest, WorkedExamples) {
    for (const TagCase& c : WorkedExamples) Check(c);
}

TEST_P(TagPassTest, EdgeCases) {
    for (const TagCase& c : EdgeCases) Check(c);
}

TEST_P(TagPassTest, RunsOnlyWithUseTagsAndATag) {
    const std::string input = "ab From: x\r\n";
    const Options keep = Options();
    Options useTagsClear = keep.WithTags(Checked({"From:"}));
    useTagsClear.UseTags = false;
    struct Case {
        const char* Name;
        Options Controls;
        std::string Output;
    };
    const Case cases[] = {
        {"UseTags clear", useTagsClear, input},
        {"tag list empty", keep.WithTags({}), input},
        {"no tag checked", keep.WithTags({{"From:", false}}), input},
        {"checked tag", keep.WithTags(Checked({"From:"})), "ab \r\nFrom: x\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Converted converted = Convert(GetParam(), input, c.Controls);
        ASSERT_TRUE(converted.Result.Ok());
        EXPECT_EQ(converted.Output, c.Output);
        EXPECT_EQ(converted.Result.LinesOut, c.Output == input ? 2 : 3);
    }
}

// Only a checked tag hands the text over, so the source buffer still holds
// the input when every tag is skipped.
TEST_P(TagPassTest, SkippedTagsHandNothingOver) {
    ConversionEngine engine;
    engine.SetPassForm(GetParam());
    const std::string input = "a\tb\r\n";
    ASSERT_TRUE(engine.RunBytes(input, Options().TabsToSpaces().WithTags({})).Ok());
    EXPECT_EQ(engine.SourceBuffer()->Bytes(), input);
    ASSERT_TRUE(engine.RunBytes(input, Options().TabsToSpaces().WithTags({{"", true}, {"b", false}})).Ok());
    EXPECT_EQ(engine.SourceBuffer()->Bytes(), input);
    ASSERT_TRUE(engine.RunBytes(input, Options().TabsToSpaces().WithTags(Checked({"zz"}))).Ok());
    EXPECT_EQ(engine.SourceBuffer()->Bytes(), "a       b\r\n");
}

// A tag's text enters the code page like the input: a letter the code page
// lacks becomes its similar letter, and a letter above "~" can never match,
// since the line pass drops it from the text.
TEST_P(TagPassTest, TagTextIsConvertedIntoTheCodePage) {
    ConversionEngine engine;
    engine.SetPassForm(GetParam());
    ASSERT_TRUE(engine
                    .RunText("xyAb", Options().WithTags(Checked({"\xC4\x80"
                                                                 "b"})))
                    .Ok());  // "Āb"
    EXPECT_EQ(engine.ResultText(), "xy\r\nAb");
    ASSERT_TRUE(engine
                    .RunText("Die Gr\xC3\xB6\xC3\x9F"
                             "e: 5",
                             Options().WithTags(Checked({"Gr\xC3\xB6\xC3\x9F"
                                                         "e:"})))
                    .Ok());
    EXPECT_EQ(engine.ResultText(), "Die Gre: 5");
}

LINFUSE_BOTH_FORMS(TagPassTest);

// Many texts one after the other, looked at in one search: each is said to
// hold a tag just where it holds one whole, also where a tag stands across
// two texts, at the first byte of all, in their last bytes (no whole block
// of the search), and with more anchors than the search takes.
TEST(TagStage, CanMatchEachTextAsEachAlone) {
    std::vector<std::string> many;
    for (const char anchor : std::string_view("!#$%&*+,;=?@")) many.push_back(std::string("Tag") + anchor);
    const std::vector<std::vector<TagItem>> lists = {MailTags, Checked({"----- Original", "-----Original", "Cc:"}),
                                                     Checked(many), Checked({"\xC3\xA9t\xC3\xA9:"})};
    const char* const pieces[] = {"From: ", "Fr",        "om:",   "To:",       "T",    "o: ", "Cc", ":",
                                  " text ", "\r\n",      "-----", " Original", "Tag%", "Tag", "@",  "\xC3\xA9t\xC3\xA9",
                                  ":",      "Subject: x"};
    std::mt19937 random(11);
    for (const std::vector<TagItem>& tags : lists)
        for (const Options& controls : {Options(), Options().Names(), Options().Letters()}) {
            const ConversionOptions options = ReadOptions(controls.WithTags(tags));
            RunState run;
            const TagStage stage(options, PassForm::Fast, run);
            for (int round = 0; round < 200; ++round) {
                std::string texts;
                std::vector<std::int32_t> ends;
                for (std::size_t n = random() % 40; n > 0; --n) {
                    texts += pieces[random() % std::size(pieces)];
                    if (random() % 3 == 0) ends.push_back(static_cast<std::int32_t>(texts.size()));
                }
                ends.push_back(static_cast<std::int32_t>(texts.size()));
                if (random() % 4 == 0) ends.push_back(static_cast<std::int32_t>(texts.size()));  // an empty text
                const std::vector<char> can = stage.CanMatchEach(texts, ends);
                ASSERT_EQ(can.size(), ends.size());
                for (std::size_t i = 0, begin = 0; i < ends.size(); begin = static_cast<std::size_t>(ends[i++])) {
                    const std::string_view text =
                        std::string_view(texts).substr(begin, static_cast<std::size_t>(ends[i]) - begin);
                    EXPECT_EQ(can[i] != 0, stage.CanMatch(text)) << "text " << i << " of " << texts;
                }
            }
        }
}

}  // namespace
}  // namespace linfuse::test
