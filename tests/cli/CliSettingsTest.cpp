// linfuse-cli --settings: the options and the tag list from a settings file
// of the window's form, read as start-up reads them, under the options typed.

#include "CliTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <sys/stat.h>

namespace linfuse::test {
namespace {
namespace fs = std::filesystem;

// Every option shows in its conversion.
const std::string sample =
    "> Dear Bob,\n"
    ">\n"
    ">  The   meeting is\tat noon.\n"
    "\t\tIndented  by tabs, From: Ann Zed: Abc: x -- y\n"
    "# hash quoted line\n"
    "- short\n"
    "\n"
    "a\tb\tc and a line that runs past the twentieth column\n";

class cliSettings : public testing::Test {
protected:
    std::string Settings(const std::string& ini) {
        const std::string path = folder / "stored.conf";
        WriteFile(path, ini);
        return path;
    }
    ProcessResult WithSettings(const std::string& ini, std::vector<std::string> args = {},
                               const std::string& in = sample) {
        args.push_back("--settings=" + Settings(ini));
        return RunCli(args, in);
    }

    ScratchFolder folder;
};

// A stored option converts as its command-line flag does.
struct StoredOption {
    std::string Name;
    std::string Ini;
    std::vector<std::string> Flags;
    bool Changes = true;  // the sample's conversion differs from a fresh store's
};

std::ostream& operator<<(std::ostream& out, const StoredOption& row) { return out << row.Name; }

class cliStoredOption : public cliSettings, public testing::WithParamInterface<StoredOption> {};

TEST_P(cliStoredOption, ConvertsAsItsFlag) {
    const StoredOption& row = GetParam();
    const ProcessResult stored = WithSettings("[Settings]\n" + row.Ini);
    const ProcessResult flagged = RunCli(row.Flags, sample);
    ASSERT_EQ(stored.Stderr, "");
    ASSERT_EQ(stored.Status, 0);
    EXPECT_EQ(stored.Stdout, flagged.Stdout);
    if (row.Changes) {
        EXPECT_NE(stored.Stdout, RunCli({}, sample).Stdout) << "the sample does not show it";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Options, cliStoredOption, testing::Values(
    StoredOption{"fresh_store", "", {}, false},
    StoredOption{"trim_space", "TrimSpace=0\n", {"--trim-space=0"}},
    StoredOption{"trim_tab", "TrimTab=0\n", {"--trim-tab=0"}},
    StoredOption{"trim_char", "TrimChar=0\n", {"--trim-char=0"}},
    StoredOption{"check_box_as_number", "TrimChar=\" &H0 \"\n", {"--trim-char=0"}},
    StoredOption{"check_box_rounded", "TrimChar=0.4\n", {"--trim-char=0"}},
    StoredOption{"lead_char", "LeadChar=#\n", {"--lead-char=#"}},
    StoredOption{"lead_char_empty", "LeadChar=\n", {"--lead-char="}},
    StoredOption{"lead_char_bare_comma", "LeadChar=,\n", {"--lead-char=,"}, false},
    StoredOption{"keep_all", "CrKeepAll=True\n2Cr2Cr=False\n", {"--mode=keep"}},
    StoredOption{"delete_all", "CrDeleteAll=true\n2Cr2Cr=false\n", {"--mode=delete"}},
    StoredOption{"zone_after_default_para", "CrZone=TRUE\n", {"--mode=zone"}},
    StoredOption{"boolean_as_number", "CrKeepAll=-1\n2Cr2Cr=0\n", {"--mode=keep"}},
    StoredOption{"last_true_wins", "CrKeepAll=True\nCrDeleteAll=True\n2Cr2Cr=False\n", {"--mode=delete"}},
    StoredOption{"no_button_set", "2Cr2Cr=False\n", {"--mode=none"}},
    StoredOption{"zone_text", "CrZone=True\nZone=\" 20\"\n", {"--mode=zone", "--zone= 20"}},
    StoredOption{"space_pad", "CrSpPad=0\n", {"--space-pad=0"}},
    StoredOption{"collapse", "nSp1Sp=0\n", {"--collapse=0"}},
    StoredOption{"tabs_to_spaces", "TabToSpaces=1\nTabSpaces=4\n", {"--tabs-to-spaces=1", "--tab-spaces=4"}},
    StoredOption{"use_tags", "UseTags=0\n", {"--use-tags=0"}},
    StoredOption{"keep_quotes", "KeepQuotes=True\n", {"--keep-quotes=1"}},
    StoredOption{"keep_lists", "KeepLists=true\n", {"--keep-lists=1"}},
    StoredOption{"rewrap_is_never_stored", "ReWrap=1\nZone=20\n", {"--zone=20"}, false},
    StoredOption{"geometry_is_not_read", "Width=abc\nTop=x\n", {}, false}));
// clang-format on

// The tag list as start-up restores it: TagCount, each text to its sorted
// place, each flag to position i.
struct StoredTags {
    std::string Name;
    std::string Ini;
    std::string In;
    std::string Out;
};

std::ostream& operator<<(std::ostream& out, const StoredTags& row) { return out << row.Name; }

class cliStoredTags : public cliSettings, public testing::WithParamInterface<StoredTags> {};

TEST_P(cliStoredTags, AreTheCheckedEntriesInListOrder) {
    const StoredTags& row = GetParam();
    const ProcessResult result = WithSettings(row.Ini, {"--mode=keep"}, row.In);
    EXPECT_EQ(result.Stderr, "");
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Stdout, row.Out);
}

const std::string headers = "a From: b Zed: c Abc: d -- e\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Tags, cliStoredTags, testing::Values(
    StoredTags{"absent_count_gives_built_ins", "[Settings]\n", headers, "a \nFrom: b Zed: c Abc: d -- e\n"},
    StoredTags{"minus_one_gives_built_ins", "[Settings]\nTagCount=-1\n[TagName]\n00=Zed:\n", headers,
               "a \nFrom: b Zed: c Abc: d -- e\n"},
    StoredTags{"zero_is_an_empty_list", "[Settings]\nTagCount=0\n", headers, headers},
    StoredTags{"below_minus_one_is_empty", "[Settings]\nTagCount=-5\n", headers, headers},
    StoredTags{"stored_list", "[Settings]\nTagCount=2\n[TagName]\n00=Abc:\n01=Zed:\n", headers,
               "a From: b \nZed: c \nAbc: d -- e\n"},
    StoredTags{"unchecked_entry", "[Settings]\nTagCount=2\n[TagName]\n00=Abc:\n01=Zed:\n[TagSet]\n00=True\n01=False\n",
               headers, "a From: b Zed: c \nAbc: d -- e\n"},
    StoredTags{"only_exact_True_checks", "[Settings]\nTagCount=2\n[TagName]\n00=Abc:\n01=Zed:\n[TagSet]\n00=true\n01=1\n",
               headers, headers},
    // Zed: lands after Abc:, so the flag of position 0 goes to Zed: first,
    // then position 1 (Zed: again) takes the second.
    StoredTags{"flags_follow_positions", "[Settings]\nTagCount=2\n[TagName]\n00=Zed:\n01=Abc:\n[TagSet]\n00=False\n",
               headers, "a From: b \nZed: c Abc: d -- e\n"},
    StoredTags{"missing_name_is_dashes", "[Settings]\nTagCount=1\n", headers, "a From: b Zed: c Abc: d \n-- e\n"},
    StoredTags{"keys_past_the_count_stay_unread", "[Settings]\nTagCount=1\n[TagName]\n00=Zed:\n01=Abc:\n", headers,
               "a From: b \nZed: c Abc: d -- e\n"}));
