// The fast form against the literal one where their machinery differs: the
// line pass's 64-character blocks (every kernel the processor has) over long inputs
// and at the counters' limits, the one-scan tag pass against one pass per
// tag with tags that overlap, contain one another, hold line ends or other
// bytes, repeat, are empty or unchecked, and the run on an adopted buffer.
#include "EngineTestSupport.h"

#include "BuiltInTags.h"
#include "ConversionOptions.h"
#include "Failure.h"
#include "FastLinePass.h"
#include "FusedTagPass.h"
#include "LetterRewrap.h"
#include "LinePass.h"
#include "ResultWriter.h"
#include "RewrapPass.h"
#include "RewrapScanner.h"
#include "TagPass.h"
#include "TagScan.h"

#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace linfuse::test {
namespace {

constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

class Random {
public:
    explicit Random(unsigned seed) : rng_(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool OneIn(int n) { return Below(n) == 0; }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
    }

    // Mail-like text of many blocks: quoted lines, headers, blank and
    // quoted-blank lines, runs of blanks, tabs now and then, stray control
    // bytes, bytes above "~", every kind of line end. letters: with words
    // of every script, marks, joiners, wide characters and bytes that are
    // not UTF-8 among them (a first byte without the rest, a rest without
    // its first byte). One piece in tabsOneIn is a run of tabs.
    std::string MailText(int pieces, bool letters = false, int tabsOneIn = 60) {
        static const std::vector<std::string> letterTokens = {"Caf\u00E9 ",
                                                              "J\u00FCrgen",
                                                              "\u201Cquoted\u201D",
                                                              " \u2013 ",
                                                              "\u20AC",
                                                              "\u041F\u0440\u0438\u0432\u0435\u0442 ",
                                                              "\u65E5\u672C\u8A9E",
                                                              "\u4E2D\u6587 ",
                                                              "e\u0301",
                                                              " \u0301",
                                                              "\U0001F469\u200D\U0001F4BB",
                                                              "\u00A0",
                                                              "\u3000",
                                                              "\u0085",
                                                              "\u00BB ",
                                                              "\r\n\u00BB ",
                                                              "\u00C0\u00A0: ",
                                                              "\uFF21",
                                                              "\xE9",
                                                              "\xE2\x82",
                                                              "\xD0",
                                                              "\x9D",
                                                              "\U0001F1E9\U0001F1EA",
                                                              "\r\n\u200B\r\n",
                                                              "\r\n\u0301\u00AD"};
        // clang-format off
        static const std::vector<std::string> tokens = {
            "word",
            "words ",
            "a",
            "Bob",
            "From:",
            "To: x",
            "Sent: Monday",
            "Subject: re",
            "Cc:",
            "Bcc:",
            "----- Original Message -----",
            "-----Original",
            " ",
            " ",
            "  ",
            "   ",
            "\r\n",
            "\r\n",
            "\r\n",
            "\r\n\r\n",
            "\r\n>\r\n",
            "\r\n> ",
            "\r\n> > ",
            "\r\n>> ",
            "\r",
            "\n",
            "\n\n",
            ">",
            "> ",
            "\xE9t\xE9",
            "\xC3\xA9",
            "\x01",
            "\x7F",
            "\xA0",
            "x",
            "abcdefghijklmnopqrstuvwxyz",
            "0123456789 ",
            ".",
            ",",
            "                                                                      "};
        // clang-format on
        std::string text;
        for (int n = pieces; n > 0; --n)
            text += letters && OneIn(4) ? Pick(letterTokens)
                    : OneIn(tabsOneIn)  ? std::string(1 + Below(3), '\t')
                                        : Pick(tokens);
        return text;
    }

    // KeepLetters, now and then with a lead character and tags beyond ASCII.
    void AddLetters(ControlValues& o) {
        static const std::vector<std::string> leads = {"\u00BB", "\u00E9", "\u3000"};
        static const std::vector<std::string> tags = {"\u00C0\u00A0:", "Caf\u00E9", "\u65E5",     "\u0301",
                                                      "\U0001F4BB",    "\u00E9",    "\U0001F1EA", "\u00A0"};
        o.KeepLetters = true;
        if (OneIn(3)) o.LeadChar = Pick(leads);
        if (OneIn(2)) o.Tags.push_back({Pick(tags), true});
    }

    // withFailures: a tab modulus below 1 may turn up.
    Options Controls(bool withFailures) {
        static const std::vector<std::string> leads = {">", ">", "", ">>", "a", "x", "-"};
        static const std::vector<ReturnMode> modes = {ReturnMode::None,        ReturnMode::CrKeepAll,
                                                      ReturnMode::CrDeleteAll, ReturnMode::TwoCrTwoCr,
                                                      ReturnMode::TwoCrTwoCr,  ReturnMode::CrZone};
        static const std::vector<std::string> zones = {"1", "10", "20", "56", "72", "-5", "0"};
        Options o;
        o.TrimSpace = !OneIn(3);
        o.TrimTab = !OneIn(3);
        o.TrimChar = !OneIn(3);
        o.LeadChar = Pick(leads);
        o.Mode = Pick(modes);
        o.Zone = Pick(zones);
        o.CrSpPad = !OneIn(3);
        o.nSp1Sp = !OneIn(3);
        o.TabToSpaces = OneIn(2);
        o.TabSpaces = withFailures && OneIn(10) ? "0" : OneIn(4) ? "3" : "8";
        o.UseTags = !OneIn(4);
        o.Tags = OneIn(2) ? BuiltInTagList() : std::vector<TagItem>{{"From:", true}, {"a", OneIn(2)}, {"", true}};
        o.ReWrap = OneIn(3);
        o.Zone = o.ReWrap && !withFailures ? "40" : o.Zone;
        o.TagWords = OneIn(3);
        o.TidyEnds = OneIn(3);
        return o;
    }

private:
    std::mt19937 rng_;
};

// Everything a pass leaves behind, or how it failed.
struct PassEnd {
    std::string Output;
    RunState Run;
    std::vector<double> Progress;
    std::optional<int> FailureNumber;

