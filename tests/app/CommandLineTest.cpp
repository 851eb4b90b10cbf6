// The window program's command line: which arguments are options, and the
// path that everything else makes.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace linfuse::test {
namespace {

using app::Request;

struct CommandCase {
    const char* name;
    QStringList arguments;  // after the program's name
    Request request;
    QString path;
};

void PrintTo(const CommandCase& test, std::ostream* out) { *out << test.name; }

class commandLine : public ::testing::TestWithParam<CommandCase> {};

TEST_P(commandLine, TakesOnlyALoneOptionOrALeadingDoubleDash) {
    const app::Command command = app::ParseCommandLine(QStringList{QStringLiteral("linfuse")} + GetParam().arguments);
    EXPECT_EQ(command.request, GetParam().request);
    EXPECT_EQ(command.path, GetParam().path);
}

const QString Help = QStringLiteral("--help");
const QString Version = QStringLiteral("--version");
const QString Convert = QStringLiteral("--convert-clipboard");
const QString Ends = QStringLiteral("--");

// clang-format off
INSTANTIATE_TEST_SUITE_P(app, commandLine, ::testing::Values(
    CommandCase{"nothing", {}, Request::Window, {}},
    CommandCase{"help", {Help}, Request::Help, {}},
    CommandCase{"version", {Version}, Request::Version, {}},
    CommandCase{"convert", {Convert}, Request::ConvertClipboard, {}},
    CommandCase{"help with more is a path", {Help, QStringLiteral("x")}, Request::Window, QStringLiteral("--help x")},
    CommandCase{"two options are a path", {Convert, Version}, Request::Window,
                QStringLiteral("--convert-clipboard --version")},
    CommandCase{"a path after help", {QStringLiteral("a.txt"), Help}, Request::Window, QStringLiteral("a.txt --help")},
    CommandCase{"double dash ends the options", {Ends, Help}, Request::Window, Help},
    CommandCase{"double dash then words", {Ends, QStringLiteral("a "), QStringLiteral("b")}, Request::Window,
                QStringLiteral("a  b")},
    CommandCase{"only the first double dash goes", {Ends, Ends}, Request::Window, Ends},
    CommandCase{"a lone double dash: nothing", {Ends}, Request::Window, {}},
    CommandCase{"a later double dash stays", {QStringLiteral("a"), Ends}, Request::Window, QStringLiteral("a --")},
    CommandCase{"other dashes are a path", {QStringLiteral("-h")}, Request::Window, QStringLiteral("-h")},
    CommandCase{"an unknown option is a path", {QStringLiteral("--help=1")}, Request::Window,
                QStringLiteral("--help=1")}),
    [](const auto& test) {
        std::string name = test.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });
// clang-format on

}  // namespace
}  // namespace linfuse::test
