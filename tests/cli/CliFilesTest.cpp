// linfuse-cli's input file, -o, --append and standard output, on real files
// and pipes.

#include "CliTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace linfuse::test {
namespace {
namespace fs = std::filesystem;

const std::string mail = "> one\r\n> two\r\n";
const std::string converted = "one two ";

mode_t PermissionBits(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

class cliFiles : public testing::Test {
protected:
    ScratchFolder folder;
};

TEST_F(cliFiles, ReadsTheNamedFile) {
    WriteFile(folder / "mail.txt", mail);
    const ProcessResult result = RunCli({folder / "mail.txt"}, "ignored");
    EXPECT_EQ(result.Stdout, converted);
    EXPECT_EQ(result.Status, 0);
}

TEST_F(cliFiles, InputFailuresNameThePathAsTyped) {
    fs::create_directory(folder / "sub");
    const struct {
        std::string Path;
        std::string Reason;
    } cases[] = {{folder / "missing.txt", "No such file or directory"}, {folder / "sub", "Is a directory"}};
    for (const auto& c : cases) {
        const ProcessResult result = RunCli({"--stats", c.Path});
        EXPECT_EQ(result.Stderr, "Input Error: " + c.Reason + " - Error Inputting " + c.Path + "\n");
        EXPECT_EQ(result.Status, 3);
        EXPECT_EQ(result.Stdout, "");
    }
}

// A FILE that is a device would be read without end (/dev/zero) or wait
// for a terminal: refused at once, under a memory cap should it be read.
TEST_F(cliFiles, AnInputThatIsNeitherAFileNorAPipeIsRefused) {
    for (const std::string device : {"/dev/zero", "/dev/null"}) {
        const ProcessResult result = RunProcess(ProcessRun(UnderMemoryCap({CliPath(), device})));
        EXPECT_EQ(result.Stderr, "Input Error: Not a regular file or a pipe - Error Inputting " + device + "\n");
        EXPECT_EQ(result.Status, 3);
    }
}

TEST_F(cliFiles, ANamedPipeIsReadAsAPipe) {
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Within a deadline: a program that opened the pipe twice would wait
    // for a second writer for ever.
    ProcessRun run({"/usr/bin/timeout", "--signal=KILL", "60", CliPath(), fifo});
    // The writer's open waits for the program's: then the text, and the end.
    run.BeforeInput = [&](pid_t) {
        const int writer = open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(writer, 0);
        EXPECT_EQ(write(writer, mail.data(), mail.size()), static_cast<ssize_t>(mail.size()));
        close(writer);
    };
    const ProcessResult result = RunProcess(run);
    EXPECT_EQ(result.Stdout, converted);
    EXPECT_EQ(result.Status, 0) << "the program was still waiting after 60 s";
}

TEST_F(cliFiles, StandardInputFailureNamesStandardInput) {
    ProcessRun run({CliPath()});
    run.StdinPath = folder.Path().string();
    const ProcessResult result = RunProcess(run);
    EXPECT_EQ(result.Stderr, "Input Error: Is a directory - Error Inputting standard input\n");
    EXPECT_EQ(result.Status, 3);
}

TEST_F(cliFiles, OutputReplacesTheFileAndKeepsItsPermissionBits) {
    const std::string path = folder / "out.txt";
    WriteFile(path, "a much longer old text than the result\n");
    chmod(path.c_str(), 0640);
    const ProcessResult result = RunCli({"-o", path, "--eol=crlf", "--mode=keep"}, "a\nb\n");
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Stdout, "");
    EXPECT_EQ(ReadFile(path), "a\r\nb\r\n");
    EXPECT_EQ(PermissionBits(path), 0640u);
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"out.txt"});
}

TEST_F(cliFiles, NewOutputFileGetsTheUmasksBits) {
    const std::string path = folder / "new.txt";
    const mode_t old = umask(027);
    const ProcessResult result = RunCli({"--output=" + path}, mail);
    umask(old);
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(ReadFile(path), converted);
    EXPECT_EQ(PermissionBits(path), 0640u);
}