    void ExpectSame(const PassEnd& literal) const {
        EXPECT_EQ(Output, literal.Output);
        EXPECT_EQ(FailureNumber, literal.FailureNumber);
        EXPECT_EQ(Run.LinesIn, literal.Run.LinesIn);
        EXPECT_EQ(Run.LinesOut, literal.Run.LinesOut);
        EXPECT_EQ(Run.SizeEstimate, literal.Run.SizeEstimate);
        EXPECT_EQ(Progress, literal.Progress);
        if (FailureNumber) return;  // a failed pass leaves its state wherever it stopped
        EXPECT_EQ(Run.DroppedLetters, literal.Run.DroppedLetters);
        EXPECT_EQ(Run.Line.InputColumn, literal.Run.Line.InputColumn);
        EXPECT_EQ(Run.Line.OutputColumn, literal.Run.Line.OutputColumn);
        EXPECT_EQ(Run.Line.LineStart, literal.Run.Line.LineStart);
        EXPECT_EQ(Run.Line.EmptyLine, literal.Run.Line.EmptyLine);
        EXPECT_EQ(Run.Line.SpaceFlag, literal.Run.Line.SpaceFlag);
    }
};

// One pass from a given state, its failure caught as the run would catch it.
template <typename Pass>
PassEnd RunFrom(const RunState& start, Pass pass) {
    PassEnd end;
    end.Run = start;
    CString result;
    ProgressLog progress;
    try {
        pass(result, end.Run, progress);
    } catch (const Failure& failure) {
        end.FailureNumber = failure.Number();
    }
    if (!end.FailureNumber) end.Output = std::string(result.Bytes());
    end.Progress = progress.Values;
    return end;
}

// The literal rewrap pass on text, from start.
PassEnd LiteralRewrap(const RunState& start, const std::string& text, std::int32_t zone) {
    return RunFrom(start, [&](CString& result, RunState& run, ProgressLog&) {
        CString source;
        result.SetBytes(text);
        RewrapPass(source, result, zone, false, run, PassForm::Literal);
    });
}

void ExpectKernelsMatchLiteral(const std::string& input, const ConversionOptions& options, const RunState& start) {
    CString source;
    source.SetBytes(input);
    const PassEnd literal = RunFrom(start, [&](CString& result, RunState& run, ProgressLog& progress) {
        LinePass(source, result, options, run, &progress, PassForm::Literal);
    });
    for (const LineKernel kernel : LineKernels) {
        if (!LineKernelSupported(kernel)) continue;
        SCOPED_TRACE(std::string(LineKernelName(kernel)) + " kernel");
        RunFrom(start, [&](CString& result, RunState& run, ProgressLog& progress) {
            FastLinePass(input, result, options, run, &progress, kernel);
        }).ExpectSame(literal);
    }
}

TEST(FastLinePass, BlocksMatchTheCharacterRulesOverLongInputs) {
    for (const bool letters : {false, true}) {
        Random random(5150);
        for (int i = 0; i < 1500 && !::testing::Test::HasFailure(); ++i) {
            const std::string input = random.MailText(20 + random.Below(900), letters);
            Options controls = random.Controls(true);
            if (letters) random.AddLetters(controls);
            const ConversionOptions options = ReadOptions(controls);
            SCOPED_TRACE(std::string(letters ? "letters " : "") + "case " + std::to_string(i) + ": " +
                         ::testing::PrintToString(input));
            ExpectKernelsMatchLiteral(input, options, RunState{});
        }
    }
}

// Output far beyond the input's size: the blocks run out of the room the
// pass asked for at the start, again and again, and must stop in time to
// ask for more.
TEST(FastLinePass, OutputTwiceTheInputMatchesTheCharacterRules) {
    struct Case {
        ReturnMode Mode;
        const char* Piece;  // repeated; its CRs become CR LF, or paragraph breaks
    };
    // clang-format off
    const Case cases[] = {
        {ReturnMode::CrKeepAll, "\r"},
        {ReturnMode::CrKeepAll, "a\r\r"},
        {ReturnMode::TwoCrTwoCr, "x\r\r"},
        {ReturnMode::CrZone, "ab\r"},
    };
    // clang-format on
    for (const bool letters : {false, true}) {
        for (const Case& c : cases) {
            std::string input;
            while (input.size() < 40000) input += c.Piece;
            Options controls;
            controls.Mode = c.Mode;
            controls.KeepLetters = letters;
            SCOPED_TRACE(std::string(letters ? "letters, " : "") + ::testing::PrintToString(c.Piece));
            ExpectKernelsMatchLiteral(input, ReadOptions(controls), RunState{});
        }
    }
}

// Counters just short of 32 bits: the blocks must hand over to the
// character rules in time for an overflow to fail where the rules fail.
TEST(FastLinePass, CountersNearTheirLimitsFailAtTheSameCharacter) {
    struct Start {
        const char* Name;
        std::int32_t RunState::*Count;
        std::int32_t LineState::*Column;
    };
    // clang-format off
    const Start starts[] = {
        {"input line count", &RunState::LinesIn, nullptr},
        {"output line count", &RunState::LinesOut, nullptr},
        {"input column", nullptr, &LineState::InputColumn},
        {"output column", nullptr, &LineState::OutputColumn},
    };
    // clang-format on
    for (const bool letters : {false, true}) {
        Random random(77);
        for (const Start& s : starts) {
            for (int i = 0; i < 200 && !::testing::Test::HasFailure(); ++i) {
                const std::string input = random.MailText(40 + random.Below(200), letters);
                Options controls = random.Controls(false);
                if (letters) random.AddLetters(controls);
                const ConversionOptions options = ReadOptions(controls);
                RunState start;
                const std::int32_t value = Int32Max - random.Below(400);
                if (s.Count) start.*(s.Count) = value;
                else start.Line.*(s.Column) = value;
                start.Line.LineStart = start.Line.EmptyLine = s.Column == nullptr;
                SCOPED_TRACE(std::string(letters ? "letters, " : "") + s.Name + " " + std::to_string(value) +
                             ", case " + std::to_string(i) + ": " + ::testing::PrintToString(input));
                ExpectKernelsMatchLiteral(input, options, start);
            }
        }
    }
}

// Text that is mostly tabs keeps to the block rules for tab stops up to 16:
// each tab's columns depend on the column it stands at, in and out, and
// with TabToSpaces so does what it writes. Stops beyond 16 step; starts
// near the counters' limits check the margin a tab block keeps.
TEST(FastLinePass, TabsMatchTheCharacterRules) {
    const std::vector<std::string> stops = {"1", "2", "3", "5", "8", "16", "17", "-1"};
    for (const bool letters : {false, true}) {
        Random random(4242);
        for (int i = 0; i < 1200 && !::testing::Test::HasFailure(); ++i) {
            const std::string input = random.MailText(20 + random.Below(600), letters, 3);
            Options controls = random.Controls(false);
            controls.TabSpaces = random.Pick(stops);
            if (letters) random.AddLetters(controls);
            const ConversionOptions options = ReadOptions(controls);
            RunState start;
            if (random.OneIn(4)) {
                const std::int32_t value = Int32Max - random.Below(3000);
                if (random.OneIn(2)) start.Line.InputColumn = value;
                else start.Line.OutputColumn = value;
                start.Line.LineStart = start.Line.EmptyLine = false;
            }
            SCOPED_TRACE(std::string(letters ? "letters " : "") + "tab stop " + controls.TabSpaces + ", case " +
                         std::to_string(i) + ": " + ::testing::PrintToString(input));
            ExpectKernelsMatchLiteral(input, options, start);
        }
    }
}

// A line of characters that take no column leaves the output column at 0,
// so the blank line after it makes no paragraph break: the blocks must not
// take "something was output" for "the column is not 0".
TEST(FastLinePass, LineOfZeroWidthCharactersStartsNoParagraph) {
    std::string input, output;
    for (int i = 0; i < 20; ++i) {
        input += "a\r\n\r\n\u200B\r\n\r\n";
        output += "a\r\n\r\n\u200B";
    }
    ControlValues controls = Options().Paragraphs().Letters();
    const ConversionOptions options = ReadOptions(controls);
    ExpectKernelsMatchLiteral(input, options, RunState{});
    EXPECT_EQ(Convert(PassForm::Fast, input, controls).Output, output);
}

// Every byte value in long text, cut at every offset: every kernel's vector
// counts of the dropped letters (from 0x80 up, less the five control
// characters) agree with the character rules'.
TEST(FastLinePass, KernelsCountTheDroppedLetters) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b == '\t' ? ' ' : b);
    // Longer than the widest kernel's count before its lanes are summed.
    std::string input;
    for (int i = 0; i < 40; ++i) input += all;
    const ConversionOptions options = ReadOptions(Options());
    for (std::size_t cut = 0; cut < 300 && !::testing::Test::HasFailure(); ++cut) {
        SCOPED_TRACE("from offset " + std::to_string(cut));
        ExpectKernelsMatchLiteral(input.substr(cut), options, RunState{});
    }
    for (const LineKernel kernel : LineKernels) {
        if (!LineKernelSupported(kernel)) continue;
        RunState run;
        CString result;
        FastLinePass(input, result, options, run, nullptr, kernel);
        EXPECT_EQ(run.DroppedLetters, 40 * (128 - 5)) << LineKernelName(kernel);
    }
}

