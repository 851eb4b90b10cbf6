// Keep Quote Levels and Keep Lists and Signatures: mails whose structure
// must come through, each through both forms, which must agree in
// everything a run reports.
#include "EngineTestSupport.h"

#include "ConversionOptions.h"
#include "Failure.h"
#include "MailStructure.h"
#include "StreamRun.h"

#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace linfuse::test {
namespace {

// Lines written with "\n" for the test's sake; the run sees CR LF.
std::string Crlf(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The settings of a fresh store, then one mail option or both.
const Options Fresh = Options().Paragraphs().Pad().Collapse().TrimSpaces().TrimTabs().TrimLead(">");
const std::vector<TagItem> Headers = {{"From:", true}, {"Subject:", true}, {"To:", true}};

struct Case {
    const char* name;
    Options options;
    const char* input;
    const char* output;
    std::int32_t linesIn;
    std::int32_t linesOut;
};

// clang-format off
const Case Cases[] = {
    {"nested_and_mixed_prefixes", Fresh.Quotes(),
     "> > This is a quoted line that was wrapped by\n>> the sender at\n> I agree with\n> that.\n",
     ">> This is a quoted line that was wrapped by the sender at \n> I agree with that. ", 5, 2},
    {"comb_joins", Fresh.Quotes(),
     "> The second wrap of this quoted line left a\n> comb\n> behind it, and the text\n> goes on.",
     "> The second wrap of this quoted line left a comb behind it, and the text goes on.", 4, 1},
    {"levels_down_and_up", Fresh.Quotes(),
     ">> deep\n>> still deep\n> less\nnone\nnone again\n> less again\n>>> deepest",
     ">> deep still deep \n> less \nnone none again \n> less again \n>>> deepest", 7, 5},
    {"blank_lines_between_levels", Fresh.Quotes(),
     "> one\n>\n> two\n>\n>> three\n\n> four",
     "> one \n>\n> two \n>\n>> three \n\n> four", 7, 7},
    {"quoted_header_block", Fresh.Quotes().WithTags(Headers),
     "> -----Original Message-----\n> From: Ann\n> Sent: Monday\n> To: Bob\n> Subject: Hi\n>\n> Body\n",
     "> -----Original Message----- \n> From: Ann Sent: Monday \n> To: Bob \n> Subject: Hi \n>\n> Body ", 8, 6},
    {"keep_all_normal_form", Options().Keep().Quotes(),
     ">>>x\n> >  y\n>\n\nz\n",
     ">>> x\n>>   y\n>\n\nz\n", 6, 6},
    {"no_cr_keeps_only_depth_changes", Options().Delete().Pad().TrimSpaces().Quotes(),
     "> a\n> b\n>\n> c\n\n>> d",
     "> a b  c \n \n>> d", 6, 3},
    {"no_mode", Options().NoMode().TrimSpaces().Quotes(),
     "> a\n> b\n>> c", "> ab\n>> c", 3, 2},
    {"zone_keeps_blank_between_levels", Options().InZone("10").Pad().TrimSpaces().Quotes(),
     "> a line longer than ten\n>\n>> short\n>> x",
     "> a line longer than ten \n>\n>> short\n>> x", 4, 4},
    {"lead_char_without_effect", Fresh.TrimLead(">>").Quotes(),
     "> a\n>> b", "> a >> b", 2, 1},
    {"lists_with_wrapped_items", Fresh.Lists(),
     "Shopping:\n- eggs and\n  bacon\n* milk\n+ tea\n1. first\n22) second\na. third\nB) fourth\n-no item\n",
     "Shopping: \n- eggs and bacon \n* milk \n+ tea \n1. first \n22) second \na. third \nB) fourth -no item ", 11, 8},
    {"bullets_of_the_code_page", Fresh.Lists(),
     "Items:\n\x95 one\n\x96 two", "Items: \none \ntwo", 3, 3},
    {"signature", Fresh.Lists(),
     "Me too.\n-- \nAnn\n+1 555 0100",
     "Me too. \n-- \nAnn\n+1 555 0100", 4, 4},
    {"signature_inside_a_quote", Fresh.Quotes().Lists(),
     "> Thanks,\n> see you\n> --\n> Ann\n>   Office\nMy answer\nis this.",
     "> Thanks, see you \n> --\n> Ann\n> Office\nMy answer is this.", 7, 5},
    {"rewrap_small_zone", Fresh.Quotes().Wrap("12"),
     "> aaa bbb ccc ddd eee\n>> fff ggg hhh iii\nxx yy zz ww vv uu",
     "> aaa bbb \n> ccc ddd \n> eee \n>> fff ggg \n>> hhh iii \nxx yy zz \nww vv uu", 3, 7},
    {"rewrap_zone_below_the_prefix", Fresh.Quotes().Wrap("3"),
     ">>>> ab cd", ">>>> ab \n>>>> cd", 1, 2},
    {"rewrap_large_zone", Fresh.Quotes().Wrap("72"),
     "> The quick brown fox jumps over the lazy dog and keeps running along\n> the river bank.",
     "> The quick brown fox jumps over the lazy dog and keeps running along \n> the river bank.", 2, 2},
    {"keep_letters_quote_character", Fresh.Letters().TrimLead("\u00BB").Quotes().Lists(),
     "\u00BB \u00BB caf\u00E9\n\u00BB\u00BB cr\u00E8me\n\u00BB \u2022 item",
     "\u00BB\u00BB caf\u00E9 cr\u00E8me \n\u00BB \u2022 item", 3, 2},
    // A byte that is no UTF-8 stands for its code-page letter, as in the text read as letters.
    {"lone_code_page_quote_character", Fresh.Letters().TrimLead("\u00BB").Quotes(),
     "\xBB one\n\u00BB two\n\xBB\xBB three",
     "\u00BB one two \n\u00BB\u00BB three", 3, 2},
};
// clang-format on

class MailCases : public ::testing::TestWithParam<Case> {};

TEST_P(MailCases, KeepTheStructureInBothForms) {
    const Case& c = GetParam();
    const std::string input = Crlf(c.input);
    const Converted literal = Convert(PassForm::Literal, input, c.options);
    ASSERT_TRUE(literal.Result.Ok()) << literal.Result.Failure->MessageText();
    EXPECT_EQ(literal.Output, Crlf(c.output));
    EXPECT_EQ(literal.Result.LinesIn, c.linesIn);
    EXPECT_EQ(literal.Result.LinesOut, c.linesOut);
    ExpectSameRun(Convert(PassForm::Fast, input, c.options), literal);
    for (const std::size_t longest : {1, 2, 7, 1000}) {
        SCOPED_TRACE("in pieces of up to " + std::to_string(longest) + " bytes");
        RandomCut pieces(input, static_cast<unsigned>(longest), longest);
        const std::optional<Converted> streamed = ConvertInPieces(input, pieces, c.options);
        ASSERT_TRUE(streamed.has_value());
        ExpectSameRun(*streamed, literal);
    }
}

INSTANTIATE_TEST_SUITE_P(Mail, MailCases, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// Failures name the stage and the input line counted from the text's
// start, whatever segment they meet; progress steps are those of the run
// without the options.
TEST_P(BothForms, MailRunsFailAndProgressAsTheWholeText) {
    const std::string mail = Crlf("> a\n> b\n>> c\td\n> e\n");
    ExpectFailure(Convert(GetParam(), mail, Fresh.Quotes().Tabs("0")).Result, StageLinfuse, DivisionByZero,
                  PlatformDescription(DivisionByZero), 3);
    ExpectFailure(Convert(GetParam(), mail, Fresh.Quotes().Lists().Wrap("-1")).Result, StageRewrap, 5, "Invalid length",
                  5);
    std::string longMail;
    for (int i = 0; i < 40; ++i) longMail += i % 3 == 0 ? "> > quoted words\r\n" : "plain text here\r\n";
    const Converted kept = Convert(GetParam(), longMail, Fresh.Quotes().Lists());
    const Converted plain = Convert(GetParam(), longMail, Fresh);
    EXPECT_EQ(kept.Progress.Maximums, plain.Progress.Maximums);
    EXPECT_EQ(kept.Progress.Values, plain.Progress.Values);
}

LINFUSE_BOTH_FORMS(BothForms);

using DepthWords = std::vector<std::pair<std::int32_t, std::string>>;

// Each line's words with the depth of its prefix, lines taken at CR.
std::vector<std::pair<std::int32_t, std::vector<std::string>>> QuotedLines(std::string_view text) {
    std::vector<std::pair<std::int32_t, std::vector<std::string>>> lines;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t cr = std::min(text.find('\r', at), text.size());
        const std::string_view line = text.substr(at, cr - at);
        const QuotePrefix prefix = ReadQuotePrefix(line, ">");
        std::vector<std::string> words;
        std::string word;
        for (const char c : std::string(line.substr(prefix.Length)) + " ") {
            if (c != ' ' && c != '\t' && c != '\n') word += c;
            else if (!word.empty()) words.push_back(std::exchange(word, {}));
        }
        lines.emplace_back(prefix.Depth, std::move(words));
        at = cr + 1;
    }
    return lines;
}

DepthWords Words(std::string_view text) {
    DepthWords pairs;
    for (const auto& [depth, words] : QuotedLines(text))
        for (const std::string& word : words) pairs.emplace_back(depth, word);
    return pairs;
}

// Mails of nested levels in every prefix style, blank lines, list markers
// and signatures; words never hold the quote character.
class MailGenerator {
public:
    explicit MailGenerator(unsigned seed) : rng_(seed) {}
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Coin() { return Below(2) == 0; }

    std::string Mail() {
        static const char* const prefixes[] = {"", "> ", ">", "> > ", ">>", ">> > ", " >", ">>>"};
        static const char* const words[] = {"a", "word", "- ", "1.", "--", "longerword", "x*", "b)", "Ann,"};
        std::string mail;
        for (int lines = 1 + Below(12); lines > 0; --lines) {
            mail += prefixes[Below(std::size(prefixes))];
            for (int n = Below(4) == 0 ? 0 : 1 + Below(8); n > 0; --n) {
                mail += words[Below(std::size(words))];
                mail += Coin() ? " " : "  ";
            }
            if (lines > 1) mail += Coin() ? "\r\n" : "\r";
        }
        return mail;
    }

    // One level's paragraphs of about bytes in all, with no list item or
    // signature among them: a single segment.
    std::string Level(std::string_view prefix, std::size_t bytes) {
        static const char* const words[] = {"a", "word", "longerword", "x*", "Ann,", "end-", "\tTab"};
        std::string level;
        while (level.size() < bytes) {
            level += prefix;
            for (int n = Below(5) == 0 ? 0 : 1 + Below(12); n > 0; --n) {
                level += words[Below(std::size(words))];
                level += Coin() ? " " : "  ";
            }
            level += Below(4) == 0 ? "\r" : "\r\n";
        }
        return level;
    }

    // Several mails one after the other, so that levels and lists come and go.
    std::string Mails() {
        std::string mails = Mail();
        for (int more = Below(4); more > 0; --more) mails += (Coin() ? "\r\n" : "\r") + Mail();
        return mails;
    }

    Options MailOptions() {
        static const ReturnMode modes[] = {ReturnMode::CrKeepAll, ReturnMode::CrDeleteAll, ReturnMode::TwoCrTwoCr,
                                           ReturnMode::CrZone};
        Options o = Options().Pad().Quotes();
        o.Mode = modes[Below(4)];
        o.Zone = std::to_string(1 + Below(40));
        o.nSp1Sp = Coin();
        o.TrimSpace = Coin();
        o.TrimChar = Coin();
        o.KeepLists = Coin();
        o.ReWrap = Coin();
        return o;
    }

private:
    std::mt19937 rng_;
};

template <typename Check>
void ForManyMails(unsigned seed, Check check) {
    MailGenerator g(seed);
    for (int i = 0; i < 3000; ++i) {
        const std::string mail = g.Mail();
        const Options options = g.MailOptions();
        const Converted literal = Convert(PassForm::Literal, mail, options);
        SCOPED_TRACE(::testing::PrintToString(mail) + " " + ::testing::PrintToString(options));
        ASSERT_TRUE(literal.Result.Ok());
        ExpectSameRun(Convert(PassForm::Fast, mail, options), literal);
        check(mail, literal.Output);
        if (::testing::Test::HasFailure()) return;
    }
}

// Cut anywhere, the input gives what it gives whole: with tags (also those
// that need a pass each, which go over each segment whole as well), names,
// tidied ends, a lead character of two bytes.
TEST(MailProperties, PiecesGiveWhatTheWholeMailGives) {
    MailGenerator g(5);
    int streamed = 0;
    for (int i = 0; i < 3000 && !::testing::Test::HasFailure(); ++i) {
        const std::string mail = g.Mails();
        Options options = g.MailOptions();
        options.UseTags = g.Coin();
        options.Tags = g.Coin() ? Headers : Checked({"a", "Ann,\r\n", "1."});
        options.TagWords = g.Coin();
        options.TidyEnds = g.Coin();
        if (g.Below(8) == 0) options.LeadChar = ">>";
        if (g.Below(8) == 0) options.KeepQuotes = false;
        SCOPED_TRACE(::testing::PrintToString(mail) + " " + ::testing::PrintToString(options));
        const Converted literal = Convert(PassForm::Literal, mail, options);
        RandomCut pieces(mail, static_cast<unsigned>(i), g.Coin() ? 4 : 300);
        const std::optional<Converted> run = ConvertInPieces(mail, pieces, options);
        if (!run) continue;
        ++streamed;
        ASSERT_TRUE(literal.Result.Ok()) << "a run that streams cannot fail";
        ExpectSameRun(*run, literal);
    }
    EXPECT_GT(streamed, 2500);
}

// Input longer than a step of the run in pieces, in pieces longer than one
// and in one piece: the first pass's counts let it stream.
TEST(MailProperties, LongMailsStreamStepByStep) {
    MailGenerator g(6);
    std::string mail;
    while (mail.size() < 700000) mail += g.Mails() + "\r\n";
    for (const bool tidy : {false, true}) {
        Options options = Fresh.Quotes().Lists().WithTags(Headers);
        options.TidyEnds = tidy;
        const ConversionOptions read = ReadOptions(options);
        InputTally tally(read, false, TalliedText::AsItStands);
        tally.Add(mail);
        const Converted whole = Convert(PassForm::Fast, mail, options);
        for (const std::size_t piece : {std::size_t{100000}, mail.size()}) {
            SCOPED_TRACE("pieces of " + std::to_string(piece) + (tidy ? ", tidy" : ""));
            Cut pieces(mail, piece);
            const std::optional<Converted> run = ConvertInPieces(mail, pieces, options, &tally);
            ASSERT_TRUE(run.has_value());
            ExpectSameRun(*run, whole);
        }
    }
}

// A segment far longer than a step, quoted or not, between two short
// ones, cut at random: it gives what it gives whole. One longer than the
// buffers a run in pieces keeps goes through every pass that lets go of them.
TEST(MailProperties, ALongSegmentInPiecesGivesWhatItGivesWhole) {
    struct Level {
        std::string_view prefix;
        std::size_t bytes;
        int firstVariant;
    };
    MailGenerator g(7);
    for (const Level level : {Level{"", 1200000, 0}, Level{"> ", 1200000, 0}, Level{"> ", 24 << 20, 3}}) {
        const std::string mail = "> intro\r\n" + g.Level(level.prefix, level.bytes) + "- item\r\n>> outro";
        for (int variant = level.firstVariant; variant < 4; ++variant) {
            Options options = Fresh.Quotes().Lists();
            options.ReWrap = variant == 1 || variant == 3;
            options.Zone = "30";
            if (variant >= 2) options = options.WithTags(Headers);
            options.TidyEnds = variant == 3;
            SCOPED_TRACE("prefix \"" + std::string(level.prefix) + "\", variant " + std::to_string(variant));
            const ConversionOptions read = ReadOptions(options);
            InputTally tally(read, false, TalliedText::AsItStands);
            tally.Add(mail);
            const Converted whole = Convert(PassForm::Fast, mail, options);
            RandomCut pieces(mail, static_cast<unsigned>(variant), 200000);
            const std::optional<Converted> run = ConvertInPieces(mail, pieces, options, &tally);
            ASSERT_TRUE(run.has_value());
            ExpectSameRun(*run, whole);
        }
    }
}

// A segment longer than the run in pieces holds before its passes go
// ahead, in every place a mail may have it: the whole text (a quote
// character it lacks), a signature, a level of letters, the mail's last
// lines ending blank; through every pass that goes ahead with it (hyphens
// joined, with no dictionary), in
// every return mode, cut at random.
TEST(MailProperties, EveryPassOverALongSegmentGoesAheadAsWhole) {
    struct Shape {
        const char* name;
        std::string mail;
        Options options;
    };
    MailGenerator g(8);
    std::string letters = g.Level("\u00BB ", 1300000);
    for (std::size_t at = letters.find("x*"); at != std::string::npos; at = letters.find("x*", at))
        letters.replace(at, 2, "caf\u00E9");
    const std::vector<Shape> shapes = {
        {"one segment", g.Level("", 1300000), Fresh.Quotes().TrimLead("|")},
        {"signature", "> intro\r\n-- \r\n" + g.Level("", 1300000) + ">> outro", Fresh.Quotes().Lists()},
        {"letters", "one\r\n" + letters + "\u00BB\u00BB two", Fresh.Letters().TrimLead("\u00BB").Quotes().Lists()},
        {"blank end", "- item\r\n" + g.Level("> ", 1300000) + "> \r\n>\r\n\n\n", Fresh.Quotes().Lists()},
    };
    static const ReturnMode modes[] = {ReturnMode::CrKeepAll, ReturnMode::CrDeleteAll, ReturnMode::TwoCrTwoCr,
                                       ReturnMode::CrZone};
    for (int round = 0; round < 16 && !::testing::Test::HasFailure(); ++round) {
        const Shape& shape = shapes[static_cast<std::size_t>(round) % shapes.size()];
        Options options = shape.options;
        options.Mode = modes[g.Below(4)];
        options.Zone = std::to_string(1 + g.Below(40));
        options.ReWrap = g.Coin();
        options.TidyEnds = g.Coin();
        options.UseTags = g.Coin();
        options.Tags = g.Coin() ? Headers : Checked({"a", "Ann,\r\n", "1."});
        options.TagWords = g.Coin();
        // Keeping all letters, hyphens are joined only in the segments that hold some.
        options.JoinHyphens = !options.KeepLetters && g.Coin();
        SCOPED_TRACE(std::string(shape.name) + " " + ::testing::PrintToString(options));
        const ConversionOptions read = ReadOptions(options);
        InputTally tally(read, false, TalliedText::AsItStands);
        tally.Add(shape.mail);
        const Converted whole = Convert(PassForm::Fast, shape.mail, options);
        RandomCut pieces(shape.mail, static_cast<unsigned>(round), g.Coin() ? 3000 : 200000);
        const std::optional<Converted> run = ConvertInPieces(shape.mail, pieces, options, &tally);
        ASSERT_TRUE(run.has_value());
        ExpectSameRun(*run, whole);
    }
}

// The segments as each line's prefix (ReadQuotePrefix) and words (after
// the blanks that follow it) make them, against SplitMail, which reads
// both at once: quotes, blanks, tabs and line feeds in any order before
// list markers, signatures and blank lines, with the quote of one byte,
// of none (lists alone) and of two.
TEST(MailProperties, SegmentsFollowEachLinesPrefixAndWords) {
    const char* const pieces[] = {">", " ", "\t", "\n", "- x", "-- ", "--", "1. y", "a", "\xBB", "\xC2\xBB"};
    std::mt19937 random(5);
    for (const Options& controls : {Options().Quotes().Lists(), Options().Lists(), Options().Quotes(),
                                    Options().Letters().TrimLead("\u00BB").Quotes().Lists()}) {
        const ConversionOptions options = ReadOptions(controls);
        const std::string quote = QuoteBytes(options);
        for (int round = 0; round < 500; ++round) {
            std::vector<std::string> lines(1 + random() % 8);
            for (std::string& line : lines)
                for (std::size_t n = random() % 6; n > 0; --n) line += pieces[random() % std::size(pieces)];
            std::string text;
            for (const std::string& line : lines) text += line + "\r";
            text.pop_back();
            SCOPED_TRACE(::testing::PrintToString(text));
            std::string buffer = text;
            const MailParts mail = SplitMail(buffer, options);
            // Each line's segment start, depth and blankness, the last line
            // of nothing but line feeds going with the line before it.
            std::vector<MailSegment> expected;
            bool signature = false;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const QuotePrefix prefix = ReadQuotePrefix(lines[i], quote, options.KeepLetters);
                const std::string body = lines[i].substr(prefix.Length);
                if (i + 1 == lines.size() && i > 0 && body.find_first_not_of('\n') == std::string::npos) break;
                const std::string words = body.substr(std::min(body.size(), body.find_first_not_of(" \t\n")));
                bool starts = expected.empty() || prefix.Depth != expected.back().Depth;
                if (starts) signature = false;
                if (options.KeepLists && !signature) {
                    signature = words == "--" || words == "-- ";
                    starts = starts || signature || IsListItem(words, options.KeepLetters);
                }
                if (starts) expected.push_back({prefix.Depth, signature});
                expected.back().EndsBlank = words.empty();
                expected.back().HasText = expected.back().HasText || !words.empty();
            }
            ASSERT_EQ(mail.Segments.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(mail.Segments[i].Depth, expected[i].Depth) << i;
                EXPECT_EQ(mail.Segments[i].Signature, expected[i].Signature) << i;
                EXPECT_EQ(mail.Segments[i].EndsBlank, expected[i].EndsBlank) << i;
                EXPECT_EQ(mail.Segments[i].HasText, expected[i].HasText) << i;
            }
        }
    }
}

TEST(MailProperties, EveryWordKeepsItsDepthAndPlace) {
    ForManyMails(1, [](const std::string& mail, const std::string& output) { EXPECT_EQ(Words(output), Words(mail)); });
}

// The paragraphs of each level, as the input's blank lines and changes of
// depth delimit them.
std::vector<std::pair<std::int32_t, std::vector<std::string>>> Paragraphs(std::string_view mail) {
    std::vector<std::pair<std::int32_t, std::vector<std::string>>> paragraphs;
    bool open = false;
    for (auto& [depth, words] : QuotedLines(mail)) {
        if (words.empty()) {
            open = false;
            continue;
        }
        if (!open || paragraphs.back().first != depth) paragraphs.emplace_back(depth, std::vector<std::string>());
        auto& paragraph = paragraphs.back().second;
        paragraph.insert(paragraph.end(), words.begin(), words.end());
        open = true;
    }
    return paragraphs;
}

TEST(MailProperties, EachParagraphOfALevelBecomesOneLine) {
    MailGenerator g(2);
    for (int i = 0; i < 3000; ++i) {
        const std::string mail = g.Mail();
        const Options options = Options().Paragraphs().Pad().TrimSpaces().Quotes();
        SCOPED_TRACE(::testing::PrintToString(mail));
        const Converted run = Convert(PassForm::Fast, mail, options);
        auto lines = QuotedLines(run.Output);
        std::erase_if(lines, [](const auto& line) { return line.second.empty(); });
        ASSERT_EQ(lines, Paragraphs(mail));
    }
}

// A line of blanks alone cannot be broken either: the passes never drop one.
TEST(MailProperties, RewrappedLinesFitTheZoneUnlessTheyHoldOneWord) {
    MailGenerator g(4);
    for (int i = 0; i < 3000; ++i) {
        const std::string mail = g.Mail();
        Options options = g.MailOptions();
        options.ReWrap = true;
        options.KeepLists = false;  // the signature is never re-wrapped
        SCOPED_TRACE(::testing::PrintToString(mail) + " zone " + options.Zone);
        const std::string output = Convert(PassForm::Fast, mail, options).Output;
        const std::size_t zone = std::stoul(options.Zone);
        const auto lines = QuotedLines(output);
        std::size_t at = 0;
        for (const auto& [depth, words] : lines) {
            const std::size_t end = std::min(output.find("\r\n", at), output.size());
            if (end - at > zone) {
                ASSERT_LE(words.size(), 1u) << output.substr(at, end - at);
            }
            at = end + 2;
        }
    }
}

}  // namespace
}  // namespace linfuse::test