// clang-format on

TEST_F(cliSettings, TypedOptionsWinWhereverTheyStand) {
    const std::string path = Settings("[Settings]\nTrimChar=0\nCrKeepAll=True\n2Cr2Cr=False\n");
    const ProcessResult expected = RunCli({"--mode=keep"}, sample);
    EXPECT_EQ(RunCli({"--trim-char=1", "--settings=" + path}, sample).Stdout, expected.Stdout);
    EXPECT_EQ(RunCli({"--settings=" + path, "--trim-char=1"}, sample).Stdout, expected.Stdout);
    EXPECT_EQ(RunCli({"--settings=" + path, "--rewrap=1", "--zone=20"}, sample).Stdout,
              RunCli({"--trim-char=0", "--mode=keep", "--rewrap=1", "--zone=20"}, sample).Stdout);
}

TEST_F(cliSettings, TypedTagsReplaceTheStoredList) {
    const ProcessResult result =
        WithSettings("[Settings]\nTagCount=1\n[TagName]\n00=Zed:\n", {"--mode=keep", "--tag=Abc:"}, headers);
    EXPECT_EQ(result.Stdout, "a From: b Zed: c \nAbc: d -- e\n");
}

// Texts far longer than any small-string buffer, and a list of hundreds of
// tags, come over from the module whole and in order.
TEST_F(cliSettings, LongTextsAndManyTagsComeOverWhole) {
    const std::string lead(300, '#');
    std::string ini = "[Settings]\nLeadChar=" + lead + "\nTagCount=300\n";
    std::string names = "[TagName]\n", flags = "[TagSet]\n";
    std::vector<std::string> typed = {"--lead-char=" + lead};
    for (int i = 0; i < 300; ++i) {
        const std::string key = (i < 10 ? "0" : "") + std::to_string(i);
        const std::string name = "Tag" +
                                 std::string(i < 10    ? "00"
                                             : i < 100 ? "0"
                                                       : "") +
                                 std::to_string(i) + std::string(60, 'x') + ":";
        names += key + "=" + name + "\n";
        const bool checked = i % 3 != 0;
        flags += key + "=" + (checked ? "True" : "False") + "\n";
        if (checked) typed.push_back("--tag=" + name);
    }
    const std::string in = lead + " a Tag007" + std::string(60, 'x') + ": b Tag299" + std::string(60, 'x') +
                           ": c Tag003" + std::string(60, 'x') + ": d\n";
    const ProcessResult stored = WithSettings(ini + names + flags, {"--mode=keep"}, in);
    typed.push_back("--mode=keep");
    const ProcessResult expected = RunCli(typed, in);
    ASSERT_EQ(stored.Stderr, "");
    EXPECT_EQ(stored.Status, 0);
    EXPECT_EQ(stored.Stdout, expected.Stdout);
    EXPECT_NE(stored.Stdout, RunCli({"--mode=keep"}, in).Stdout) << "the input does not show the tags";
}