TEST(FastLinePass, KernelsCountALetterAtEachPositionOfManyBlocks) {
    // More blocks than a byte counts, a letter at every position of each,
    // and room for more than that many blocks' most output.
    const std::string input(64 * 6000 + 17, '\xE9');
    const ConversionOptions options = ReadOptions(Options());
    for (const LineKernel kernel : LineKernels) {
        if (!LineKernelSupported(kernel)) continue;
        RunState run;
        CString result;
        FastLinePass(input, result, options, run, nullptr, kernel);
        EXPECT_EQ(run.DroppedLetters, static_cast<std::int64_t>(input.size())) << LineKernelName(kernel);
    }
}

// A text followed by bytes the pass may read (readAhead): every kernel
// gives what it gives on the text alone, also where the text ends inside a
// block or a character, where the bytes after it would continue one, and
// where they would be line ends, blanks, tabs and words. A text shorter than
// a block, or a block's rest, is then one block of fewer characters.
TEST(FastLinePass, BytesReadAheadAreNeverTaken) {
    const char* const pieces[] = {"word ", "\r\n", "\t", "  ", "\xC3\xA9", "\xE2\x80\x94", "\r\n\r\n", "> x"};
    std::mt19937 random(7);
    std::string mixed;
    while (mixed.size() < 400) mixed += pieces[random() % std::size(pieces)];
    std::vector<std::string> texts{mixed};
    // A character of three bytes at every place around a block's end.
    for (int k = 55; k < 70; ++k) texts.push_back(std::string(k, 'a') + "\xE2\x80\x94");
    // Continuation bytes, which a cut character would take, and bytes that
    // would be text.
    const std::string afters[] = {std::string(64, '\x80'), std::string(16, '\r') + std::string(16, ' ') +
                                                               std::string(16, '\t') + std::string(16, 'w')};
    for (const Options& controls : {Options().Paragraphs().Pad().Collapse().TrimSpaces(), Options().Letters().Pad(),
                                    Options().InZone("20").Tabs("4").TabsToSpaces(),
                                    Options().Delete().Pad().TrimLead(">"), Options().NoMode().Collapse()}) {
        const ConversionOptions options = ReadOptions(controls);
        for (const LineKernel kernel : LineKernels) {
            if (!LineKernelSupported(kernel)) continue;
            for (const std::string& after : afters)
                for (const std::string& text : texts)
                    for (std::size_t size = 0; size <= text.size(); ++size) {
                        SCOPED_TRACE(std::string(LineKernelName(kernel)) + ", " + std::to_string(size) + " bytes");
                        const std::string padded = text.substr(0, size) + after;
                        const std::string_view cut = std::string_view(padded).substr(0, size);
                        RunState alone, ahead;
                        CString aloneOut, aheadOut;
                        FastLinePass(cut, aloneOut, options, alone, nullptr, kernel);
                        FastLinePass(cut, aheadOut, options, ahead, nullptr, kernel, 0, true);
                        ASSERT_EQ(aheadOut.Bytes(), aloneOut.Bytes());
                        EXPECT_EQ(ahead.LinesIn, alone.LinesIn);
                        EXPECT_EQ(ahead.LinesOut, alone.LinesOut);
                        EXPECT_EQ(ahead.DroppedLetters, alone.DroppedLetters);
                        EXPECT_EQ(ahead.Line.OutputColumn, alone.Line.OutputColumn);
                        EXPECT_EQ(ahead.Line.InputColumn, alone.Line.InputColumn);
                        EXPECT_EQ(ahead.Line.LineStart, alone.Line.LineStart);
                        EXPECT_EQ(ahead.Line.SpaceFlag, alone.Line.SpaceFlag);
                    }
        }
    }
}

// A kernel asked for runs if the processor has it, else the widest
// narrower one it has; the environment's request is the one honoured.
TEST(LineKernels, RequestFallsBackToTheWidestNarrowerKernel) {
    for (const LineKernel requested : LineKernels) {
        const LineKernel chosen = ChooseLineKernel(requested);
        SCOPED_TRACE(std::string(LineKernelName(requested)) + " gave " + std::string(LineKernelName(chosen)));
        EXPECT_TRUE(LineKernelSupported(chosen));
        EXPECT_LE(chosen, requested);
        for (const LineKernel kernel : LineKernels)
            if (kernel > chosen && kernel <= requested) {
                EXPECT_FALSE(LineKernelSupported(kernel));
            }
    }
    const LineKernel widest = ChooseLineKernel(LineKernel::Widest);
    for (const LineKernel kernel : LineKernels)
        if (LineKernelSupported(kernel)) {
            EXPECT_LE(kernel, widest);
        }
    EXPECT_EQ(ChosenLineKernel(), ChooseLineKernel(RequestedLineKernel()));
    // Under a request for a kernel this processor lacks the test is skipped.
    const char* name = std::getenv("LINFUSE_KERNEL");
    for (const LineKernel kernel : LineKernels) {
        if (name && LineKernelName(kernel) == name) {
            EXPECT_EQ(ChosenLineKernel(), kernel);
        }
    }
}

// Tags of every awkward kind; many sets of them need a pass per tag.
std::vector<TagItem> AwkwardTags(Random& random) {
    // clang-format off
    static const std::vector<std::string> texts = {
        "From:", "To:", "Cc:", "Bcc:", "Sent:", "Subject:", "----- Original", "-----Original", "a", "aa", "ab",
        "ba", "aba", "b", " ", "a b", "x", "rom", "From: x", "m:", "--", "-", "\r\n", "\r", "\n", "a\r\nb",
        "\xC3\xA9", "\xE2\x82\xAC", "\x01", "", "Subject: re"};
    // clang-format on
    std::vector<TagItem> tags;
    for (int n = 1 + random.Below(6); n > 0; --n) tags.push_back({random.Pick(texts), !random.OneIn(5)});
    return tags;
}

