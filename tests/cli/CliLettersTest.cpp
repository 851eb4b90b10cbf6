// Letters that are not ASCII: kept with --keep-letters=1, and counted on
// standard error when a run without it drops them. Each case goes in
// through a pipe, a named file and a file as standard input, which take
// the whole way and the streamed one.

#include "CliTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace linfuse::test {
namespace {
using namespace std::string_literals;

struct LettersCase {
    std::string Name;
    std::vector<std::string> Args;
    std::string In;
    std::string Out;
    std::string Err;
};

std::ostream& operator<<(std::ostream& out, const LettersCase& c) { return out << c.Name; }
std::string NameOf(const testing::TestParamInfo<LettersCase>& info) { return info.param.Name; }

std::string Dropped(int letters) {
    return "linfuse-cli: dropped " + std::to_string(letters) +
           " letters that are not ASCII; --keep-letters=1 keeps them\n";
}

// The three ways in, each with its result.
std::vector<std::pair<const char*, ProcessResult>> RunThreeWays(const std::vector<std::string>& args,
                                                                const std::string& input) {
    ScratchFolder folder;
    const std::string path = (folder / "mail.txt").string();
    WriteFile(path, input);
    std::vector<std::string> named = args;
    named.push_back(path);
    std::vector<std::string> argv{CliPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    ProcessRun redirected(argv);
    redirected.StdinPath = path;
    return {{"pipe", RunCli(args, input)}, {"file", RunCli(named)}, {"standard input", RunProcess(redirected)}};
}

class cliLetters : public testing::TestWithParam<LettersCase> {};

TEST_P(cliLetters, GoThroughEveryWayIn) {
    const LettersCase& c = GetParam();
    for (const auto& [way, result] : RunThreeWays(c.Args, c.In)) {
        SCOPED_TRACE(way);
        EXPECT_EQ(result.Stdout, c.Out);
        EXPECT_EQ(result.Stderr, c.Err);
        EXPECT_EQ(result.Status, 0);
    }
}

const std::string german = "> Hallo J\u00fcrgen, das Caf\u00e9 kostet 5 \u20ac.\n";
const std::string quotes = "I don\u2019t think it\u2019s ready \u2013 let\u2019s wait.\n";
const std::string cyrillic = "\u041f\u0440\u0438\u0432\u0435\u0442, \u043c\u0438\u0440\n";
const std::string cjk = "\u65e5\u672c \u8a9e\u306e \u6587\u7ae0 \u3067\u3059 \u65e5\u672c \u8a9e\u306e\n";
const std::string keep = "--keep-letters=1";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kept, cliLetters, testing::Values(
    LettersCase{"german", {keep, "--mode=keep"}, german, "Hallo J\u00fcrgen, das Caf\u00e9 kostet 5 \u20ac.\n", ""},
    LettersCase{"typographic_quotes", {keep, "--mode=keep"}, quotes, quotes, ""},
    LettersCase{"cyrillic", {keep, "--mode=keep"}, cyrillic, cyrillic, ""},
    // Two columns a character: two words to a line of ten, where ASCII
    // of the same length would take three.
    LettersCase{"cjk_rewrapped_at_a_small_zone", {keep, "--mode=keep", "--rewrap=1", "--zone=10"}, cjk,
                "\u65e5\u672c \u8a9e\u306e \n\u6587\u7ae0 \u3067\u3059 \n\u65e5\u672c \u8a9e\u306e\n", ""},
    LettersCase{"windows_1252", {keep, "--mode=keep"}, "caf\xE9 \x93quoted\x94 5 \x80\r\n",
                "caf\u00e9 \u201cquoted\u201d 5 \u20ac\n", ""},
    LettersCase{"byte_order_mark_dropped", {keep, "--mode=keep"}, "\xEF\xBB\xBF" "J\u00fcrgen\n", "J\u00fcrgen\n", ""},
    LettersCase{"lone_cr_and_lf_end_lines", {keep, "--mode=keep"}, "J\u00fcrgen\rCaf\u00e9\nb\r\n\nc",
                "J\u00fcrgen\nCaf\u00e9\nb\n\nc", ""},
    LettersCase{"eol_crlf", {keep, "--mode=keep", "--eol=crlf"}, "J\u00fcrgen\nCaf\u00e9\n",
                "J\u00fcrgen\r\nCaf\u00e9\r\n", ""},
    // Raw: UTF-8 where it is well-formed, any other byte its Windows-1252 letter.
    LettersCase{"raw", {keep, "--raw", "--mode=keep", "--stats"}, "caf\xC3\xA9 \xFF\rb",
                "caf\u00e9 \u00ff\r\nb", "lines in: 2, lines out: 2\n"},
    LettersCase{"stats", {keep, "--stats"}, german, "Hallo J\u00fcrgen, das Caf\u00e9 kostet 5 \u20ac. ",
                "lines in: 2, lines out: 1\n"}),
    NameOf);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Dropped, cliLetters, testing::Values(
    LettersCase{"german", {"--mode=keep"}, german, "Hallo Jrgen, das Caf kostet 5 .\n", Dropped(3)},
    LettersCase{"german_stats", {"--stats"}, german, "Hallo Jrgen, das Caf kostet 5 . ",
                "lines in: 2, lines out: 1, dropped: 3\n" + Dropped(3)},
    LettersCase{"typographic_quotes", {"--mode=keep"}, quotes, "I dont think its ready lets wait.\n", Dropped(4)},
    // Narrowed to "?" before the engine sees them, and still counted.
    LettersCase{"cyrillic", {"--mode=keep"}, cyrillic, "??????, ???\n", Dropped(9)},
    LettersCase{"windows_1252", {"--mode=keep"}, "caf\xE9 \x93quoted\x94\r\n", "caf quoted\n", Dropped(3)},
    LettersCase{"raw_counts_bytes", {"--raw", "--mode=keep"}, "caf\xC3\xA9\r", "caf\r\n", Dropped(2)},
    LettersCase{"none_to_drop", {"--mode=keep", "--stats"}, "plain\n", "plain\n", "lines in: 2, lines out: 2\n"},
    LettersCase{"keep_letters_0", {"--keep-letters=0", "--mode=keep"}, german, "Hallo Jrgen, das Caf kostet 5 .\n",
                Dropped(3)}),
    NameOf);