// The report names the key, its text and the file, as start-up's does.
struct Damaged {
    std::string Ini;
    std::string Failure;
    std::string Key;
    std::string Text;
};

// Only the text's start: a long one would make a long test name.
std::ostream& operator<<(std::ostream& out, const Damaged& row) {
    return out << row.Key << '=' << row.Text.substr(0, 64);
}

class cliDamagedSetting : public cliSettings, public testing::WithParamInterface<Damaged> {};

TEST_P(cliDamagedSetting, IsASettingsErrorNamingKeyAndText) {
    const Damaged& row = GetParam();
    const std::string path = Settings(row.Ini);
    // A typed option does not mend the file's value.
    const ProcessResult result = RunCli({"--trim-tab=1", "--use-tags=1", "--settings=" + path}, sample);
    EXPECT_EQ(result.Stdout, "");
    EXPECT_EQ(result.Status, 3);
    EXPECT_EQ(result.Stderr, "Settings Error: " + row.Failure + ": the setting " + row.Key + " in [Settings] holds \"" +
                                 row.Text + "\" (" + path + ")\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, cliDamagedSetting, testing::Values(
    Damaged{"[Settings]\nTrimTab=yes\n", "Type mismatch", "TrimTab", "yes"},
    Damaged{"[Settings]\nUseTags=12abc\n", "Type mismatch", "UseTags", "12abc"},
    Damaged{"[Settings]\nTrimSpace=2\n", "Invalid property value", "TrimSpace", "2"},
    Damaged{"[Settings]\nTrimChar=1e9\n", "Overflow", "TrimChar", "1e9"},
    Damaged{"[Settings]\nCrZone=maybe\n", "Type mismatch", "CrZone", "maybe"},
    Damaged{"[Settings]\nTagCount=40000\n", "Overflow", "TagCount", "40000"},
    Damaged{"[Settings]\nTrimSpace=1\nTrimTab=\"  x \"\n", "Type mismatch", "TrimTab", "  x "},
    // Qt's typed forms are no value of any key, text keys included; what Qt
    // would say about one (an unknown type) stays unsaid.
    Damaged{"[Settings]\nLeadChar=@Rect(1 2 3 4)\n", "Type mismatch", "LeadChar", "@Rect(1 2 3 4)"},
    Damaged{"[Settings]\nZone=@String(56)\n", "Type mismatch", "Zone", "@String(56)"},
    Damaged{"[Settings]\nTabSpaces=\"@ByteArray(8)\"\n", "Type mismatch", "TabSpaces", "@ByteArray(8)"},
    Damaged{"[Settings]\nTrimTab=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x5Nope\\0)\n", "Type mismatch", "TrimTab",
            "@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x5Nope\\0)"},
    Damaged{"[Settings]\nCrZone=@Invalid()\n", "Type mismatch", "CrZone", "@Invalid()"},
    Damaged{"[Settings]\nLeadChar=@\n", "Type mismatch", "LeadChar", "@"},
    Damaged{"[Settings]\nTagCount=@Size(1 2)\n", "Type mismatch", "TagCount", "@Size(1 2)"},
    // A report far longer than any small-string buffer comes over whole.
    Damaged{"[Settings]\nTrimTab=" + std::string(2000, 'y') + "\n", "Type mismatch", "TrimTab",
            std::string(2000, 'y')}));