// Text as a line pass leaves it, with what the tags above can match.
std::string TagText(Random& random) {
    // clang-format off
    static const std::vector<std::string> tokens = {
        "From:", "From: x", "To:", "Cc:", "Bcc:", "Sent:", "Subject: re", "----- Original", "-----Original",
        "-----", " Original", "rom", "m:", "a", "aa", "aaa", "ab", "ba", "b", "x", " ", "  ", "\r\n", "\r\n",
        "\r\n\r\n", "\r", "\n", "\xE9", "\x80", "--", "word ", "\t"};
    // clang-format on
    std::string text;
    for (int n = random.Below(400); n > 0; --n) text += random.Pick(tokens);
    return text;
}

// With KeepLetters: tags of several bytes, and tags whose line ends the
// rules must place with care (marks, joiners, regional indicators, a match
// after a character of several bytes), in UTF-8 text as the line pass
// leaves it.
std::vector<TagItem> LetterTags(Random& random) {
    static const std::vector<std::string> texts = {
        "From:",      "\u00C0\u00A0:", "Caf\u00E9", "\u00E9",       "e\u0301", "\u0301", "\u0301x", "\U0001F4BB",
        "\U0001F469", "\U0001F1EA",    "\u200D",    "\u65E5\u672C", "a",       "aa",     "\r\n",    "\xE9",
        "b\u00E9",    "\u00E9\u00E9",  ""};
    std::vector<TagItem> tags;
    for (int n = 1 + random.Below(6); n > 0; --n) tags.push_back({random.Pick(texts), !random.OneIn(5)});
    return tags;
}

std::string LetterTagText(Random& random) {
    static const std::vector<std::string> tokens = {"From:",
                                                    "\u00C0\u00A0: x",
                                                    "Caf\u00E9",
                                                    "Cafe\u0301",
                                                    "\u00E9",
                                                    "e",
                                                    "\u0301",
                                                    "x",
                                                    "\U0001F469\u200D\U0001F4BB",
                                                    "\U0001F1E9\U0001F1EA",
                                                    "\U0001F1EA",
                                                    "\u200D",
                                                    "\u65E5\u672C\u8A9E",
                                                    " ",
                                                    "\r\n",
                                                    "\r\n\r\n",
                                                    "a",
                                                    "aa",
                                                    "b\u00E9",
                                                    "\u00A0",
                                                    "\U0001F469"};
    std::string text;
    for (int n = random.Below(400); n > 0; --n) text += random.Pick(tokens);
    return text;
}

PassEnd TagPassFrom(const std::string& text, const std::vector<TagItem>& tags, const RunState& start, PassForm form,
                    bool letters = false, bool names = false) {
    ConversionOptions options;
    options.UseTags = true;
    options.Tags = tags;
    options.KeepLetters = letters;
    options.TagWords = names;
    CString source;
    return RunFrom(start, [&](CString& result, RunState& run, ProgressLog&) {
        result.SetBytes(text);
        TagPass(source, result, options, run, form);
    });
}

// With names (TagWords) and without.
void ExpectTagFormsAgree(const std::string& text, const std::vector<TagItem>& tags, const RunState& start,
                         bool letters = false) {
    for (const bool names : {false, true}) {
        SCOPED_TRACE(names ? "whole names" : "anywhere");
        TagPassFrom(text, tags, start, PassForm::Fast, letters, names)
            .ExpectSame(TagPassFrom(text, tags, start, PassForm::Literal, letters, names));
    }
}

std::string Describe(const std::vector<TagItem>& tags) {
    std::string names;
    for (const TagItem& tag : tags) names += (tag.Checked ? " +" : " -") + ::testing::PrintToString(tag.Text);
    return names;
}

TEST(FusedTagPass, OneScanMatchesOnePassPerTag) {
    Random random(31337);
    int fused = 0;
    for (int attempt = 0; fused < 3000 && attempt < 100000 && !::testing::Test::HasFailure(); ++attempt) {
        const std::vector<TagItem> tags = AwkwardTags(random);
        if (!FusedTags::For(tags)) continue;  // only sets the one scan takes
        ++fused;
        const std::string text = TagText(random);
        SCOPED_TRACE("tags" + Describe(tags) + ", text " + ::testing::PrintToString(text));
        RunState start;
        start.SizeEstimate = static_cast<std::int32_t>(text.size());
        ExpectTagFormsAgree(text, tags, start);
    }
    EXPECT_EQ(fused, 3000);
}

// Whether the scan takes the tags or they go one by one, the result is one
// pass per tag's; near 32 bits the counts fail alike.
TEST(FusedTagPass, AnyTagsMatchOnePassPerTag) {
    Random random(2718);
    for (int i = 0; i < 3000 && !::testing::Test::HasFailure(); ++i) {
        const std::vector<TagItem> tags = AwkwardTags(random);
        const std::string text = TagText(random);
        SCOPED_TRACE("tags" + Describe(tags) + ", text " + ::testing::PrintToString(text));
        RunState start;
        start.SizeEstimate = random.OneIn(10) ? Int32Max - random.Below(40) : static_cast<std::int32_t>(text.size());
        if (random.OneIn(10)) start.LinesOut = Int32Max - random.Below(20);
        ExpectTagFormsAgree(text, tags, start);
    }
}

TEST(FusedTagPass, OneScanMatchesOnePassPerTagWithLetters) {
    Random random(6174);
    int fused = 0;
    for (int i = 0; i < 4000 && !::testing::Test::HasFailure(); ++i) {
        const std::vector<TagItem> tags = LetterTags(random);
        fused += FusedTags::For(tags, true).has_value();
        const std::string text = LetterTagText(random);
        SCOPED_TRACE("tags" + Describe(tags) + ", text " + ::testing::PrintToString(text));
        RunState start;
        start.SizeEstimate = static_cast<std::int32_t>(text.size());
        ExpectTagFormsAgree(text, tags, start, true);
    }
    EXPECT_GT(fused, 1000);
}

