// Bad input and failed writes through the built linfuse-cli: binary bytes are
// converted, a write that stops part way never costs the old content, and an
// input past the engine's 32-bit limit ends in the overflow report.

#include "CliTestSupport.h"
#include "WriteLimits.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace linfuse::test {
namespace {
namespace fs = std::filesystem;

// What the engine may put out: tab, CR LF pairs and the printable ASCII bytes.
// Without --raw each pair leaves as a LF.
bool OnlyEngineBytes(const std::string& text, bool raw) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\t' || (c >= 0x20 && c <= 0x7E)) continue;
        if (!raw && c == '\n') continue;
        if (raw && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(byte(rng));
    return bytes;
}

class cliReliabilityBinary : public testing::TestWithParam<bool> {
protected:
    std::vector<std::string> Args(std::vector<std::string> args) const {
        if (GetParam()) args.insert(args.begin(), "--raw");
        return args;
    }
};

TEST_P(cliReliabilityBinary, NulAndControlBytesAreDropped) {
    const std::string input(
        "a\0b\0\0c\r\n\0d\x01\x02\x1b\x7f"
        "e",
        15);
    const ProcessResult result = RunCli(Args({"--mode=keep"}), input);
    EXPECT_EQ(result.Stdout, GetParam() ? "abc\r\nde" : "abc\nde");
    EXPECT_EQ(result.Stderr, "");
    EXPECT_EQ(result.Status, 0);
}

TEST_P(cliReliabilityBinary, RandomBytesGivePrintableText) {
    ScratchFolder folder;
    const std::string path = folder / "random.bin";
    const std::string input = RandomBytes(256 << 10, 9);
    WriteFile(path, input);
    for (const char* mode : {"--mode=keep", "--mode=para", "--mode=zone"}) {
        SCOPED_TRACE(mode);
        const ProcessResult result = RunCli(Args({mode, "--stats", "--rewrap=1", "--zone=40", path}));
        EXPECT_EQ(result.Status, 0) << result.Stderr;
        EXPECT_FALSE(result.Stdout.empty());
        EXPECT_TRUE(OnlyEngineBytes(result.Stdout, GetParam()));
        if (GetParam()) {  // only CR ends a line of raw input
            const auto returns = std::count(input.begin(), input.end(), '\r');
            EXPECT_EQ(result.Stderr.rfind("lines in: " + std::to_string(returns + 1) + ",", 0), 0u) << result.Stderr;
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Input, cliReliabilityBinary, testing::Bool(),
                         [](const auto& test) { return test.param ? "raw" : "text"; });
// clang-format on

// A write that stops part way: old content stays whole under -o, and --append
// keeps every old byte (a part of the new text may follow them).
enum class Cut { FullDisk, SizeLimit, KilledAtLimit };

struct StoppedWrite {
    std::string Name;
    Cut How;
    bool Append;
};

std::ostream& operator<<(std::ostream& out, const StoppedWrite& c) { return out << c.Name; }

class cliReliabilityStoppedWrite : public testing::TestWithParam<StoppedWrite> {
protected:
    const std::string oldText = std::string(3000, 'o');   // most of one page of the disk
    const std::string newText = std::string(12000, 'n');  // more than any cut lets through
    static constexpr rlim_t sizeLimit = 4000;
};

TEST_P(cliReliabilityStoppedWrite, LeavesTheOldContent) {
    const StoppedWrite& c = GetParam();
    ScratchFolder scratch;
    const fs::path folder = scratch / "disk";
    fs::create_directory(folder);
    std::optional<FullDisk> disk;
    if (c.How == Cut::FullDisk) {
        disk.emplace(folder);
        if (!disk->Mounted()) GTEST_SKIP() << FullDisk::notMountable;
    }
    const std::string path = folder / "out.txt";
    WriteFile(path, oldText);
    const std::vector<std::string> before = FolderNames(folder);

    const std::vector<std::string> args{"--mode=keep", "--raw", c.Append ? "--append=" + path : "--output=" + path};
    ProcessResult result;
    if (disk) {
        disk->Fill();
        result = RunCli(args, newText);
    } else {
        FileSizeLimit limit(sizeLimit,
                            c.How == Cut::SizeLimit ? FileSizeLimit::Signal::Ignored : FileSizeLimit::Signal::Kills);
        result = RunCli(args, newText);
    }

    const std::string now = ReadFile(path);
    if (c.Append) {
        EXPECT_EQ(now.substr(0, oldText.size()), oldText);
        EXPECT_GT(now.size(), oldText.size());  // the part that fitted
        EXPECT_LT(now.size(), oldText.size() + newText.size());
    } else {
        EXPECT_EQ(now, oldText);
    }
    if (c.How == Cut::KilledAtLimit) {
        EXPECT_EQ(result.Status, 128 + SIGXFSZ);
        EXPECT_EQ(FolderNames(folder), before) << "the signal takes the temporary file along";
        return;
    }
    const std::string reason = c.How == Cut::FullDisk ? "No space left on device" : "File too large";
    EXPECT_EQ(result.Stderr, c.Append ? "Append Error: " + reason + " - Error Appending " + path + "\n"
                                      : "Output Error: " + reason + " - Error Outputting " + path + "\n");
    EXPECT_EQ(result.Status, 3);
    std::vector<std::string> after = before;
    if (disk) after = {FullDisk::fillerName, "out.txt"};
    EXPECT_EQ(FolderNames(folder), after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cuts, cliReliabilityStoppedWrite, testing::Values(
    StoppedWrite{"output_full_disk", Cut::FullDisk, false},
    StoppedWrite{"append_full_disk", Cut::FullDisk, true},
    StoppedWrite{"output_size_limit", Cut::SizeLimit, false},
    StoppedWrite{"append_size_limit", Cut::SizeLimit, true},
    StoppedWrite{"output_killed", Cut::KilledAtLimit, false},
    StoppedWrite{"append_killed", Cut::KilledAtLimit, true}),
    [](const auto& test) { return test.param.Name; });
// clang-format on

TEST(cliReliabilityAppend, OntoAReadOnlyFileIsRefused) {
    ScratchFolder folder;
    const std::string path = folder / "log.txt";
    WriteFile(path, "old text");
    chmod(path.c_str(), 0444);
    const auto argv = UnprivilegedCli({"--append=" + path});
    if (!argv) GTEST_SKIP() << noUnprivilegedRun;
    const ProcessResult result = RunProcess(ProcessRun(*argv, "> new\n"));
    EXPECT_EQ(result.Stderr, "Append Error: Permission denied - Error Appending " + path + "\n");
    EXPECT_EQ(result.Status, 3);
    EXPECT_EQ(ReadFile(path), "old text");
}

// A run that streams holds no more memory on its way than at its start, so
// it cannot run out once its result has begun to leave: a line of 40 MB
// without a blank, rewrapped, under a cap of 32 MB on the data memory. (A
// run that fails says so with status 1 only when it has written nothing.)
class cliReliabilityStreamMemory : public testing::TestWithParam<bool> {};

TEST_P(cliReliabilityStreamMemory, ALongLineWithoutBlanksGoesOutInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more memory than any cap allows";
#endif
    ScratchFolder folder;
    const std::string path = folder / "line.txt";
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "hello world\n";
    text += std::string(40 << 20, 'x') + "\n";
    WriteFile(path, text);
    std::vector<std::string> args{CliPath(), "--rewrap=1", path};
    if (GetParam()) args.push_back("--raw");
    const ProcessResult free = RunProcess(ProcessRun(args));
    ASSERT_EQ(free.Status, 0) << free.Stderr;
    args.insert(args.begin(), {"/usr/bin/prlimit", "--data=" + std::to_string(32 << 20), "--"});
    const ProcessResult capped = RunProcess(ProcessRun(args));
    EXPECT_EQ(capped.Stderr, "");
    EXPECT_EQ(capped.Status, 0);
    EXPECT_TRUE(capped.Stdout == free.Stdout)
        << "the capped run gave " << capped.Stdout.size() << " bytes, not " << free.Stdout.size();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Input, cliReliabilityStreamMemory, testing::Bool(),
                         [](const auto& test) { return test.param ? "raw" : "text"; });
// clang-format on

// Inputs past the engine's 32-bit limit, as sparse files, so the disk holds
// nothing (on a tmpfs where there is one: its holes read fastest), read
// under a cap on the address space of 1 GiB: the limit counts characters,
// and a file whose size alone rules the run out is refused before a byte of
// it is read or held.
class cliReliabilityOverflow : public testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than any cap allows";
#endif
        if (access(prlimit, X_OK) != 0) GTEST_SKIP() << prlimit << " is missing";
    }
    void TearDown() override { fs::remove(path); }

    // A hole of size bytes less the tail, then the tail.
    void Sparse(std::uint64_t size, const std::string& tail = {}) const {
        std::ofstream(path).close();
        fs::resize_file(path, size - tail.size());
        std::ofstream(path, std::ios::binary | std::ios::app) << tail;
    }

    ProcessResult RunCapped(std::vector<std::string> args) const {
        std::vector<std::string> argv{prlimit, "--as=" + std::to_string(std::uint64_t{1} << 30), "--", CliPath()};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.push_back(path);
        return RunProcess(ProcessRun(argv));
    }

    static void ExpectOverflowReport(const ProcessResult& result) {
        EXPECT_EQ(result.Stderr, "Begin Processing Error: Overflow - Error at input line  1\n");
        EXPECT_EQ(result.Status, 1);
        EXPECT_EQ(result.Stdout, "");
    }

    static std::uint64_t AvailableMemory() {
        std::ifstream meminfo("/proc/meminfo");
        for (std::string line; std::getline(meminfo, line);)
            if (line.rfind("MemAvailable:", 0) == 0) return std::stoull(line.substr(13)) << 10;
        return 0;
    }

    static constexpr const char* prlimit = "/usr/bin/prlimit";
    static constexpr std::uint64_t limit = (std::uint64_t{1} << 31) - 1;
    ScratchFolder folder;
    const std::string path = (access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : folder.Path()) /
                             ("linfuse-huge-" + std::to_string(getpid()) + ".txt");
};

TEST_F(cliReliabilityOverflow, RawBytesPastTheLimitAreRefusedBeforeTheyAreRead) {
    Sparse(limit + 1);
    ExpectOverflowReport(RunCapped({"--raw"}));
}

TEST_F(cliReliabilityOverflow, TextPastFourBytesACharacterIsRefusedBeforeItIsRead) {
    Sparse(4 * limit + 1);
    ExpectOverflowReport(RunCapped({}));
}

TEST_F(cliReliabilityOverflow, TextCharactersPastTheLimitAreCountedNotHeld) {
    Sparse(limit + 1);
    ExpectOverflowReport(RunCapped({"--stats"}));
}

TEST_F(cliReliabilityOverflow, AFileWithinTheLimitButPastTheMemoryIsAnInputError) {
    Sparse(limit);
    const ProcessResult result = RunCapped({"--raw"});
    EXPECT_EQ(result.Stderr, "Input Error: Cannot allocate memory - Error Inputting " + path + "\n");
    EXPECT_EQ(result.Status, 3);
}

// More bytes than the limit, fewer characters: a text of NULs, which the
// line pass drops, ending in two-byte characters, which it drops too, each
// with a letter. Converted whole, so it needs the memory of its characters.
TEST_F(cliReliabilityOverflow, Utf8TextPastTheLimitInBytesButNotInCharactersIsConverted) {
    if (AvailableMemory() < (std::uint64_t{6} << 30))
        GTEST_SKIP() << "less than 6 GiB of memory available for 2 GiB of characters";
    constexpr std::size_t letters = 1 << 20;
    std::string tail;
    for (std::size_t i = 0; i < letters; ++i)
        tail +=
            "\xC3\xA9"
            "a";
    Sparse(limit + 1, tail);
    const ProcessResult result = RunProcess(ProcessRun({CliPath(), "--mode=keep", path}));
    EXPECT_EQ(result.Stderr, "linfuse-cli: dropped " + std::to_string(letters) +
                                 " letters that are not ASCII; --keep-letters=1 keeps them\n");
    EXPECT_EQ(result.Status, 0);
    EXPECT_TRUE(result.Stdout == std::string(letters, 'a')) << "the text differs";
}

}  // namespace
}  // namespace linfuse::test