// clang-format on

// A text that begins with "@" is stored as "@@...", as Qt writes it.
TEST_F(cliSettings, ADoubledAtIsATextThatBeginsWithOne) {
    const ProcessResult result = WithSettings("[Settings]\nLeadChar=@@\nTrimChar=1\n", {}, "@@ quoted\n@plain\n");
    EXPECT_EQ(result.Stderr, "");
    EXPECT_EQ(result.Stdout, RunCli({"--lead-char=@"}, "@@ quoted\n@plain\n").Stdout);
}

TEST_F(cliSettings, ATypedTagNameIsATypeMismatch) {
    const std::string path = Settings("[Settings]\nTagCount=1\n[TagName]\n00=@Point(1 2)\n");
    const ProcessResult result = RunCli({"--settings=" + path}, sample);
    EXPECT_EQ(result.Status, 3);
    EXPECT_EQ(result.Stderr,
              "Settings Error: Type mismatch: the setting 00 in [TagName] holds \"@Point(1 2)\" (" + path + ")\n");
}

// Files that are no settings file: refused at once, by reason and name, not
// read as an empty store, waited on or held in memory.
struct NoStore {
    std::string Name;
    std::function<std::string(const fs::path& folder)> Make;  // the file's path
    std::string Reason;
};

std::ostream& operator<<(std::ostream& out, const NoStore& row) { return out << row.Name; }

class cliNoStore : public cliSettings, public testing::WithParamInterface<NoStore> {};

TEST_P(cliNoStore, IsASettingsErrorAtOnce) {
    const NoStore& row = GetParam();
    const std::string path = row.Make(folder.Path());
    // Within a deadline and a memory cap: a pipe would keep the reading
    // waiting for a writer, a huge file would take all the memory.
    std::vector<std::string> argv = UnderMemoryCap({CliPath(), "--settings=" + path});
    argv.insert(argv.begin(), {"/usr/bin/timeout", "--signal=KILL", "60"});
    const ProcessResult result = RunProcess(ProcessRun(argv, sample));
    EXPECT_EQ(result.Stderr, "Settings Error: " + row.Reason + " - Error Reading " + path + "\n");
    EXPECT_EQ(result.Status, 3);
    EXPECT_EQ(result.Stdout, "");
}