// Which scan takes the tags: the anchor scan, the tags' own fronts, or none
// (a pass per tag).
TEST(FusedTagPass, TakesOnlyTagsWhoseLineEndsCannotSplitALaterMatch) {
    enum Scan { Anchors, Fronts, PassPerTag };
    const auto scan = [](std::vector<std::string> texts) {
        std::vector<TagItem> tags;
        for (std::string& t : texts) tags.push_back({std::move(t), true});
        const std::optional<FusedTags> fused = FusedTags::For(tags);
        return !fused ? PassPerTag : fused->Wavefront() ? Fronts : Anchors;
    };
    EXPECT_EQ(scan({"----- Original", "-----Original", "Bcc:", "Cc:", "From:", "Sent:", "Subject:", "To:"}), Anchors);
    EXPECT_EQ(scan({"ab", "b"}), Anchors);         // the later one starts inside the earlier: no harm
    EXPECT_EQ(scan({"aa"}), Anchors);              // a tag that overlaps itself is sought as one pass seeks it
    EXPECT_EQ(scan({"From:", "From:"}), Anchors);  // the second finds every match at a line start
    EXPECT_EQ(scan({"aa", "aa"}), Fronts);         // the first could split the second's matches
    EXPECT_EQ(scan({"b", "ab"}), Fronts);          // "b" would split a later "ab"
    EXPECT_EQ(scan({"ba", "ab"}), Fronts);         // so would a "ba" that overlaps its end
    EXPECT_EQ(scan({"a", "b", "c", "d", "e", "f", "g", "h", "i"}), Fronts);  // more anchors than the scan compares
    EXPECT_EQ(scan({"From:", "a\r\nb"}), PassPerTag);  // a tag with a line end could match across an inserted one
    EXPECT_EQ(scan({"", "x"}), Anchors);               // an empty tag is skipped
    EXPECT_EQ(scan({""}), PassPerTag);                 // no tag to scan for: the pass does nothing
    EXPECT_EQ(scan({}), PassPerTag);
}

// Whole runs on long mail-like inputs with every option: the fast run
// reports what the literal run reports.
TEST(FastForm, LongRunsMatchTheLiteralRuns) {
    Random random(90210);
    for (int i = 0; i < 1200 && !::testing::Test::HasFailure(); ++i) {
        const bool letters = i >= 600;
        const std::string input = random.MailText(50 + random.Below(1500), letters);
        Options controls = random.Controls(true);
        if (letters) random.AddLetters(controls);
        SCOPED_TRACE(std::string(letters ? "letters " : "") + "case " + std::to_string(i) + ": " +
                     ::testing::PrintToString(input));
        ExpectSameRun(Convert(PassForm::Fast, input, controls), Convert(PassForm::Literal, input, controls));
    }
}

// Input cut into pieces of random sizes, down to single characters.
class Pieces : public InputPieces {
public:
    Pieces(std::string_view text, Random& random, int longest) {
        while (!text.empty()) {
            const std::size_t n = std::min<std::size_t>(text.size(), 1 + random.Below(longest));
            pieces_.push_back(text.substr(0, n));
            text.remove_prefix(n);
        }
    }
    std::string_view Next() override { return next_ < pieces_.size() ? pieces_[next_++] : std::string_view(); }

private:
    std::vector<std::string_view> pieces_;
    std::size_t next_ = 0;
};

class Collected : public OutputPieces {
public:
    void Put(std::string_view piece) override {
        EXPECT_FALSE(piece.empty());
        Text += piece;
    }
    std::string Text;
};

// A scanner fed as the pipeline feeds it: a window of what has come and is
// still needed, each cut followed by a call that cannot finish, then one
// that can.
// longestKept: the most text the scanner asked to keep after a call.
template <typename Scanner>
PassEnd ScanInPieces(Scanner& scanner, const std::string& text, const std::vector<std::size_t>& cuts,
                     std::size_t* longestKept = nullptr) {
    PassEnd end;
    CString window, result;
    std::size_t from = 0, given = 0;
    const auto advance = [&](bool last) {
        ResultWriter out(result);
        const std::size_t keep = scanner.Advance(window.Bytes(), from, last, out);
        out.Finish();
        ASSERT_GE(keep, from);
        window.SetBytes(window.Bytes().substr(keep - from));
        from = keep;
        if (longestKept) *longestKept = std::max(*longestKept, static_cast<std::size_t>(window.Length()));
    };
    try {
        for (const std::size_t cut : cuts) {
            window.AppendBytes(std::string_view(text).substr(given, cut - given));
            given = cut;
            advance(false);
        }
        advance(true);
    } catch (const Failure& failure) {
        end.FailureNumber = failure.Number();
    }
    if (!end.FailureNumber) end.Output = std::string(result.Bytes());
    return end;
}

// Every zone from 1 to 12, every cut of each text into two pieces and all of
// it one byte at a time, against the literal rewrap pass.
template <typename Scanner, std::size_t N>
void ExpectScannerGivesTheLiteralLines(const std::string (&texts)[N], bool letters) {
    for (const std::string& text : texts) {
        for (std::int32_t zone = 1; zone <= 12; ++zone) {
            SCOPED_TRACE("zone " + std::to_string(zone) + ": " + ::testing::PrintToString(text));
            RunState start;
            start.SizeEstimate = static_cast<std::int32_t>(text.size());
            const PassEnd literal = RunFrom(start, [&](CString& result, RunState& run, ProgressLog&) {
                CString source;
                result.SetBytes(text);
                RewrapPass(source, result, zone, letters, run, PassForm::Literal);
            });
            std::vector<std::vector<std::size_t>> cutSets;
            std::vector<std::size_t> single;
            for (std::size_t c = 1; c <= text.size(); ++c) single.push_back(c);
            cutSets.push_back(single);
            for (std::size_t c = 0; c <= text.size(); ++c) cutSets.push_back({c, text.size()});
            for (const auto& cuts : cutSets) {
                RunState run = start;
                Scanner scanner(zone, run);
                const PassEnd streamed = ScanInPieces(scanner, text, cuts);
                EXPECT_EQ(streamed.Output, literal.Output);
                EXPECT_EQ(run.LinesOut, literal.Run.LinesOut);
                EXPECT_EQ(run.SizeEstimate, literal.Run.SizeEstimate);
            }
        }
    }
}

// Every cut of a text into two pieces, and all of it one character at a
// time: the unclosed last line and lines of the zone and a character or two
// more are where waiting matters.
TEST(StreamRun, RewrapScannerWaitsWhereThePieceCannotSettleIt) {
    const std::string texts[] = {"aaaa bbbb cccc",
                                 "abcdefghijk xy",
                                 "aaaa bbbbbbb",
                                 "aaaa bbbbbbbb",
                                 "aaaa bbbbbbbbbb cc",
                                 "a b c d e f g h",
                                 "abcdefghijk \r\nx",
                                 "aaaaaaaaa  bbbbbbbbb\r\n",
                                 "0123456789abc def ghi\r\nshort\r\nxx yy",
                                 "\r\n\r\naaaa bbbb cccc\r\n\r\n",
                                 "aaaa bbbbbbbbbbbbbbb \r\n",
                                 "x  y  z   w    v",
                                 "abc",
                                 ""};
    ExpectScannerGivesTheLiteralLines<RewrapScanner>(texts, false);
}

