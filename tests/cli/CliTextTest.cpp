// Line ends in and out of the engine, in place.

#include "CliText.h"

#include <gtest/gtest.h>

namespace linfuse::cli {
namespace {

TEST(cliLineEnds, EveryLineEndReachesTheEngineAsACr) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb\n", "a\rb\r"}, {"\n\n", "\r\r"},  // a CR written here does not pair with the next LF
        {"a\r\nb", "a\r\nb"},                    // the engine drops the LF of a pair
        {"\r\n\n", "\r\n\r"}, {"\n\r\n", "\r\r\n"}, {"a\rb", "a\rb"}, {"", ""},
    };
    for (const auto& [in, expected] : cases) {
        std::string text = in;
        EndLinesWithCr(text);
        EXPECT_EQ(text, expected) << testing::PrintToString(in);
    }
}

TEST(cliLineEnds, CrLfPairsBecomeLf) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\r\nb\r\n", "a\nb\n"}, {"\r\n\r\n", "\n\n"}, {"a\rb\r", "a\rb\r"},  // a CR without its LF stays
        {"\r\r\n", "\r\n"},       {"abc", "abc"},       {"", ""},
    };
    for (const auto& [in, expected] : cases) {
        std::string text = in;
        CrLfToLf(text);
        EXPECT_EQ(text, expected) << testing::PrintToString(in);
    }
}

}  // namespace
}  // namespace linfuse::cli