std::string Fifo(const fs::path& folder) {
    const std::string path = folder / "fifo.conf";
    if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + path);
    return path;
}

std::string Sparse(const fs::path& folder, std::uintmax_t size) {
    const std::string path = folder / "huge.conf";
    WriteFile(path, "[Settings]\n");
    fs::resize_file(path, size);
    return path;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, cliNoStore, testing::Values(
    NoStore{"named_pipe", Fifo, "Not a regular file"},
    NoStore{"device", [](const fs::path&) { return std::string("/dev/zero"); }, "Not a regular file"},
    NoStore{"huge_file", [](const fs::path& f) { return Sparse(f, std::uintmax_t{10} << 30); },
            "File too large: 10737418240 bytes (a settings file holds at most 16 MB)"},
    NoStore{"just_past_the_size", [](const fs::path& f) { return Sparse(f, (16 << 20) + 1); },
            "File too large: 16777217 bytes (a settings file holds at most 16 MB)"},
    NoStore{"text_without_a_settings_group",
            [](const fs::path& f) {
                WriteFile(f / "mail.conf", "Dear Bob,\nthe meeting = noon\n[Other]\nx=1\n");
                return (f / "mail.conf").string();
            },
            "Not a settings file: no [Settings] group"}),
    [](const auto& test) { return test.param.Name; });
// clang-format on

TEST_F(cliSettings, AnEmptyFileIsAFreshStore) {
    const ProcessResult result = WithSettings("", {}, sample);
    EXPECT_EQ(result.Stderr, "");
    EXPECT_EQ(result.Stdout, RunCli({}, sample).Stdout);
}

TEST_F(cliSettings, AFileThatCannotBeReadIsASettingsError) {
    const std::string missing = folder / "missing.conf";
    for (const auto& [path, reason] :
         {std::pair{missing, "No such file or directory"}, std::pair{folder.Path().string(), "Is a directory"}}) {
        const ProcessResult result = RunCli({"--settings=" + path}, sample);
        EXPECT_EQ(result.Stdout, "");
        EXPECT_EQ(result.Status, 3);
        EXPECT_EQ(result.Stderr, "Settings Error: " + std::string(reason) + " - Error Reading " + path + "\n");
    }
    EXPECT_FALSE(fs::exists(missing)) << "reading made the file";
}

TEST_F(cliSettings, AnUnreadableFileIsPermissionDenied) {
    const std::string path = Settings("[Settings]\n");
    chmod(path.c_str(), 0);
    const auto argv = UnprivilegedCli({"--settings=" + path});
    if (!argv) GTEST_SKIP() << noUnprivilegedRun;
    const ProcessResult result = RunProcess(ProcessRun(*argv, sample));
    EXPECT_EQ(result.Stderr, "Settings Error: Permission denied - Error Reading " + path + "\n");
    EXPECT_EQ(result.Status, 3);
}

TEST_F(cliSettings, HelpAndVersionReadNoSettings) {
    const std::string missing = folder / "missing.conf";
    EXPECT_EQ(RunCli({"--settings=" + missing, "--version"}).Status, 0);
    const ProcessResult help = RunCli({"--help", "--settings=" + missing});
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Stdout.find("--settings[=FILE]"), std::string::npos);
}

// --settings alone reads the window's own file under $XDG_CONFIG_HOME.
class cliUserSettings : public cliSettings {
protected:
    ProcessResult Run(const std::vector<std::string>& args) {
        std::vector<std::string> argv{"/usr/bin/env", "XDG_CONFIG_HOME=" + config.string(), CliPath()};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProcess(ProcessRun(argv, sample));
    }
    std::string StoreFile(const std::string& ini) {
        fs::create_directories(config / "Linfuse");
        const std::string path = config / "Linfuse" / "Linfuse.conf";
        WriteFile(path, ini);
        return path;
    }

    fs::path config = folder / "config";
};

