// The command-line contract, row by row, run on the built program.

#include "CliTestSupport.h"

#include <gtest/gtest.h>

namespace linfuse::test {
namespace {
using namespace std::string_literals;

struct Row {
    Row(std::string name, std::vector<std::string> args, std::string in, std::string out, int status = 0,
        std::string err = {})
        : Name(std::move(name)),
          Args(std::move(args)),
          Stdin(std::move(in)),
          Stdout(std::move(out)),
          Status(status),
          Stderr(std::move(err)) {}

    std::string Name;
    std::vector<std::string> Args;
    std::string Stdin;
    std::string Stdout;
    int Status = 0;
    std::string Stderr;
};

std::ostream& operator<<(std::ostream& out, const Row& row) { return out << row.Name; }

class cliConversion : public testing::TestWithParam<Row> {};

TEST_P(cliConversion, MatchesTheContract) {
    const Row& row = GetParam();
    const ProcessResult result = RunCli(row.Args, row.Stdin);
    EXPECT_EQ(result.Stdout, row.Stdout);
    EXPECT_EQ(result.Status, row.Status);
    EXPECT_EQ(result.Stderr, row.Stderr);
}

std::string NameOf(const testing::TestParamInfo<Row>& info) { return info.param.Name; }

const std::string quotedMail = "> Dear Bob,\n>\n> The meeting is\n> at noon.\n";
const std::string lines = "one\ntwo\n\nthree\n";
const std::string headers = "Hi From: Ann Subject: x";

std::string Usage(const std::string& reason) { return "Usage Error: " + reason + " (see --help)\n"; }
std::string Dropped(int letters) {
    return "linfuse-cli: dropped " + std::to_string(letters) +
           " letters that are not ASCII; --keep-letters=1 keeps them\n";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Defaults, cliConversion, testing::Values(
    Row{"quoted_mail", {}, quotedMail, "Dear Bob, \n\nThe meeting is at noon. "},
    Row{"stats", {"--stats"}, quotedMail, "Dear Bob, \n\nThe meeting is at noon. ", 0,
        "lines in: 5, lines out: 3\n"},
    Row{"empty_input", {"--stats"}, "", "", 0, "lines in: 1, lines out: 1\n"},
    Row{"dash_is_standard_input", {"-", "--mode=keep"}, "a\n", "a\n"},
    Row{"options_after_double_dash_are_files", {"--", "--mode=keep"}, "a\n", "", 3,
        "Input Error: No such file or directory - Error Inputting --mode=keep\n"}),
    NameOf);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Trimming, cliConversion, testing::Values(
    Row{"trim_space_default", {"--mode=keep"}, "  a\n", "a\n"},
    Row{"trim_space_off", {"--mode=keep", "--trim-space=0"}, "  a\n", " a\n"},
    Row{"collapse_default", {"--mode=keep"}, "a   b\n", "a b\n"},
    Row{"collapse_off", {"--mode=keep", "--trim-space=0", "--collapse=0"}, "  a   b\n", "  a   b\n"},
    Row{"trim_tab_default", {"--mode=keep"}, "\ta\n", "a\n"},
    Row{"trim_tab_off", {"--mode=keep", "--trim-tab=0"}, "\ta\n", "\ta\n"},
    Row{"trim_char_default", {"--mode=keep"}, ">> a\n", "a\n"},
    Row{"trim_char_off", {"--mode=keep", "--trim-char=0"}, "> a\n", "> a\n"},
    Row{"lead_char_other", {"--mode=keep", "--lead-char=#"}, "## a\n> b\n", "a\n> b\n"},
    Row{"lead_char_empty", {"--mode=keep", "--lead-char="}, "> a\n", "> a\n"},
    Row{"lead_char_of_two", {"--mode=keep", "--lead-char=>>"}, ">> a\n", ">> a\n"}),
    NameOf);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Tabs, cliConversion, testing::Values(
    Row{"tabs_to_spaces", {"--mode=keep", "--trim-tab=0", "--tabs-to-spaces=1", "--tab-spaces=4"},
        "\tx\na\tbc\td\n", "    x\na   bc  d\n"},
    Row{"tab_spaces_half_down_to_even", {"--tabs-to-spaces=1", "--tab-spaces=2.5"}, "a\tb", "a b"},
    Row{"tab_spaces_half_up_to_even", {"--tabs-to-spaces=1", "--tab-spaces=3.5"}, "a\tb", "a   b"},
    Row{"tab_spaces_zero_not_repaired", {"--tab-spaces=0"}, "x\na\tb", "", 1,
        "Linfuse Processing Error: Division by zero - Error at input line  2\n"},
    Row{"tab_spaces_zero_without_tabs", {"--mode=keep", "--tab-spaces=0"}, "a\n", "a\n"},
    Row{"tab_spaces_overflow", {"--tab-spaces=32768"}, "a", "", 1,
        "Begin Processing Error: Overflow - Error at input line  1\n"}),
    NameOf);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(ReturnModes, cliConversion, testing::Values(
    Row{"keep", {"--mode=keep"}, lines, "one\ntwo\n\nthree\n"},
    Row{"delete", {"--mode=delete"}, lines, "one two  three "},
    Row{"para", {"--mode=para"}, lines, "one two \n\nthree "},
    Row{"zone", {"--mode=zone", "--zone=3"}, lines, "one\ntwo\n\nthree "},
    Row{"zone_default_56", {"--mode=zone"}, lines, "one\ntwo\n\nthree\n"},
    Row{"none", {"--mode=none"}, lines, "onetwothree"},
    Row{"last_mode_wins", {"--mode=keep", "--mode=none"}, lines, "onetwothree"},
    Row{"space_pad_off", {"--mode=delete", "--space-pad=0"}, lines, "onetwothree"}),
    NameOf);