// Lines far longer than the zone without a blank, cut anywhere: the text
// passed over while the blank after the window is sought goes out, so what
// the scanner keeps stays near the zone, never the whole line.
TEST(StreamRun, RewrapScannerKeepsNoLineWithoutBlanks) {
    Random random(4711);
    const std::string blankless(70000, 'x');
    const std::string texts[] = {blankless,
                                 "ab cd " + blankless + " ef gh",
                                 blankless + "\r\n" + blankless + " x",
                                 "a " + blankless + "  \r\nb",
                                 blankless + " ",
                                 blankless + " z",
                                 blankless + " \r\n",
                                 "short\r\n" + blankless + "\r\n\r\nend"};
    for (const std::string& text : texts) {
        for (const std::int32_t zone : {1, 5, 72, 3000}) {
            SCOPED_TRACE("zone " + std::to_string(zone) + ": " + ::testing::PrintToString(text.substr(0, 12)));
            RunState start;
            start.SizeEstimate = static_cast<std::int32_t>(text.size());
            const PassEnd literal = LiteralRewrap(start, text, zone);
            std::vector<std::size_t> cuts;
            for (std::size_t c = 1 + random.Below(5000); c < text.size(); c += 1 + random.Below(5000))
                cuts.push_back(c);
            cuts.push_back(text.size());
            RunState scanned = start;
            RewrapScanner scanner(zone, scanned);
            std::size_t longestKept = 0;
            const PassEnd streamed = ScanInPieces(scanner, text, cuts, &longestKept);
            EXPECT_EQ(streamed.Output, literal.Output);
            EXPECT_EQ(scanned.LinesOut, literal.Run.LinesOut);
            EXPECT_EQ(scanned.SizeEstimate, literal.Run.SizeEstimate);
            EXPECT_LT(longestKept, static_cast<std::size_t>(zone) + 2 * 16384 + 5000);
        }
    }
}

// Text of lines short and long around the scanner's 64-byte blocks: runs of
// short lines, lines of about the zone, paragraphs, lone CRs and CRs
// doubled, blanks in runs and none for a while, cut at random, under every
// kernel (the suite runs once per kernel).
TEST(StreamRun, RewrapScannerGivesTheLiteralLinesAcrossBlocks) {
    Random random(90125);
    for (int round = 0; round < 60; ++round) {
        std::string text;
        while (text.size() < 6000) {
            const int kind = random.Below(10);
            if (kind == 0) text += random.OneIn(2) ? "\r" : "\r\r\n";
            else if (kind == 1) text += std::string(static_cast<std::size_t>(1 + random.Below(150)), 'x');
            else if (kind == 2) text += std::string(static_cast<std::size_t>(1 + random.Below(4)), ' ');
            else if (kind < 6) text += "\r\n";
            else text += std::string(static_cast<std::size_t>(1 + random.Below(9)), 'w') + ' ';
        }
        const std::int32_t zone = random.OneIn(4) ? 1 + random.Below(200) : 60 + random.Below(10);
        SCOPED_TRACE("zone " + std::to_string(zone) + ", round " + std::to_string(round));
        RunState start;
        start.SizeEstimate = static_cast<std::int32_t>(text.size());
        const PassEnd literal = LiteralRewrap(start, text, zone);
        std::vector<std::size_t> cuts;
        for (std::size_t c = 1 + static_cast<std::size_t>(random.Below(400)); c < text.size();
             c += 1 + static_cast<std::size_t>(random.Below(400)))
            cuts.push_back(c);
        cuts.push_back(text.size());
        for (const bool whole : {false, true}) {
            RunState run = start;
            RewrapScanner scanner(zone, run);
            const PassEnd streamed = ScanInPieces(scanner, text, whole ? std::vector<std::size_t>{text.size()} : cuts);
            EXPECT_EQ(streamed.Output, literal.Output);
            EXPECT_EQ(run.LinesOut, literal.Run.LinesOut);
            EXPECT_EQ(run.SizeEstimate, literal.Run.SizeEstimate);
        }
    }
}

// The tag scan fed text in random cuts against the literal tag pass.
void ExpectTagScanGivesTheLiteralPass(Random& random, const FusedTags& fused, const std::vector<TagItem>& tags,
                                      const std::string& text, bool letters) {
    SCOPED_TRACE("tags" + Describe(tags) + ", text " + ::testing::PrintToString(text) +
                 (fused.Names() ? ", whole names" : ""));
    RunState start;
    start.SizeEstimate = static_cast<std::int32_t>(text.size());
    const PassEnd literal = TagPassFrom(text, tags, start, PassForm::Literal, letters, fused.Names());
    std::vector<std::size_t> cuts;
    for (std::size_t c = 0; c < text.size(); c += 1 + random.Below(random.OneIn(2) ? 3 : 90)) cuts.push_back(c);
    cuts.push_back(text.size());
    RunState run = start;
    TagScan scanner(fused, run);
    const PassEnd streamed = ScanInPieces(scanner, text, cuts);
    EXPECT_EQ(streamed.Output, literal.Output);
    EXPECT_EQ(run.LinesOut, literal.Run.LinesOut);
    EXPECT_EQ(run.SizeEstimate, literal.Run.SizeEstimate);
}

// The same for the tag scan: matches across cuts, the character two back
// before a cut, overlapping and adjacent matches of several tags.
TEST(StreamRun, TagScannerKeepsWhatItStillNeeds) {
    Random random(1024);
    for (int i = 0; i < 3000 && !::testing::Test::HasFailure(); ++i) {
        const std::vector<TagItem> tags = AwkwardTags(random);
        const std::optional<FusedTags> fused = FusedTags::For(tags, false, random.OneIn(2));
        if (!fused) continue;
        const std::string text = TagText(random);
        ExpectTagScanGivesTheLiteralPass(random, *fused, tags, text, false);
    }
}

// A scan restarted after part of another text (matches still pending), as
// the structured run restarts one for each segment, gives what a fresh one
// gives.
TEST(StreamRun, RestartedTagScanForgetsTheTextBefore) {
    Random random(4096);
    for (int i = 0; i < 2000 && !::testing::Test::HasFailure(); ++i) {
        const std::vector<TagItem> tags = AwkwardTags(random);
        const std::optional<FusedTags> fused = FusedTags::For(tags, false, random.OneIn(2));
        if (!fused) continue;
        const std::string before = TagText(random), text = TagText(random);
        SCOPED_TRACE("tags" + Describe(tags) + ", text " + ::testing::PrintToString(text));
        RunState start;
        start.SizeEstimate = static_cast<std::int32_t>(text.size());
        const PassEnd literal = TagPassFrom(text, tags, start, PassForm::Literal, false, fused->Names());
        RunState run = start;
        const TagScan prepared(*fused, run);
        TagScan scanner = prepared;
        CString out;
        {
            ResultWriter writer(out);
            scanner.Advance(std::string_view(before).substr(
                                0, static_cast<std::size_t>(random.Below(static_cast<int>(before.size()) + 1))),
                            0, false, writer);
            writer.Finish();
        }
        out.Clear();
        run = start;
        scanner.Restart(prepared);
        ResultWriter writer(out);
        scanner.Advance(text, 0, true, writer);
        writer.Finish();
        EXPECT_EQ(out.Bytes(), literal.Output);
        EXPECT_EQ(run.LinesOut, literal.Run.LinesOut);
        EXPECT_EQ(run.SizeEstimate, literal.Run.SizeEstimate);
    }
}

