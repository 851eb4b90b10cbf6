// Start-up and shut-down of the real program, each run a process of its own
// under Xvfb with no window manager and no clipboard manager: what the
// clipboard holds for another program (xclip) and what the settings file
// holds after Exit.
#include "ProgramSession.h"

#include <QDir>
#include <QFile>

namespace linfuse::test {
namespace {

const QByteArray Mail = "> Dear Bob,\n>\n> The meeting is\n> at noon in the\n> small room.\n";
const QByteArray Converted = "Dear Bob, \n\nThe meeting is at noon in the small room. ";

void WriteFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class settingsProgram : public ProgramSession {};

TEST_F(settingsProgram, ConvertsTheClipboardAtStartAndTheResultOutlivesTheProgram) {
    SetClipboard(Mail);
    Start();
    const XWindowId window = WaitForWindow(QStringLiteral("Linfuse - from Clipboard"));
    ExpectClipboard(Converted);

    Close(window);  // the close box
    ASSERT_EQ(WaitForEnd(), 0);
    ExpectClipboard(Converted);
    const auto stored = Stored();
    EXPECT_EQ(stored.at(QStringLiteral("Settings/Top")), QStringLiteral("105"));
    EXPECT_EQ(stored.at(QStringLiteral("Settings/TagCount")), QStringLiteral("8"));
    EXPECT_EQ(stored.at(QStringLiteral("Settings/Zone")), QStringLiteral(" 56"));
    EXPECT_EQ(stored.at(QStringLiteral("Settings/Path")), Documents());
    EXPECT_TRUE(QFileInfo(Documents()).isDir());
}

// The translation beside the program, for a German locale.
TEST_F(settingsProgram, SpeaksGermanInAGermanLocale) {
    SetVariable(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    SetClipboard(Mail);
    Start();
    const XWindowId window = WaitForWindow(QStringLiteral("Linfuse - aus der Zwischenablage"));
    ExpectClipboard(Converted);
    Close(window);
    EXPECT_EQ(WaitForEnd(), 0);
}

// Start-up's report of a damaged value leaves the caption it set first;
// a store that cannot be written is shut-down's report: all in German.
TEST_F(settingsProgram, ReportsStartUpAndExitErrorsInGermanInAGermanLocale) {
    SetVariable(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    Store({{QStringLiteral("Settings/Width"), QStringLiteral("12abc")}});
    ASSERT_TRUE(QFile::setPermissions(SettingsFile(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    Start({}, {}, /*dropCaps=*/true);
    Close(WaitForWindow(QStringLiteral("Fehler beim Start")));
    const XWindowId window = WaitForWindow(QStringLiteral("Linfuse - Zwischenablage"));

    Close(window);
    Close(WaitForWindow(QStringLiteral("Fehler beim Beenden")));
    ASSERT_TRUE(WaitForWindow(QStringLiteral("Linfuse - Zwischenablage")));
    ASSERT_TRUE(QFile::setPermissions(SettingsFile(), QFile::ReadOwner | QFile::WriteOwner));
    Close(window);
    EXPECT_EQ(WaitForEnd(), 0);
}

TEST_F(settingsProgram, ConvertsTheFileOfTheCommandLineAndMakesItsFolderCurrent) {
    const QString path = TempPath(QStringLiteral("mail/note from Ann.txt"));
    WriteFile(path, Mail);
    Start({path});
    const XWindowId window = WaitForWindow(QStringLiteral("Linfuse - ") + path);
    ExpectClipboard(Converted);

    Type(window, {QStringLiteral("alt+f"), QStringLiteral("x")});  // File > Exit
    ASSERT_EQ(WaitForEnd(), 0);
    ExpectClipboard(Converted);
    EXPECT_EQ(Stored().at(QStringLiteral("Settings/Path")), TempPath(QStringLiteral("mail")));
}

struct BadPath {
    const char* name;
    QString path;    // under the test's folder
    QString folder;  // current at exit; empty: the documents folder
};

void PrintTo(const BadPath& path, std::ostream* out) { *out << path.name; }

class settingsProgramInput : public ProgramSession, public ::testing::WithParamInterface<BadPath> {};

// The message comes before the window: start-up ends, then the window opens.
TEST_P(settingsProgramInput, IsAnInputErrorAndTheWindowOpensAsThePasteBuffer) {
    QDir().mkpath(TempPath(QStringLiteral("mail")));
    const QString path = TempPath(GetParam().path);
    Start({path});
    const XWindowId message = WaitForWindow(QStringLiteral("Input Error"));
    EXPECT_FALSE(WindowShown(QStringLiteral("Linfuse - Paste Buffer")));
    Close(message);
    const XWindowId window = WaitForWindow(QStringLiteral("Linfuse - Paste Buffer"));

    Close(window);
    ASSERT_EQ(WaitForEnd(), 0);
    ExpectClipboard("Output Window");  // nothing was converted
    const QString folder = GetParam().folder.isNull() ? Documents() : TempPath(GetParam().folder);
    EXPECT_EQ(Stored().at(QStringLiteral("Settings/Path")), QDir::cleanPath(folder));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Paths, settingsProgramInput,
                         ::testing::Values(BadPath{"missing", QStringLiteral("mail/missing.txt"), {}},
                                           BadPath{"folder", QStringLiteral("mail"), QStringLiteral(".")}),
                         [](const auto& test) { return std::string(test.param.name); });
// clang-format on

TEST_F(settingsProgram, ExitWithAnEmptyOutputPaneEmptiesTheClipboard) {
    const QString path = TempPath(QStringLiteral("empty.txt"));
    WriteFile(path, {});
    Start({path});
    const XWindowId window = WaitForWindow(QStringLiteral("Linfuse - ") + path);
    SetClipboard("earlier");
    ASSERT_EQ(Clipboard(), QByteArray("earlier"));
    Close(window);
    ASSERT_EQ(WaitForEnd(), 0);
    ExpectClipboard({});
}

// Every key as the program writes it, so a run restores and saves it unchanged.
TEST_F(settingsProgram, StoredOptionsComeBackAndAreSavedAgain) {
    const QString letters = TempPath(QStringLiteral("letters"));
    ASSERT_TRUE(QDir().mkpath(letters));
    // clang-format off
    const std::map<QString, QString> options{
        {"Settings/Top", "300"},
        {"Settings/Left", "450"},
        {"Settings/Width", "10605"},
        {"Settings/Height", "7005"},
        {"Settings/TagsTop", "1500"},
        {"Settings/TagsLeft", "3000"},
        {"Settings/TagsWidth", "4005"},
        {"Settings/TagsHeight", "2505"},
        {"Settings/TrimSpace", "1"},
        {"Settings/TrimTab", "0"},
        {"Settings/TrimChar", "0"},
        {"Settings/LeadChar", "#"},
        {"Settings/CrKeepAll", "True"},
        {"Settings/CrDeleteAll", "False"},
        {"Settings/2Cr2Cr", "False"},
        {"Settings/CrZone", "False"},
        {"Settings/Zone", " 30"},
        {"Settings/CrSpPad", "0"},
        {"Settings/nSp1Sp", "0"},
        {"Settings/TabToSpaces", "1"},
        {"Settings/TabSpaces", "4"},
        {"Settings/UseTags", "0"},
        {"Settings/TagCount", "2"},
        {"TagName/00", "Bcc:"},
        {"TagSet/00", "True"},
        {"TagName/01", "From:"},
        {"TagSet/01", "False"},
        {"Settings/Path", letters},
        {"Settings/KeepLetters", "True"},
        {"Settings/KeepQuotes", "False"},
        {"Settings/KeepLists", "False"},
        {"Settings/TagWords", "True"},
        {"Settings/TidyEnds", "False"},
        {"Settings/JoinHyphens", "True"},
        {"Settings/HyphenLanguage", "de_TEST"},
        {"Settings/Live", "True"},
    };
    // clang-format on
    Store(options);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        SetClipboard(Mail);
        Start();
        const XWindowId window = WaitForWindow(QStringLiteral("Linfuse - from Clipboard"));
        // Every line end kept, the quote marks too.
        ExpectClipboard(Mail);
        Close(window);
        ASSERT_EQ(WaitForEnd(), 0);
        EXPECT_EQ(Stored(), options);
    }
}

TEST_F(settingsProgram, AStoreThatCannotBeWrittenKeepsTheWindowOpenUntilAnExitCan) {
    Store({{QStringLiteral("Settings/TrimSpace"), QStringLiteral("0")}});
    ASSERT_TRUE(QFile::setPermissions(SettingsFile(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    Start({}, {}, /*dropCaps=*/true);
    const XWindowId window = WaitForWindow(QStringLiteral("Linfuse - from Clipboard"));

    Close(window);
    const XWindowId message = WaitForWindow(QStringLiteral("Exit Error"));
    Close(message);
    ASSERT_TRUE(WaitForWindow(QStringLiteral("Linfuse - from Clipboard")));
    EXPECT_TRUE(Running());
    EXPECT_EQ(Stored().count(QStringLiteral("Settings/Path")), 0u) << "nothing was written";

    ASSERT_TRUE(QFile::setPermissions(SettingsFile(), QFile::ReadOwner | QFile::WriteOwner));
    Close(window);
    ASSERT_EQ(WaitForEnd(), 0);
    EXPECT_EQ(Stored().at(QStringLiteral("Settings/TrimSpace")), QStringLiteral("0"));
    EXPECT_EQ(Stored().at(QStringLiteral("Settings/Path")), Documents());
}

TEST_F(settingsProgram, F1OpensTheHelpBookBesideTheProgram) {
    Start();
    const XWindowId window = WaitForWindow(QStringLiteral("Linfuse - from Clipboard"));
    Type(window, {QStringLiteral("F1")});
    WaitForWindow(QStringLiteral("Linfuse Help - How to use Linfuse"));
    Close(window);
    EXPECT_EQ(WaitForEnd(), 0);
}

}  // namespace
}  // namespace linfuse::test