// clang-format on

// "abc" is 3 columns: it keeps its line end while the Zone is 3 or more.
// clang-format off
INSTANTIATE_TEST_SUITE_P(ZoneText, cliConversion, testing::Values(
    Row{"leading_blank", {"--mode=zone", "--zone= 3"}, "abc\nd", "abc\nd"},
    Row{"half_down_to_even", {"--mode=zone", "--zone=2.5"}, "abc\nd", "abc d"},
    Row{"half_up_to_even", {"--mode=zone", "--zone=3.5"}, "abc\nd", "abc\nd"},
    Row{"letters_read_as_0", {"--mode=zone", "--zone=abc"}, "abc\nd", "abc d"},
    Row{"negative", {"--mode=zone", "--zone=-3"}, "abc\nd", "abc d"},
    Row{"overflow", {"--mode=zone", "--zone=99999999999"}, "abc\nd", "", 1,
        "Begin Processing Error: Overflow - Error at input line  1\n"}),
    NameOf);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Tags, cliConversion, testing::Values(
    Row{"built_in_tags", {}, headers, "Hi \nFrom: Ann \nSubject: x"},
    Row{"built_in_original", {}, "hi ----- Original Message", "hi \n----- Original Message"},
    Row{"use_tags_off", {"--use-tags=0"}, headers, headers},
    Row{"tag_replaces_built_ins", {"--tag=Ann"}, headers, "Hi From: \nAnn Subject: x"},
    Row{"tag_beginning_with_dash", {"--tag=-----Original"}, "hi -----Original Message",
        "hi \n-----Original Message"},
    // "AB" before "B" splits both; "B" before "AB" leaves no "AB" to find.
    Row{"tags_in_order_given", {"--tag=B", "--tag=AB"}, "xyAB", "xyA\nB"},
    Row{"tags_in_order_given_reversed", {"--tag=AB", "--tag=B"}, "xyAB", "xy\nA\nB"}),
    NameOf);
// clang-format on