TEST(StreamRun, TagScannerKeepsTheCharacterBeforeAMatchWithLetters) {
    Random random(2048);
    for (int i = 0; i < 3000 && !::testing::Test::HasFailure(); ++i) {
        const std::vector<TagItem> tags = LetterTags(random);
        const std::optional<FusedTags> fused = FusedTags::For(tags, true, random.OneIn(2));
        if (!fused) continue;
        const std::string text = LetterTagText(random);
        ExpectTagScanGivesTheLiteralPass(random, *fused, tags, text, true);
    }
}

// Headers by the dozen: more pairs of an anchor and the byte before it than
// the anchor search has classes, some anchors after any byte, over many
// blocks, whole and in pieces.
TEST(StreamRun, TagScanWithMoreAnchorPairsThanClassesGivesTheLiteralPass) {
    Random random(6060);
    // clang-format off
    static const std::vector<std::string> headers = {
        "From:", "To:", "Cc:", "Bcc:", "Sent:", "Subject:", "Date:", "Re:", "Fw:", "Reply-To:", "X:", "a:",
        "----- Original", "-----Original", "Organization", " O"};
    static const std::vector<std::string> noise = {"\r\n", "\r\n", " ", "word ", "m", "t:", ":", "--", "O", "e:"};
    // clang-format on
    for (int i = 0; i < 300 && !::testing::Test::HasFailure(); ++i) {
        std::vector<TagItem> tags;
        for (int n = 6 + random.Below(10); n > 0; --n) tags.push_back({random.Pick(headers), true});
        const std::optional<FusedTags> fused = FusedTags::For(tags, false, random.OneIn(2));
        if (!fused || fused->Wavefront()) continue;
        std::string text;
        for (int n = 100 + random.Below(900); n > 0; --n) text += random.Pick(random.OneIn(3) ? headers : noise);
        RunState start;
        start.SizeEstimate = static_cast<std::int32_t>(text.size());
        ExpectTagFormsAgree(text, tags, start);
        ExpectTagScanGivesTheLiteralPass(random, *fused, tags, text, false);
    }
}

// Tags on their own fronts where the order of the tags decides: a later
// tag's line end right before an earlier tag's match, a tag's own line end
// right before its next match, one-byte tags beside longer ones, matches
// across the 64-byte words the fronts decide at once, whole names; the text
// cut at every place.
TEST(StreamRun, TagFrontsKeepTheOrderOfTheTagsAtEveryCut) {
    const std::string words(60, 'w');
    // clang-format off
    const struct {
        std::vector<std::string> tags;
        std::string text;
    } cases[] = {
        {{"a", "b", "c", "d", "e", "f", "g", "h", "i"}, "xx\rba xx\rab x\rcba\r\nihgfedcba"},
        {{"b", "a", "c", "d", "e", "f", "g", "h", "i"}, "xx\rba xx\rab x\rcba\r\nihgfedcba"},
        {{"a", "x", "b", "c", "d", "e", "f", "g", "h"}, "x\raa\raaa xa\rxaa aaaa\r\naxa"},
        {{"ab", "b", "a", "ba", "c", "d", "e", "f", "g"}, "xabab\rbaba\raab\r\nbbaa ab-ba"},
        {{"a", "aa", "b", "c", "d", "e", "f", "g", "h"}, words + "\raaaa" + words + "a\ra" + words + "aa"},
        {{"w", "a", "ww", "b", "c", "d", "e", "f", "g"}, words + "\rwa" + words + "aw\rw" + words},
    };
    // clang-format on
    for (const auto& [texts, text] : cases)
        for (const bool names : {false, true}) {
            std::vector<TagItem> tags;
            for (const std::string& t : texts) tags.push_back({t, true});
            const std::optional<FusedTags> fused = FusedTags::For(tags, false, names);
            ASSERT_TRUE(fused && fused->Wavefront());
            RunState start;
            start.SizeEstimate = static_cast<std::int32_t>(text.size());
            const PassEnd literal = TagPassFrom(text, tags, start, PassForm::Literal, false, names);
            for (std::size_t cut = 0; cut <= text.size(); ++cut) {
                SCOPED_TRACE("tags" + Describe(tags) + ", text " + ::testing::PrintToString(text) + ", cut " +
                             std::to_string(cut) + (names ? ", whole names" : ""));
                RunState run = start;
                TagScan scanner(*fused, run);
                EXPECT_EQ(ScanInPieces(scanner, text, {cut, text.size()}).Output, literal.Output);
                EXPECT_EQ(run.LinesOut, literal.Run.LinesOut);
                EXPECT_EQ(run.SizeEstimate, literal.Run.SizeEstimate);
            }
        }
}

// Dozens of tags of every kind (overlapping, nested, repeated, empty, with
// line ends) on text longer than one step of the search, whole and in
// pieces, with whole names and without, against one pass per tag.
TEST(StreamRun, ManyTagsOnTheirOwnFrontsGiveOnePassPerTag) {
    Random random(5150);
    for (int i = 0; i < 16 && !::testing::Test::HasFailure(); ++i) {
        const bool letters = i % 2 == 1;
        std::vector<TagItem> tags;
        for (int n = 6 + random.Below(10); n > 0; --n)
            for (const TagItem& tag : letters ? LetterTags(random) : AwkwardTags(random)) tags.push_back(tag);
        if (i % 4 < 2)  // the rest keep the tags with line ends, which go a pass each
            std::erase_if(tags, [](const TagItem& t) { return t.Text.find_first_of("\r\n") != std::string::npos; });
        std::string text;
        while (text.size() < 70000) text += letters ? LetterTagText(random) : TagText(random);
        RunState start;
        start.SizeEstimate = static_cast<std::int32_t>(text.size());
        ExpectTagFormsAgree(text, tags, start, letters);
        for (const bool names : {false, true}) {
            const std::optional<FusedTags> fused = FusedTags::For(tags, letters, names);
            if (fused) ExpectTagScanGivesTheLiteralPass(random, *fused, tags, text, letters);
        }
    }
}

// With letters the line is broken once its CR has come: every cut of texts
// with wide characters, marks after blanks and unclosed last lines.
TEST(StreamRun, LetterRewrapScannerGivesTheLiteralLines) {
    const std::string texts[] = {"\u65E5\u672C\u8A9E \u4E2D\u6587 \uD55C\uAD6D\uC5B4 \u30C6\u30B9\u30C8\r\n",
                                 "\u65E5\u672C\u8A9E \u4E2D\u6587 \uD55C\uAD6D\uC5B4 \u30C6\u30B9\u30C8",
                                 "ab \u0301cd ef\r\nab \u0301cd ef",
                                 "aaa\u00A0bbb ccc\r\n\r\nx y z w",
                                 "Caf\u00E9 cr\u00E8me br\u00FBl\u00E9e \u00E0 la carte\r\n",
                                 "e\u0301e\u0301e\u0301 e\u0301 e\u0301e\u0301 \U0001F469\u200D\U0001F4BB \U0001F469",
                                 "aaaa bbbb cccc",
                                 "x  y  z   w    v",
                                 "\u3000\u3000 \u3000\u3000 \u3000",
                                 ""};
    ExpectScannerGivesTheLiteralLines<LetterRewrapScanner>(texts, true);
}