// clang-format on

// ASCII text is the same run either way, and so is --keep-letters=0 for any
// text: the option's default changes nothing.
TEST(cliLettersOff, ChangesNothingThatWasAscii) {
    const std::string inputs[] = {"> Dear Bob,\n>\n> The meeting is\n> at noon.\n", "a\tb\r\n\r\nc d e f g h\r",
                                  "From: Ann Subject: x\n", german, "caf\xE9\r\n"};
    const std::vector<std::string> options[] = {{}, {"--rewrap=1", "--zone=8"}, {"--mode=delete", "--stats"}};
    for (const std::string& input : inputs)
        for (const std::vector<std::string>& args : options) {
            SCOPED_TRACE(testing::PrintToString(input) + testing::PrintToString(args));
            const ProcessResult plain = RunCli(args, input);
            std::vector<std::string> off = args, on = args;
            off.push_back("--keep-letters=0");
            on.push_back(keep);
            const ProcessResult explicitOff = RunCli(off, input);
            EXPECT_EQ(explicitOff.Stdout, plain.Stdout);
            EXPECT_EQ(explicitOff.Stderr, plain.Stderr);
            if (!std::all_of(input.begin(), input.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
                continue;
            const ProcessResult kept = RunCli(on, input);
            EXPECT_EQ(kept.Stdout, plain.Stdout);
            EXPECT_EQ(kept.Stderr, plain.Stderr);
        }
}

}  // namespace
}  // namespace linfuse::test