const std::string forwarded = "From: Ann\nReply-To: ann\nDelivered-To: x\nX-Original-To: y\nSubject: Hi\n\n\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(MailEnds, cliConversion, testing::Values(
    Row{"tag_inside_longer_names", {}, forwarded,
        "From: Ann Reply-\nTo: ann Delivered-\nTo: x X-Original-\nTo: y \nSubject: Hi \n\n"},
    Row{"tag_words", {"--tag-words=1"}, forwarded,
        "From: Ann Reply-To: ann Delivered-To: x X-Original-To: y \nSubject: Hi \n\n"},
    Row{"tag_words_and_tidy", {"--tag-words=1", "--tidy=1", "--stats"}, forwarded,
        "From: Ann Reply-To: ann Delivered-To: x X-Original-To: y\nSubject: Hi\n", 0, "lines in: 8, lines out: 3\n"},
    Row{"tidy_kept_lines", {"--mode=keep", "--tidy=1"}, "one  \ntwo\t\n\n\n", "one\ntwo\n"},
    Row{"tidy_adds_the_last_line_end", {"--mode=keep", "--tidy=1"}, "one", "one\n"},
    Row{"tidy_crlf", {"--mode=keep", "--tidy=1", "--eol=crlf"}, "one \n\n", "one\r\n"},
    Row{"tidy_blanks_only", {"--mode=keep", "--tidy=1", "--stats"}, " \n\t\n", "", 0,
        "lines in: 3, lines out: 1\n"},
    Row{"tidy_raw", {"--raw", "--mode=keep", "--tidy=1"}, "a \r\n\r\n", "a\r\n"}),
    NameOf);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rewrap, cliConversion, testing::Values(
    Row{"off_by_default", {"--zone=10"}, "aaaa bbbb cccc", "aaaa bbbb cccc"},
    Row{"at_zone", {"--rewrap=1", "--zone=10"}, "aaaa bbbb cccc", "aaaa bbbb \ncccc"},
    Row{"negative_zone_fails", {"--rewrap=1", "--zone=-1", "--stats"}, "a\nb\nc\n", "", 1,
        "Rewrap Processing Error: Invalid length - Error at input line  4\n"}),
    NameOf);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(LineEnds, cliConversion, testing::Values(
    Row{"lf", {"--mode=keep"}, "a\nb\n", "a\nb\n"},
    Row{"crlf", {"--mode=keep"}, "a\r\nb\r\n", "a\nb\n"},
    Row{"cr", {"--mode=keep"}, "a\rb\r", "a\nb\n"},
    Row{"mixed", {"--mode=keep"}, "a\n\nb\r\rc\r\n\nd", "a\n\nb\n\nc\n\nd"},
    Row{"lf_lines_count", {"--mode=delete", "--stats"}, "a\nb\n", "a b ", 0,
        "lines in: 3, lines out: 1\n"},
    Row{"eol_crlf", {"--mode=keep", "--eol=crlf"}, "a\nb", "a\r\nb"},
    Row{"eol_lf", {"--mode=keep", "--eol=lf"}, "a\r\nb", "a\nb"}),
    NameOf);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Raw, cliConversion, testing::Values(
    Row{"cr_only", {"--raw", "--mode=keep"}, "a\rb\r", "a\r\nb\r\n"},
    Row{"lf_only_is_one_line", {"--raw", "--mode=keep", "--stats"}, "a\nb\n", "ab", 0,
        "lines in: 1, lines out: 1\n"},
    Row{"binary", {"--raw", "--mode=keep"}, "a\0b\x01\xff\rc"s, "ab\r\nc", 0, Dropped(1)},
    Row{"eol_ignored", {"--raw", "--mode=keep", "--eol=lf"}, "a\rb", "a\r\nb"},
    Row{"utf8_is_bytes", {"--raw"}, "a\xE4\xB8\xAD" "b", "ab", 0, Dropped(3)}),
    NameOf);
// clang-format on