// Every text that could wait for more: long lines with and without CRs in
// every return mode, words longer than the zone, tags across the cuts.
TEST(StreamRun, PiecesGiveWhatTheWholeInputGives) {
    Random random(8086);
    int streamed = 0;
    for (int i = 0; i < 3000 && !::testing::Test::HasFailure(); ++i) {
        // The second half with KeepLetters, in pieces that cut characters.
        const bool letters = i >= 1500;
        const std::string input =
            letters ? (random.OneIn(3) ? LetterTagText(random) : random.MailText(20 + random.Below(1200), true))
            : random.OneIn(3) ? TagText(random)
                              : random.MailText(20 + random.Below(1200));
        Options controls = random.Controls(false);
        if (letters) random.AddLetters(controls);
        if (random.OneIn(3)) controls.Tags = letters ? LetterTags(random) : AwkwardTags(random);
        if (random.OneIn(2)) controls.Zone = std::to_string(1 + random.Below(30));
        SCOPED_TRACE("case " + std::to_string(i) + ": " + ::testing::PrintToString(input));
        const Converted literal = Convert(PassForm::Literal, input, controls);
        ConversionEngine engine;
        Pieces pieces(input, random, random.OneIn(2) ? 8 : 400);
        Collected output;
        Converted run;
        const std::optional<RunResult> result =
            engine.RunStream(static_cast<std::int64_t>(input.size()), pieces, output, controls, &run.Progress);
        if (!result) continue;
        ++streamed;
        ASSERT_TRUE(literal.Result.Ok()) << "a run that streams cannot fail";
        run.Output = output.Text;
        run.Result = *result;
        ExpectSameRun(run, literal);
        EXPECT_EQ(engine.ResultBytes(), "");
    }
    EXPECT_GT(streamed, 2000);
}

// What may fail goes the whole way; the fresh-store defaults stream, and so
// does a mail's structure, whose segments go through the passes whole.
TEST(StreamRun, TakesOnlyRunsThatCannotFail) {
    struct Case {
        const char* Name;
        ControlValues Controls;
        std::int64_t Length;
        bool Streams;
    };
    ControlValues defaults;
    defaults.Tags = BuiltInTagList();
    const auto with = [&](auto change) {
        ControlValues c = defaults;
        change(c);
        return c;
    };
    // clang-format off
    const Case cases[] = {
        {"fresh-store defaults", defaults, 52 << 20, true},
        {"rewrap at 72", with([](ControlValues& c) { c.ReWrap = true, c.Zone = "72"; }), 52 << 20, true},
        {"tab modulus 0", with([](ControlValues& c) { c.TabSpaces = "0"; }), 100, false},
        {"tab modulus past 16 bits", with([](ControlValues& c) { c.TabSpaces = "40000"; }), 100, false},
        {"rewrap at zone 0", with([](ControlValues& c) { c.ReWrap = true, c.Zone = "0"; }), 100, false},
        {"tags on their own fronts", with([](ControlValues& c) {
             c.Tags = {{"b", true}, {"ab", true}};
         }),
         100, true},
        {"tags that need a pass each", with([](ControlValues& c) {
             c.Tags = {{"b", true}, {"a\r\nb", true}};
         }),
         100, false},
        {"no tag checked", with([](ControlValues& c) {
             c.Tags = {{"b", false}};
         }),
         100, true},
        {"quote levels kept", with([](ControlValues& c) { c.KeepQuotes = c.KeepLists = true, c.LeadChar = ">"; }),
         4000, true},
        {"quote levels kept, only a tally tells the longest line",
         with([](ControlValues& c) { c.KeepQuotes = true, c.LeadChar = ">"; }), 52 << 20, false},
        {"lists kept, no prefixes", with([](ControlValues& c) { c.KeepLists = true, c.LeadChar = ""; }), 52 << 20,
         true},
        {"quote levels kept with tags that need a pass each", with([](ControlValues& c) {
             c.KeepQuotes = true, c.LeadChar = ">", c.Tags = {{"b", true}, {"a\r\nb", true}};
         }),
         100, true},
        {"quote levels kept, hyphens joined",
         with([](ControlValues& c) { c.KeepQuotes = c.JoinHyphens = true, c.LeadChar = ">"; }), 100, true},
        {"hyphens joined", with([](ControlValues& c) { c.JoinHyphens = true; }), 52 << 20, true},
        {"input near 32 bits", defaults, std::int64_t{1} << 30, false},
        {"input past 32 bits", defaults, std::int64_t{1} << 32, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ConversionEngine engine;
        const std::string nothing;
        Pieces pieces(nothing, *std::make_unique<Random>(1), 1);
        Collected output;
        EXPECT_EQ(engine.RunStream(c.Length, pieces, output, c.Controls).has_value(), c.Streams);
    }
}

class AdoptedInputTest : public BothForms {};

// A buffer handed to the run becomes its source buffer: the same run as on
// the bytes, the buffer sized as the copy would be, the input left empty.
TEST_P(AdoptedInputTest, RunsAsItsBytes) {
    Random random(404);
    for (int i = 0; i < 100 && !HasFailure(); ++i) {
        const std::string input = random.MailText(random.Below(600));
        const Options controls = random.Controls(true);
        SCOPED_TRACE("case " + std::to_string(i));
        ConversionEngine byBytes, byBuffer;
        byBytes.SetPassForm(GetParam());
        byBuffer.SetPassForm(GetParam());
        const RunResult expected = byBytes.RunBytes(input, controls);
        CString buffer;
        buffer.SetBytes(input);
        const RunResult actual = byBuffer.RunBytes(std::move(buffer), controls);
        ASSERT_EQ(actual.Ok(), expected.Ok());
        EXPECT_EQ(byBuffer.ResultBytes(), byBytes.ResultBytes());
        EXPECT_EQ(actual.LinesIn, expected.LinesIn);
        EXPECT_EQ(actual.LinesOut, expected.LinesOut);
        if (!expected.Ok()) {
            EXPECT_EQ(actual.Failure->Stage, expected.Failure->Stage);
        }
        EXPECT_EQ(buffer.Length(), 0);
        // The source then holds a later pass's text.
        if (controls.UseTags || controls.ReWrap || controls.TidyEnds) continue;
        EXPECT_EQ(byBuffer.SourceBuffer()->Bytes(), input);
        EXPECT_EQ(byBuffer.SourceBuffer()->BufferSize(), static_cast<std::int32_t>(input.size()));
    }
}

LINFUSE_BOTH_FORMS(AdoptedInputTest);

}  // namespace
}  // namespace linfuse::test