TEST_F(cliUserSettings, AreReadFromTheWindowsStore) {
    StoreFile("[Settings]\nTrimChar=0\nCrKeepAll=True\n2Cr2Cr=False\n");
    const ProcessResult result = Run({"--settings"});
    EXPECT_EQ(result.Stderr, "");
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Stdout, RunCli({"--trim-char=0", "--mode=keep"}, sample).Stdout);
}

TEST_F(cliUserSettings, AMissingStoreIsAFreshOneAndStaysMissing) {
    const ProcessResult result = Run({"--settings"});
    EXPECT_EQ(result.Stderr, "");
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Stdout, RunCli({}, sample).Stdout);
    EXPECT_FALSE(fs::exists(config / "Linfuse"));
}

TEST_F(cliUserSettings, AStoreThatIsNoFileIsRefusedAtOnce) {
    fs::create_directories(config / "Linfuse");
    const std::string path = config / "Linfuse" / "Linfuse.conf";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::vector<std::string> argv{
        "/usr/bin/timeout", "--signal=KILL", "60", "/usr/bin/env", "XDG_CONFIG_HOME=" + config.string(),
        CliPath(),          "--settings"};
    const ProcessResult pipe = RunProcess(ProcessRun(argv, sample));
    EXPECT_EQ(pipe.Stderr, "Settings Error: Not a regular file - Error Reading " + path + "\n");
    EXPECT_EQ(pipe.Status, 3) << "a pipe for a store kept the program waiting for 60 s";
    fs::remove(path);
    fs::create_directory(path);
    const ProcessResult aFolder = Run({"--settings"});
    EXPECT_EQ(aFolder.Stderr, "Settings Error: Is a directory - Error Reading " + path + "\n");
    EXPECT_EQ(aFolder.Status, 3);
}

TEST_F(cliUserSettings, ADamagedValueNamesTheStoresFile) {
    const std::string path = StoreFile("[Settings]\nTrimTab=maybe\n");
    const ProcessResult result = Run({"--settings"});
    EXPECT_EQ(result.Status, 3);
    EXPECT_EQ(result.Stderr,
              "Settings Error: Type mismatch: the setting TrimTab in [Settings] holds \"maybe\" (" + path + ")\n");
}

TEST_F(cliUserSettings, AreLeftAsTheyWere) {
    const std::string ini = "[Settings]\nTrimChar=0\nZone=\" 20\"\n";
    const std::string path = StoreFile(ini);
    ASSERT_EQ(Run({"--settings", "--zone=30"}).Status, 0);
    EXPECT_EQ(ReadFile(path), ini);
}

TEST_F(cliUserSettings, ALaterFileOptionWins) {
    StoreFile("[Settings]\nTrimChar=0\n");
    const std::string path = Settings("[Settings]\nTrimTab=0\n");
    EXPECT_EQ(Run({"--settings", "--settings=" + path}).Stdout, RunCli({"--trim-tab=0"}, sample).Stdout);
    EXPECT_EQ(Run({"--settings=" + path, "--settings"}).Stdout, RunCli({"--trim-char=0"}, sample).Stdout);
}

// The store is a module opened for --settings alone: a program without it
// beside it converts as ever, and says plainly what --settings lacks.
TEST(cliSettingsModule, OnlyTheSettingsNeedIt) {
    ScratchFolder folder;
    fs::create_directory(folder / "bin");
    const std::string alone = folder / "bin" / "linfuse-cli";
    fs::copy_file(CliPath(), alone);
    const ProcessResult plain = RunProcess(ProcessRun({alone, "--raw"}, "text\n"));
    EXPECT_EQ(plain.Status, 0);
    EXPECT_EQ(plain.Stdout, "text");
    const ProcessResult stored = RunProcess(ProcessRun({alone, "--settings"}, "text\n"));
    EXPECT_EQ(stored.Status, 3);
    EXPECT_EQ(stored.Stderr.rfind("Settings Error: the settings module cannot be opened: ", 0), 0u) << stored.Stderr;
    EXPECT_EQ(stored.Stdout, "");
}

}  // namespace
}  // namespace linfuse::test
