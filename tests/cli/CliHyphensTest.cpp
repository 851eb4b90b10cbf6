// --join-hyphens and --hyphen-language through the filter, on the tests'
// own dictionaries: each case through a pipe, a named file and a redirected
// standard input; and the message when no dictionary is found.

#include "CliTestSupport.h"

#include <gtest/gtest.h>

namespace linfuse::test {
namespace {

// linfuse-cli with the dictionaries of folder.
std::vector<std::string> WithDictionaries(const std::string& folder, const std::vector<std::string>& args) {
    std::vector<std::string> argv{"/usr/bin/env", "LINFUSE_DICTIONARY_DIR=" + folder, CliPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

std::vector<std::pair<const char*, ProcessResult>> RunThreeWays(const std::string& folder,
                                                                const std::vector<std::string>& args,
                                                                const std::string& input) {
    ScratchFolder scratch;
    const std::string path = (scratch / "page.txt").string();
    WriteFile(path, input);
    std::vector<std::string> named = args;
    named.push_back(path);
    ProcessRun redirected(WithDictionaries(folder, args));
    redirected.StdinPath = path;
    return {{"pipe", RunProcess(ProcessRun(WithDictionaries(folder, args), input))},
            {"file", RunProcess(ProcessRun(WithDictionaries(folder, named)))},
            {"standard input", RunProcess(redirected)}};
}

struct HyphensCase {
    std::string Name;
    std::vector<std::string> Args;
    std::string In;
    std::string Out;
    std::string Err;
};

std::ostream& operator<<(std::ostream& out, const HyphensCase& c) { return out << c.Name; }
std::string NameOf(const testing::TestParamInfo<HyphensCase>& info) { return info.param.Name; }

const std::string page = "The exam-\nple is well-\nknown to the Anglo-\nSaxon Computer-\nprogramm.\n";

// clang-format off
const HyphensCase Cases[] = {
    {"English", {"--join-hyphens=1", "--hyphen-language=en_TEST"}, page,
     "The example is well-known to the Anglo-Saxon Computer-programm. ", ""},
    {"German", {"--join-hyphens=1", "--hyphen-language=de_TEST"}, page,
     "The exam-ple is well-known to the Anglo-Saxon Computerprogramm. ", ""},
    {"off", {"--hyphen-language=en_TEST"}, page,
     "The exam- ple is well- known to the Anglo- Saxon Computer- programm. ", ""},
    {"letters", {"--join-hyphens=1", "--hyphen-language=en_TEST", "--keep-letters=1"},
     "\uFB01nd the ex\u00ADam\u2010\nple\n", "find the example ", ""},
    {"ligature_narrowed", {"--join-hyphens=1", "--hyphen-language=en_TEST"}, "\uFB01nd the ex\u00ADam-\nple\n",
     "?nd the example ", "linfuse-cli: dropped 2 letters that are not ASCII; --keep-letters=1 keeps them\n"},
    {"quote_levels", {"--join-hyphens=1", "--hyphen-language=en_TEST", "--keep-quotes=1"},
     "> The exam-\n> ple is\n>> well-\n>> known, some-\nthing\n",
     "> The example is \n>> well-known, some- \nthing ", ""},
};
// clang-format on

class cliHyphens : public testing::TestWithParam<HyphensCase> {};

TEST_P(cliHyphens, GoThroughEveryWayIn) {
    const HyphensCase& c = GetParam();
    for (const auto& [way, result] : RunThreeWays(LINFUSE_TEST_DICTIONARIES, c.Args, c.In)) {
        SCOPED_TRACE(way);
        EXPECT_EQ(result.Stdout, c.Out);
        EXPECT_EQ(result.Stderr, c.Err);
        EXPECT_EQ(result.Status, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, cliHyphens, testing::ValuesIn(Cases), NameOf);

TEST(cliHyphensMissing, WithoutADictionaryTheHyphensStayAndStandardErrorSaysSo) {
    ScratchFolder empty;
    for (const auto& [way, result] :
         RunThreeWays(empty.Path().string(), {"--join-hyphens=1", "--hyphen-language=en_TEST"}, "The exam-\nple\n")) {
        SCOPED_TRACE(way);
        EXPECT_EQ(result.Stdout, "The exam-ple ");
        EXPECT_EQ(result.Stderr,
                  "linfuse-cli: no hyphenation dictionary for en_TEST in " + empty.Path().string() +
                      ", so every hyphen stays; install hunspell-en-us or another hunspell dictionary\n");
        EXPECT_EQ(result.Status, 0);
    }
}

}  // namespace
}  // namespace linfuse::test
