// The ways a file goes through in pieces against the whole way: the line
// ends and code page of input pieces, the LF line ends of output pieces,
// and whole runs of the program on regular files (piece by piece) against
// the same input through a pipe (whole).

#include "CliPieces.h"
#include "CliTestSupport.h"
#include "CliText.h"

#include "CString.h"
#include "CodePage.h"
#include "ConversionOptions.h"
#include "StreamRun.h"
#include "TextBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace linfuse::test {
namespace {

std::string RandomText(std::mt19937& rng, int pieces, bool utf8Only) {
    static const std::string kinds[] = {"word ",
                                        "x",
                                        "\r\n",
                                        "\n",
                                        "\r",
                                        "\n\n",
                                        "\r\r\n",
                                        "\r\n\r\n",
                                        "\t",
                                        "  ",
                                        "\xC3\xA9",
                                        "\xE2\x82\xAC",
                                        "\xF0\x9F\x98\x80",
                                        "\xC4\x80",
                                        "\xC2\x85",  // a control character, no letter
                                        "\xC2\xA0",
                                        std::string(40, 'a'),
                                        "\xFF",
                                        "\x80",
                                        "\xE2\x82"};
    std::string text;
    for (int n = pieces; n > 0; --n) text += kinds[rng() % (utf8Only ? std::size(kinds) - 3 : std::size(kinds))];
    return text;
}

// Random bytes: now valid UTF-8 (a byte-order mark at the start now and
// then), now not; long enough for the vector loops.
std::string RandomInput(std::mt19937& rng, bool utf8Only) {
    std::string text = rng() % 4 == 0 ? "\xEF\xBB\xBF" : "";
    for (int n = 1 + static_cast<int>(rng() % 200); n > 0; --n)
        text += rng() % 16 == 0 ? std::string(1, static_cast<char>(rng() % (utf8Only ? 0x80 : 0x100)))
                                : RandomText(rng, 1, utf8Only);
    return text;
}

// Each LF that no CR comes just before made a CR LF pair: the text that
// the survey finds no line end to change in.
std::string WithoutLoneLf(const std::string& text) {
    std::string paired;
    for (const char c : text) {
        if (c == '\n' && (paired.empty() || paired.back() != '\r')) paired += '\r';
        paired += c;
    }
    return paired;
}

// The longest input that the tally lets go in pieces: where its counts bind.
std::int64_t LongestStreamed(const InputTally& tally, const ConversionOptions& options) {
    std::int64_t low = 0, high = std::int64_t{1} << 32;
    while (high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        (tally.RunCanFail(options, middle) ? high : low) = middle;
    }
    return low;
}

ConversionOptions TalliedOptions() {
    ControlValues controls;
    controls.TabSpaces = "1";
    controls.UseTags = true;
    controls.Tags = {{"From:", true}, {"\xC3\xA9t\xC3\xA9", true}};
    return ReadOptions(controls);
}

// The streamed filter's decoding of a file against the whole-buffer one: the
// same bytes for the engine, whatever the size of the pieces it is read in,
// and the length it is told beforehand; the survey of UTF-8 text counts for
// the first pass what the pass itself counts.
TEST(cliPieces, StreamedDecodingIsTheWholeDecoding) {
    std::mt19937 rng(4242);
    ScratchFolder folder;
    const std::string path = folder / "input.txt";
    const ConversionOptions tallied = TalliedOptions();
    for (int i = 0; i < 3000 && !::testing::Test::HasFailure(); ++i) {
        const std::string text = i % 8 == 4 ? WithoutLoneLf(RandomInput(rng, true)) : RandomInput(rng, i % 2 == 0);
        SCOPED_TRACE(::testing::PrintToString(text));
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        // Keeping all letters, text that is not UTF-8 is decoded from the code page.
        const bool letters = i % 4 == 0;
        CString whole;
        whole.SetBytes(text);
        const std::optional<std::int64_t> dropped = letters ? std::nullopt : cli::TextToCodePage(whole);
        if (letters) cli::TextToLetters(whole);

        cli::InputFile file;
        ASSERT_TRUE(file.Open(path).Ok());
        const std::size_t piece = 4 + rng() % (rng() % 2 == 0 ? 8 : 300);
        const TalliedText beyond = letters ? TalliedText::AsItStands : TalliedText::Narrowed;
        InputTally surveyed(tallied, true, beyond), passed(tallied, true, beyond);
        cli::TextSurvey survey = cli::SurveyText(file, letters, piece, &surveyed);
        if (letters && !survey.Utf8) survey = cli::SurveyCodePageLetters(file, piece);
        if (survey.Utf8) {
            ASSERT_TRUE(cli::TallyInput(file, passed, piece));
            EXPECT_EQ(LongestStreamed(surveyed, tallied), LongestStreamed(passed, tallied));
        }
        cli::TextPieces pieces(file, survey, piece);
        std::string streamed;
        for (std::string_view next; !(next = pieces.Next()).empty();) streamed += next;
        EXPECT_EQ(streamed, whole.Bytes());
        EXPECT_EQ(survey.Characters, whole.Length());
        EXPECT_EQ(pieces.DroppedLetters(), dropped);
        if (!letters && IsValidUtf8(text)) {
            EXPECT_EQ(dropped, TallyText(ReadTextBytes(text).Text).DroppedLetters);
        }
    }
}

TEST(cliPieces, LineEndsAndCheckOfLongTexts) {
    std::mt19937 rng(77);
    for (int i = 0; i < 1000 && !::testing::Test::HasFailure(); ++i) {
        const std::string text = RandomText(rng, 1 + static_cast<int>(rng() % 300), i % 2 == 0);
        std::string expected = text;
        bool afterCr = false;
        for (char& c : expected) {
            const bool cr = c == '\r';
            if (c == '\n' && !afterCr) c = '\r';
            afterCr = cr;
        }
        std::string actual = text;
        std::int64_t letters = -1;
        EXPECT_EQ(cli::EndLinesWithCr(actual, false, &letters), IsValidUtf8(text));
        EXPECT_EQ(actual, expected) << ::testing::PrintToString(text);
        EXPECT_EQ(HasLoneLf(text, false), actual != text) << ::testing::PrintToString(text);
        if (IsValidUtf8(text)) {
            EXPECT_EQ(letters, TallyText(text).DroppedLetters) << ::testing::PrintToString(text);
        }
    }
}

// A text as CodePagePiece makes it, cut into pieces at the given places
// (each at a character's edge); its letters added to letters.
std::string NarrowedInPieces(const std::string& text, const std::vector<std::size_t>& cuts, bool utf8,
                             std::int64_t& letters) {
    std::string narrowed;
    bool afterCr = false;
    std::size_t from = 0;
    for (std::size_t k = 0; k <= cuts.size(); ++k) {
        const std::size_t to = k < cuts.size() ? cuts[k] : text.size();
        std::string out(to - from + 16, '\0');
        out.resize(
            cli::CodePagePiece(out.data(), std::string_view(text).substr(from, to - from), utf8, afterCr, letters));
        narrowed += out;
        from = to;
    }
    return narrowed;
}

// The text narrowed the panes' way, its line ends as EndLinesWithCr makes them.
std::string NarrowedWhole(std::string text, bool utf8) {
    cli::EndLinesWithCr(text);
    return utf8 ? EncodeCodePage(text) : text;
}

// ASCII with line ends of every kind, the same for every length asked.
std::string Filler(std::size_t size) {
    static const std::string pattern = "ab\ncd\r\nef\r\rgh\n\ni\r\n\r\nj k\r";
    std::string text;
    while (text.size() < size) text += pattern;
    return text.substr(0, size);
}

// Under each vector form (the suite runs these under each LINFUSE_KERNEL):
// a character beyond ASCII or a malformed sequence at every offset of two
// 64-byte blocks, the piece cut just before or after it, against the whole
// text narrowed.
TEST(cliPieces, NarrowingAtEveryOffset) {
    // clang-format off
    const std::string characters[] = {
        "\xC3\xA9", "\xC3\x80", "\xC3\xBF", "\xC2\xA0", "\xC2\xBF", "\xC2\x85", "\xC2\x80",
        "\xC2\x9F", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC4\x80", "\xC3\xA9\xC2\xB5\xC3\x9F",
        "\r\xC3\xA9\n", "\xC3\xA9\n", "\r\n\xC2\xA0\r\n",
        "\xFF", "\x80", "\xBF\xC3\xA9", "\xC3", "\xC3\xC3\xA9", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80",
        "\xC2\n", "\xC3\x7F"};
    // clang-format on
    for (const std::string& c : characters) {
        for (std::size_t at = 0; at < 140 && !::testing::Test::HasFailure(); ++at) {
            const std::string text = Filler(at) + c + Filler(150);
            SCOPED_TRACE(::testing::PrintToString(text));
            for (const std::vector<std::size_t>& cuts :
                 {std::vector<std::size_t>{}, {at}, {at + c.size()}, {at, at + c.size()}}) {
                std::int64_t letters = 0;
                EXPECT_EQ(NarrowedInPieces(text, cuts, true, letters), NarrowedWhole(text, true));
                if (IsValidUtf8(text)) {
                    EXPECT_EQ(letters, TallyText(text).DroppedLetters);
                }
                EXPECT_EQ(NarrowedInPieces(text, cuts, false, letters), NarrowedWhole(text, false));
            }
        }
    }
}

// A CR LF pair, a lone CR and a lone LF across every edge of a piece, at
// every offset of a block, with and without characters beyond ASCII around.
TEST(cliPieces, LineEndsAcrossEveryEdge) {
    for (const std::string tail : {"", "\xC3\xA9\xC2\xA0"}) {
        for (std::size_t shift = 0; shift < 64 && !::testing::Test::HasFailure(); ++shift) {
            const std::string text = std::string(shift, 'a') + tail + Filler(150) + tail + Filler(70);
            SCOPED_TRACE(::testing::PrintToString(text));
            for (std::size_t cut = 1; cut < text.size(); ++cut) {
                if ((static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) continue;  // within a character
                std::int64_t letters = 0;
                EXPECT_EQ(NarrowedInPieces(text, {cut}, true, letters), NarrowedWhole(text, true)) << cut;
                EXPECT_EQ(letters, TallyText(text).DroppedLetters) << cut;
                EXPECT_EQ(NarrowedInPieces(text, {cut}, false, letters), NarrowedWhole(text, false)) << cut;
            }
        }
    }
}

TEST(cliPieces, OutputPiecesTakeLfLineEnds) {
    std::mt19937 rng(99);
    for (int i = 0; i < 2000 && !::testing::Test::HasFailure(); ++i) {
        std::string text = RandomText(rng, 1 + static_cast<int>(rng() % 200), false);
        // Every other one ASCII, which the copy tells apart on its way.
        if (i % 2 == 1) std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        std::string expected;
        for (std::size_t k = 0; k < text.size(); ++k)
            if (text[k] != '\r' || k + 1 >= text.size() || text[k + 1] != '\n') expected += text[k];
        std::string actual(text.size() + 32, '\0');
        bool ascii = false;
        actual.resize(cli::CopyWithLfLineEnds(actual.data(), text, ascii));
        EXPECT_EQ(actual, expected) << ::testing::PrintToString(text);
        EXPECT_EQ(ascii, IsAscii(text.data(), text.size())) << ::testing::PrintToString(text);
        std::string inPlace = text;
        cli::CrLfToLf(inPlace);
        EXPECT_EQ(inPlace, expected);
    }
}

// A mail of many pieces (past a piece of 256 KiB) in every form the program
// tells apart, and options that stream and that do not.
class cliStreamedFile : public testing::TestWithParam<std::vector<std::string>> {
protected:
    static std::string Mail(const std::string& lineEnd, bool utf8, bool windows1252) {
        std::string text = utf8 ? "\xEF\xBB\xBF" : "";
        for (int i = 0; text.size() < (600 << 10); ++i) {
            text += "From: Ann Sent: Monday To: Bob Subject: item " + std::to_string(i) + lineEnd + lineEnd;
            text += "> > quoted words and more words that wrap at seventy-two columns" + lineEnd;
            text += utf8 ? "> caf\xC3\xA9 na\xC3\xAFve " : windows1252 ? "> caf\xE9 \x93quoted\x94 " : "> plain ";
            text += "text\tand a tab" + lineEnd + ">" + lineEnd;
        }
        return text;
    }

    ScratchFolder folder;
};

// linfuse-cli under the environment's hooks (CliHooks.h).
ProcessRun WithHooks(const std::vector<std::string>& hooks, const std::vector<std::string>& args) {
    std::vector<std::string> argv{"/usr/bin/env"};
    argv.insert(argv.end(), hooks.begin(), hooks.end());
    argv.push_back(CliPath());
    argv.insert(argv.end(), args.begin(), args.end());
    return ProcessRun(argv);
}

// Every way in (a named file, a file as standard input, a pipe held in
// memory, a pipe spooled past a bound cut at random) and out (standard
// output, -o FILE), pieces cut at random, against the whole way.
TEST_P(cliStreamedFile, GivesWhatTheWholeWayGives) {
    const std::vector<std::string>& args = GetParam();
    const std::string inputs[] = {Mail("\r\n", false, false),
                                  Mail("\n", true, false),
                                  Mail("\r", false, true),
                                  Mail("\n", false, false),
                                  "x",
                                  ""};
    std::mt19937 rng(31);
    const std::string path = (folder / "mail.txt").string();
    const std::string output = (folder / "out.txt").string();
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.substr(0, 40));
        WriteFile(path, input);
        ProcessRun reference = WithHooks({"LINFUSE_CLI_WHOLE=1"}, args);
        reference.Stdin = input;
        const ProcessResult whole = RunProcess(reference);
        const std::string cut = "LINFUSE_CLI_PIECE_BYTES=" + std::to_string(5 + rng() % 5000);
        const std::string held = "LINFUSE_CLI_HELD_BYTES=" + std::to_string(1 + rng() % 200000);
        std::vector<std::string> named = args;
        named.push_back(path);
        std::vector<std::string> intoFile = args;
        intoFile.push_back("--output=" + output);
        struct Way {
            const char* Name;
            ProcessRun Run;
            bool Stdin, IntoFile;
        };
        Way ways[] = {{"named", WithHooks({}, named), false, false},
                      {"named, small pieces", WithHooks({cut}, named), false, false},
                      {"standard input", WithHooks({}, args), false, false},
                      {"pipe", WithHooks({}, args), true, false},
                      {"pipe spooled", WithHooks({held, cut}, args), true, false},
                      {"named into a file",
                       WithHooks({cut},
                                 [&] {
                                     std::vector<std::string> both = intoFile;
                                     both.push_back(path);
                                     return both;
                                 }()),
                       false, true},
                      {"pipe spooled into a file", WithHooks({held}, intoFile), true, true}};
        for (Way& way : ways) {
            SCOPED_TRACE(way.Name);
            if (way.Stdin) way.Run.Stdin = input;
            else if (way.Run.Argv.back() != path) way.Run.StdinPath = path;
            std::filesystem::remove(output);
            const ProcessResult streamed = RunProcess(way.Run);
            EXPECT_EQ(streamed.Status, whole.Status);
            EXPECT_EQ(streamed.Stderr, whole.Stderr);
            const std::string written = way.IntoFile && std::filesystem::exists(output) ? ReadFile(output) : "";
            EXPECT_TRUE((way.IntoFile ? written : streamed.Stdout) == whole.Stdout) << "the outputs differ";
            if (way.IntoFile) {
                EXPECT_EQ(FolderNames(folder.Path()).size(), whole.Status == 0 ? 2u : 1u) << "no temporary file stays";
            }
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Options, cliStreamedFile, testing::Values(
    std::vector<std::string>{"--stats"},
    std::vector<std::string>{"--raw", "--stats"},
    std::vector<std::string>{"--raw", "--rewrap=1", "--zone=72"},
    std::vector<std::string>{"--rewrap=1", "--zone=20", "--eol=crlf"},
    std::vector<std::string>{"--mode=keep", "--tabs-to-spaces=1", "--tab-spaces=4"},
    std::vector<std::string>{"--mode=delete", "--rewrap=1", "--zone=30"},
    std::vector<std::string>{"--tab-spaces=0"},                 // a tab fails: the whole way
    std::vector<std::string>{"--tag=b", "--tag=ab", "--stats"},  // a pass per tag: the whole way
    std::vector<std::string>{"--keep-letters=1", "--stats"},
    std::vector<std::string>{"--keep-letters=1", "--rewrap=1", "--zone=20", "--eol=crlf"},
    std::vector<std::string>{"--keep-letters=1", "--raw", "--stats"},
    std::vector<std::string>{"--keep-quotes=1", "--keep-lists=1", "--rewrap=1", "--zone=20", "--stats"},
    std::vector<std::string>{"--keep-quotes=1", "--keep-letters=1", "--mode=zone", "--zone=20", "--eol=crlf"},
    std::vector<std::string>{"--tag-words=1", "--tidy=1", "--stats"},
    std::vector<std::string>{"--tidy=1", "--rewrap=1", "--zone=20", "--eol=crlf"},
    std::vector<std::string>{"--keep-letters=1", "--tag-words=1", "--tidy=1", "--raw"}
));
// clang-format on

// A file cut short while it is read (a log rotated, a mailbox compacted)
// once the program is writing its result: what was read is converted, and
// the program never faults, named or as standard input.
class cliShrinkingFile : public testing::TestWithParam<bool> {};

TEST_P(cliShrinkingFile, EndsWhereTheFileNowEnds) {
    ScratchFolder folder;
    const std::string path = (folder / "mail.txt").string();
    std::string text;
    while (text.size() < (32 << 20)) text += "> a quoted line of a mail that goes on\n";
    WriteFile(path, text);
    ProcessRun run({CliPath(), "--mode=keep"});
    if (GetParam()) run.StdinPath = path;
    else run.Argv.push_back(path);
    run.AtFirstOutput = [&] { std::filesystem::resize_file(path, 0); };
    const ProcessResult result = RunProcess(run);
    EXPECT_EQ(result.Stderr, "");
    EXPECT_EQ(result.Status, 0);
    EXPECT_GT(result.Stdout.size(), 0u);
    EXPECT_LT(result.Stdout.size(), text.size() / 2);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Input, cliShrinkingFile, testing::Bool(),
                         [](const auto& test) { return test.param ? "standard_input" : "named"; });
// clang-format on

// A reader that leaves early ends the program quietly, pieces or not.
TEST(cliStreamedFileReader, LeavingEarlyIsNoFailure) {
    ScratchFolder folder;
    const std::string path = (folder / "big.txt").string();
    std::string text;
    while (text.size() < (4 << 20)) text += "a line of text that goes on\r\n";
    WriteFile(path, text);
    ProcessRun run({CliPath(), "--raw", "--mode=keep", path});
    run.CloseStdoutAfter = 1000;
    const ProcessResult result = RunProcess(run);
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Stderr, "");
}

// A pipe is held in stretches that grow up to the pipe's width, and past
// the first of that width with its pages given out ahead by a thread: one
// that ends on a stretch's end, just before or after it, where the held
// bytes end or long after, gives what the same file gives.
TEST(cliHeldPipe, EndsAnywhereInItsStretches) {
    ScratchFolder folder;
    const std::string path = (folder / "mail.txt").string();
    struct Case {
        std::size_t Length;
        const char* Held;
    };
    constexpr std::size_t stretches = (64 + 64 + 128) << 10;
    // clang-format off
    const Case cases[] = {{stretches - 1, "LINFUSE_CLI_HELD_BYTES=67108864"},
                          {stretches, "LINFUSE_CLI_HELD_BYTES=67108864"},
                          {stretches + 1, "LINFUSE_CLI_HELD_BYTES=67108864"},
                          {stretches, "LINFUSE_CLI_HELD_BYTES=262144"},
                          {stretches + 1, "LINFUSE_CLI_HELD_BYTES=262144"},
                          {2 << 20, "LINFUSE_CLI_HELD_BYTES=2097152"},
                          {(2 << 20) + 1, "LINFUSE_CLI_HELD_BYTES=2097152"},
                          {(5 << 19) + 3, "LINFUSE_CLI_HELD_BYTES=67108864"}};
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Length) + " " + c.Held);
        std::string text;
        for (int i = 0; text.size() < c.Length; ++i) text += "a line " + std::to_string(i) + " of mail\r\n";
        text.resize(c.Length);
        WriteFile(path, text);
        const ProcessResult named = RunProcess(WithHooks({c.Held}, {"--raw", "--stats", path}));
        ProcessRun piped = WithHooks({c.Held}, {"--raw", "--stats"});
        piped.Stdin = text;
        const ProcessResult result = RunProcess(piped);
        EXPECT_EQ(result.Status, 0);
        EXPECT_EQ(result.Stderr, named.Stderr);
        EXPECT_TRUE(result.Stdout == named.Stdout) << "the outputs differ";
    }
}