// U+4E2D has no Windows-1252 form, so as text it becomes "?"; as
// Windows-1252 bytes (the whole input is not UTF-8) its three bytes are
// letters above "~", which the engine drops.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Decoding, cliConversion, testing::Values(
    Row{"utf8", {}, "a\xE4\xB8\xAD" "b", "a?b", 0, Dropped(1)},
    Row{"not_utf8_is_windows_1252", {}, "a\xE4\xB8\xAD" "b\xFF", "ab", 0, Dropped(4)},
    Row{"byte_order_mark_dropped", {"--mode=keep"}, "\xEF\xBB\xBF" "a\nb", "a\nb"},
    Row{"windows_1252_unassigned_bytes", {}, "a\x81\x8D\x8F\x90\x9D" "b", "ab"},
    Row{"nul_in_utf8", {"--mode=keep"}, "a\0b\nc"s, "ab\nc"},
    Row{"nul_in_windows_1252", {"--mode=keep"}, "a\0\xff\x80" "b\nc"s, "ab\nc", 0, Dropped(2)}),
    NameOf);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(UsageErrors, cliConversion, testing::Values(
    Row{"unknown_long", {"--bogus=1"}, "x", "", 2, Usage("unknown option --bogus")},
    Row{"unknown_short", {"-x"}, "x", "", 2, Usage("unknown option -x")},
    Row{"bad_flag_value", {"--trim-space=yes"}, "x", "", 2,
        Usage("--trim-space takes 0 or 1, not \"yes\"")},
    Row{"empty_flag_value", {"--rewrap="}, "x", "", 2, Usage("--rewrap takes 0 or 1, not \"\"")},
    Row{"bad_mode", {"--mode=Para"}, "x", "", 2,
        Usage("--mode takes keep, delete, para, zone or none, not \"Para\"")},
    Row{"bad_eol", {"--eol=cr"}, "x", "", 2, Usage("--eol takes lf or crlf, not \"cr\"")},
    Row{"bad_eol_with_raw", {"--raw", "--eol=cr"}, "x", "", 2,
        Usage("--eol takes lf or crlf, not \"cr\"")},
    Row{"bare_valued_option", {"--zone"}, "x", "", 2, Usage("--zone needs a value: --zone=TEXT")},
    Row{"flag_with_value", {"--raw=1"}, "x", "", 2, Usage("--raw takes no value")},
    Row{"two_files", {"a", "b"}, "x", "", 2, Usage("two FILEs given: \"a\" and \"b\"")},
    Row{"dash_and_a_file", {"-", "b"}, "x", "", 2, Usage("two FILEs given: \"-\" and \"b\"")},
    Row{"output_and_append", {"-o", "x", "--append=y"}, "x", "", 2,
        Usage("-o (--output) and --append cannot be used together")},
    Row{"long_output_and_append", {"--append=y", "--output=x"}, "x", "", 2,
        Usage("-o (--output) and --append cannot be used together")},
    Row{"o_without_file", {"-o"}, "x", "", 2, Usage("-o needs a FILE: -o FILE")},
    Row{"o_with_an_empty_file", {"-o", ""}, "x", "", 2, Usage("-o takes a FILE, not \"\"")},
    Row{"empty_output", {"--output="}, "x", "", 2, Usage("--output takes a FILE, not \"\"")},
    Row{"empty_append", {"--append="}, "x", "", 2, Usage("--append takes a FILE, not \"\"")},
    Row{"empty_settings", {"--settings="}, "x", "", 2, Usage("--settings takes a FILE, not \"\"")}),
    NameOf);
// clang-format on

const std::string reply =
    "> > This is a quoted line that was wrapped by\n>> the sender at\n> I agree with\n> that:\n"
    "> - eggs and\n>   bacon\n> - milk\n>\n> -- \n> Ann\nMe too.\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(MailStructure, cliConversion, testing::Values(
    Row{"quote_levels", {"--keep-quotes=1", "--stats"}, reply,
        ">> This is a quoted line that was wrapped by the sender at \n"
        "> I agree with that: - eggs and bacon - milk \n>\n> --  Ann \nMe too. ", 0,
        "lines in: 12, lines out: 5\n"},
    Row{"levels_lists_and_signature", {"--keep-quotes=1", "--keep-lists=1"}, reply,
        ">> This is a quoted line that was wrapped by the sender at \n> I agree with that: \n> - eggs and bacon \n"
        "> - milk \n>\n> -- \n> Ann\nMe too. "},
    Row{"lists_without_levels", {"--keep-lists=1"}, "Shopping:\n- eggs\n- milk\n",
        "Shopping: \n- eggs \n- milk "},
    Row{"rewrap_inside_the_zone", {"--keep-quotes=1", "--rewrap=1", "--zone=20"}, reply,
        ">> This is a \n>> quoted line that \n>> was wrapped by \n>> the sender at \n> I agree with \n"
        "> that: - eggs and \n> bacon - milk \n>\n> --  Ann \nMe too. "},
    Row{"header_block_in_a_quote", {"--keep-quotes=1", "--mode=keep"},
        "> From: Ann Sent: Monday\n> To: Bob\n", "> From: Ann \n> Sent: Monday\n> To: Bob\n"}),
    NameOf);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Version, cliConversion, testing::Values(
    Row{"version", {"--version"}, "", "linfuse-cli 1.7.50\n"}),
    NameOf);
// clang-format on

}  // namespace
}  // namespace linfuse::test