TEST_F(cliFiles, OutputThroughALinkReplacesItsTarget) {
    const std::string target = folder / "target.txt";
    const std::string link = folder / "link.txt";
    WriteFile(target, "old");
    fs::create_symlink(target, link);
    EXPECT_EQ(RunCli({"-o", link}, mail).Status, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), converted);
}

// A pipe is not replaced by a file: the text goes into it.
TEST_F(cliFiles, OutputIntoAPipeWritesIntoIt) {
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Open for reading first, so that the program's open for writing does not wait.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(RunCli({"-o", fifo}, mail).Status, 0);
    char buffer[64] = {};
    const ssize_t got = read(reader, buffer, sizeof buffer);
    close(reader);
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), converted);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// Every failed -o leaves the folder as it was: the old file whole, no
// temporary file behind.
struct FailedOutput {
    std::string Name;
    std::string OutputName;  // within the scratch folder
    std::string Reason;
};

std::ostream& operator<<(std::ostream& out, const FailedOutput& c) { return out << c.Name; }

class cliFailedOutput : public testing::TestWithParam<FailedOutput> {
protected:
    ScratchFolder folder;
};

TEST_P(cliFailedOutput, KeepsTheOldFileWhole) {
    const FailedOutput& c = GetParam();
    WriteFile(folder / "old.txt", "old text");
    fs::create_directory(folder / "sub");
    const std::string path = folder / c.OutputName;
    const ProcessResult result = RunCli({"-o", path}, mail);
    EXPECT_EQ(result.Stderr, "Output Error: " + c.Reason + " - Error Outputting " + path + "\n");
    EXPECT_EQ(result.Status, 3);
    EXPECT_EQ(ReadFile(folder / "old.txt"), "old text");
    EXPECT_EQ(FolderNames(folder.Path()), (std::vector<std::string>{"old.txt", "sub"}));
    EXPECT_TRUE(fs::is_empty(folder / "sub"));
}

INSTANTIATE_TEST_SUITE_P(Paths, cliFailedOutput,
                         testing::Values(FailedOutput{"missing_folder", "missing/out.txt", "No such file or directory"},
                                         FailedOutput{"under_a_file", "old.txt/out.txt", "Not a directory"},
                                         FailedOutput{"onto_a_folder", "sub", "Is a directory"}),
                         [](const auto& test) { return test.param.Name; });

TEST_F(cliFiles, FailedConversionLeavesTheOutputFileAlone) {
    const std::string path = folder / "out.txt";
    WriteFile(path, "old text");
    const ProcessResult result = RunCli({"-o", path, "--rewrap=1", "--zone=-1"}, "a b c");
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(ReadFile(path), "old text");
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"out.txt"});
}

// Where permission bits refuse the program: the failure names the path as
// given, and the file and its folder stay as they were.
struct Refused {
    std::string Name;
    std::string File;    // within the scratch folder, holding "old text"
    std::string Locked;  // the file or its folder, given Mode
    mode_t Mode;
    bool Output;  // -o FILE, else FILE as the input
};

std::ostream& operator<<(std::ostream& out, const Refused& c) { return out << c.Name; }

class cliRefused : public testing::TestWithParam<Refused> {
protected:
    ScratchFolder folder;
};

TEST_P(cliRefused, IsPermissionDeniedAndChangesNothing) {
    const Refused& c = GetParam();
    const std::string path = folder / c.File;
    fs::create_directories(fs::path(path).parent_path());
    WriteFile(path, "old text");
    chmod((folder / c.Locked).c_str(), c.Mode);
    const auto argv = UnprivilegedCli(c.Output ? std::vector<std::string>{"-o", path} : std::vector<std::string>{path});
    if (!argv) GTEST_SKIP() << noUnprivilegedRun;
    const ProcessResult result = RunProcess(ProcessRun(*argv, c.Output ? mail : std::string()));
    EXPECT_EQ(result.Stderr, c.Output ? "Output Error: Permission denied - Error Outputting " + path + "\n"
                                      : "Input Error: Permission denied - Error Inputting " + path + "\n");
    EXPECT_EQ(result.Status, 3);
    EXPECT_EQ(result.Stdout, "");
    chmod((folder / c.Locked).c_str(), 0700);  // so that this user can look
    EXPECT_EQ(ReadFile(path), "old text");
    EXPECT_EQ(FolderNames(fs::path(path).parent_path()), std::vector<std::string>{fs::path(path).filename()});
}

