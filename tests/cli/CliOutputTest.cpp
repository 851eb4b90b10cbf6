// What -o replaces and what it writes into: descriptors the shell opened, a
// link's target, the file's owner and mode, a file of several names, a
// read-only file even for root, and the temporary file when a signal comes.

#include "CliTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace linfuse::test {
namespace {
namespace fs = std::filesystem;

const std::string mail = "> one\r\n> two\r\n";
const std::string converted = "one two ";

struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info;
}

class cliOutput : public testing::Test {
protected:
    ScratchFolder folder;
    const std::string path = folder / "out.txt";
};

// A name for a descriptor of the program writes into what the shell opened:
// "-o /dev/stdout >> log" appends to the log and keeps what it held.
struct DescriptorCase {
    std::string Name;
    std::string Target;
    std::string Redirection;  // of the log, as the shell makes it
};

std::ostream& operator<<(std::ostream& out, const DescriptorCase& c) { return out << c.Name; }

class cliOutputIntoADescriptor : public cliOutput, public testing::WithParamInterface<DescriptorCase> {};

TEST_P(cliOutputIntoADescriptor, KeepsWhatTheFileHeld) {
    const DescriptorCase& c = GetParam();
    WriteFile(path, "earlier lines\n");
    const std::string command = "exec " + CliPath() + " -o " + c.Target + " " + c.Redirection + path;
    const ProcessResult result = RunProcess(ProcessRun({"/bin/sh", "-c", command}, mail));
    EXPECT_EQ(result.Status, 0) << result.Stderr;
    EXPECT_EQ(ReadFile(path), "earlier lines\n" + converted);
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"out.txt"});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, cliOutputIntoADescriptor, testing::Values(
    DescriptorCase{"dev_stdout", "/dev/stdout", ">>"},
    DescriptorCase{"dev_stderr", "/dev/stderr", "2>>"},
    DescriptorCase{"dev_fd", "/dev/fd/1", ">>"},
    DescriptorCase{"proc_self_fd", "/proc/self/fd/3", "3>>"}),
    [](const auto& test) { return test.param.Name; });
// clang-format on

TEST_F(cliOutput, ADescriptorThatIsNotOpenForWritingIsRefused) {
    WriteFile(path, "old");
    const std::string command = "exec " + CliPath() + " -o /proc/self/fd/3 3<" + path;
    const ProcessResult result = RunProcess(ProcessRun({"/bin/sh", "-c", command}, mail));
    EXPECT_EQ(result.Stderr, "Output Error: Bad file descriptor - Error Outputting /proc/self/fd/3\n");
    EXPECT_EQ(result.Status, 3);
    EXPECT_EQ(ReadFile(path), "old");
}

TEST_F(cliOutput, ADanglingLinkGetsItsTargetMade) {
    const std::string link = folder / "link.txt";
    fs::create_symlink("made.txt", link);
    const ProcessResult result = RunCli({"-o", link}, mail);
    EXPECT_EQ(result.Status, 0) << result.Stderr;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(folder / "made.txt"), converted);
}

TEST_F(cliOutput, AChainOfLinksReplacesTheLastTarget) {
    WriteFile(path, "old");
    fs::create_symlink(path, folder / "second");
    fs::create_symlink("second", folder / "first");
    EXPECT_EQ(RunCli({"-o", folder / "first"}, mail).Status, 0);
    EXPECT_TRUE(fs::is_symlink(folder / "first"));
    EXPECT_TRUE(fs::is_symlink(folder / "second"));
    EXPECT_EQ(ReadFile(path), converted);
}

TEST_F(cliOutput, AFileOfSeveralNamesIsNotReplaced) {
    WriteFile(path, "old");
    ASSERT_EQ(link(path.c_str(), (folder / "other.txt").c_str()), 0);
    const ProcessResult result = RunCli({"-o", path}, mail);
    EXPECT_EQ(result.Stderr, "Output Error: Has other names: not replaced - Error Outputting " + path + "\n");
    EXPECT_EQ(result.Status, 3);
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(ReadFile(folder / "other.txt"), "old");
    EXPECT_EQ(FolderNames(folder.Path()), (std::vector<std::string>{"other.txt", "out.txt"}));
}

// Run as is: root's access() lets everything through, the mode bits still say no.
TEST_F(cliOutput, AReadOnlyFileIsRefusedEvenForRoot) {
    WriteFile(path, "old");
    chmod(path.c_str(), 0444);
    const ProcessResult result = RunCli({"-o", path}, mail);
    EXPECT_EQ(result.Stderr, "Output Error: Permission denied - Error Outputting " + path + "\n");
    EXPECT_EQ(result.Status, 3);
    EXPECT_EQ(ReadFile(path), "old");
}

TEST_F(cliOutput, TheModeStaysWithoutTheSetIdBits) {
    WriteFile(path, "old");
    chmod(path.c_str(), 06750);
    ASSERT_EQ(RunCli({"-o", path}, mail).Status, 0);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0750u);
}

TEST_F(cliOutput, RootKeepsTheOwnerAndGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    WriteFile(path, "old");
    ASSERT_EQ(chown(path.c_str(), 4321, 8765), 0);
    ASSERT_EQ(RunCli({"-o", path}, mail).Status, 0);
    const struct stat info = StatOf(path);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 8765u);
    EXPECT_EQ(ReadFile(path), converted);
}

// The program has made its temporary file and waits for its input when the
// signal comes: the old file stays whole and nothing is left beside it.
class cliOutputSignal : public cliOutput, public testing::WithParamInterface<int> {};

TEST_P(cliOutputSignal, TakesTheTemporaryFileAlong) {
    const int signal = GetParam();
    WriteFile(path, "old");
    FolderWatch watch(folder.Path());
    ProcessRun run({CliPath(), "-o", path}, mail);
    run.BeforeInput = [&](pid_t pid) {
        EXPECT_TRUE(watch.WaitFor(".linfuse-cli-", std::chrono::seconds(60)))
            << "no temporary file beside " << path << " within 60 s";
        kill(pid, signal);
    };
    const ProcessResult result = RunProcess(run);
    EXPECT_EQ(result.Status, 128 + signal);
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"out.txt"});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Signals, cliOutputSignal, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& test) { return std::string(sigabbrev_np(test.param)); });
// clang-format on

}  // namespace
}  // namespace linfuse::test