// A pipe that never ends is read up to the limit only, in memory or spooled:
// the overflow report, nothing written, no temporary file left.
TEST(cliSpooledPipe, AnEndlessPipeStopsAtTheLimit) {
    // The last past the first megabyte, where a thread gives out the held pages.
    const std::pair<const char*, const char*> bounds[] = {
        {"LINFUSE_CLI_HELD_BYTES=4096", "LINFUSE_CLI_PIPE_LIMIT=1000000"},
        {"LINFUSE_CLI_HELD_BYTES=67108864", "LINFUSE_CLI_PIPE_LIMIT=1000000"},
        {"LINFUSE_CLI_HELD_BYTES=67108864", "LINFUSE_CLI_PIPE_LIMIT=5000000"}};
    for (const auto& [held, limit] : bounds) {
        SCOPED_TRACE(std::string(held) + " " + limit);
        ScratchFolder spool;
        const std::string command = "yes 'a line of mail' | /usr/bin/env TMPDIR=" + spool.Path().string() + " " + held +
                                    " " + limit + " " + CliPath() + " --stats";
        const ProcessResult result = RunProcess(ProcessRun({"/bin/sh", "-c", command}));
        EXPECT_EQ(result.Stderr, "Begin Processing Error: Overflow - Error at input line  1\n");
        EXPECT_EQ(result.Status, 1);
        EXPECT_EQ(result.Stdout, "");
        EXPECT_TRUE(FolderNames(spool.Path()).empty());
    }
}

}  // namespace
}  // namespace linfuse::test