INSTANTIATE_TEST_SUITE_P(Cases, cliRefused,
                         testing::Values(Refused{"unreadable_input", "secret.txt", "secret.txt", 0, false},
                                         Refused{"output_into_a_read_only_folder", "ro/out.txt", "ro", 0555, true},
                                         Refused{"output_over_a_read_only_file", "out.txt", "out.txt", 0444, true}),
                         [](const auto& test) { return test.param.Name; });

TEST_F(cliFiles, AppendCreatesThenAdds) {
    const std::string path = folder / "log.txt";
    EXPECT_EQ(RunCli({"--append=" + path, "--mode=keep"}, "a\n").Status, 0);
    EXPECT_EQ(ReadFile(path), "a\n");
    const ProcessResult second = RunCli({"--append=" + path, "--mode=keep", "--eol=crlf"}, "b\n");
    EXPECT_EQ(second.Status, 0);
    EXPECT_EQ(second.Stdout, "");
    EXPECT_EQ(ReadFile(path), "a\nb\r\n");
}

TEST_F(cliFiles, AppendFailureNamesThePath) {
    const std::string path = folder / "missing" / "log.txt";
    const ProcessResult result = RunCli({"--append=" + path}, mail);
    EXPECT_EQ(result.Stderr, "Append Error: No such file or directory - Error Appending " + path + "\n");
    EXPECT_EQ(result.Status, 3);
}

TEST(cliStandardOutput, AFailedWriteIsAnOutputError) {
    ProcessRun run({CliPath(), "--stats"}, mail);
    run.StdoutPath = "/dev/full";
    const ProcessResult result = RunProcess(run);
    EXPECT_EQ(result.Stderr, "Output Error: No space left on device - Error Outputting standard output\n");
    EXPECT_EQ(result.Status, 3);
}

// The output is far larger than a pipe holds, so the program is still
// writing when the reader goes away after one byte, as "| head -c 1" does.
TEST(cliStandardOutput, AReaderThatLeavesEarlyEndsItQuietly) {
    ProcessRun run({CliPath(), "--mode=keep", "--stats"}, std::string(8 << 20, 'x') + "\n");
    run.CloseStdoutAfter = 1;
    const ProcessResult result = RunProcess(run);
    EXPECT_GE(result.Stdout.size(), 1u);
    EXPECT_LT(result.Stdout.size(), std::size_t{8 << 20});
    EXPECT_EQ(result.Stderr, "");
    EXPECT_EQ(result.Status, 0);
}

TEST(cliHelp, ListsEveryOptionWithItsCaptionAndDefault) {
    const ProcessResult result = RunCli({"--help"});
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Stderr, "");
    for (const char* text : {"--trim-space=0|1",
                             "--trim-tab=0|1",
                             "--trim-char=0|1",
                             "--lead-char=TEXT",
                             "--mode=keep|delete|para|zone|none",
                             "--zone=TEXT",
                             "--space-pad=0|1",
                             "--collapse=0|1",
                             "--tabs-to-spaces=0|1",
                             "--tab-spaces=TEXT",
                             "--use-tags=0|1",
                             "--tag=TEXT",
                             "--rewrap=0|1",
                             "--raw",
                             "--eol=lf|crlf",
                             "--stats",
                             "-o FILE",
                             "--output=FILE",
                             "--append=FILE",
                             "--help",
                             "--version"})
        EXPECT_NE(result.Stdout.find(text), std::string::npos) << text;
    for (const char* text : {"\"Space\" (chkTrimSpace); default 1", "\"no linfuse\"", "\"2+CR>2CR\"",
                             "(txtZone), read by its leading number; default \"56\"", "(chkTabSpaces); default 0",
                             "(txtTabSpaces), as typed; default \"8\"", "\"ReWrap\" (chkReWrap); default 0",
                             "\"----- Original\" \"-----Original\" \"Bcc:\""})
        EXPECT_NE(result.Stdout.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace linfuse::test
