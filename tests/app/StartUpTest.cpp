// Start-up: the controls it prepares, then the clipboard or the file the
// command line names, converted.
#include "Clipboard.h"
#include "CommandLine.h"
#include "LifecycleFixture.h"
#include "TextPane.h"
#include "frmTags.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include <ostream>

namespace linfuse::test {
namespace {

const QByteArray Mail = "> Dear Bob,\n>\n> The meeting is\n> at noon in the\n> small room.\n";
const QString Converted = QStringLiteral("Dear Bob, \r\n\r\nThe meeting is at noon in the small room. ");

class settingsStartUp : public LifecycleTest {};

TEST_F(settingsStartUp, ConvertsTheClipboardAndPutsTheResultOnIt) {
    ui::SetClipboardText(QString::fromLatin1(Mail));
    StartUp();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Window().rtfInput->Text(), QString::fromLatin1(Mail).replace(QLatin1String("\n"), QLatin1String("\r\n")));
    EXPECT_EQ(Window().rtfOutput->Text(), Converted);
    EXPECT_EQ(ui::ClipboardText(), QString(Converted).remove(QLatin1Char('\r')));
    EXPECT_EQ(Window().Caption(), QStringLiteral("Linfuse - from Clipboard"));
}

TEST_F(settingsStartUp, PreparesTheControlsFromTheRestoredOptions) {
    Store({{"Settings/UseTags", "0"}, {"Settings/CrZone", "True"}});
    StartUp();
    frmLinfuse& w = Window();
    EXPECT_FALSE(w.cmdAppendFile->isEnabled());
    EXPECT_FALSE(w.mnuFileAppend->isEnabled());
    EXPECT_EQ(w.cmdAppendFile->toolTip(), QStringLiteral("Append text in output window to output file"));
    EXPECT_FALSE(w.lstTags->isEnabled());
    EXPECT_FALSE(w.cmdEditTags->isEnabled());
    EXPECT_TRUE(w.txtZone->isEnabled());
    EXPECT_EQ(w.txtZone->toolTip(), QStringLiteral("Keep line-returns in lines shorter than the Zone column"));
    EXPECT_FALSE(w.SplitterDragging);
    EXPECT_EQ(w.dlgWinDialog->HelpFile, QCoreApplication::applicationDirPath() + QStringLiteral("/Linfuse.hlp"));
    EXPECT_FALSE(w.Tags()->isVisible());
}

struct FileCase {
    const char* name;
    QString launchFolder;  // relative to the test's folder
    QString commandLine;   // "$" stands for the test's folder
    QString currentFolder;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class settingsStartUpFile : public settingsStartUp, public ::testing::WithParamInterface<FileCase> {
protected:
    QString Expand(const QString& text) const { return QString(text).replace(QLatin1Char('$'), temp.path()); }
};

// The file is read whole, its folder made current, and converted.
TEST_P(settingsStartUpFile, LoadsAndConvertsTheNamedFile) {
    const FileCase& c = GetParam();
    WriteFile(TempPath(QStringLiteral("mail/note from Ann.txt")), Mail);
    const QString launch = TempPath(c.launchFolder);
    ASSERT_TRUE(QDir::setCurrent(launch));
    const QString commandLine = Expand(c.commandLine);
    StartUp(commandLine);
    ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
    EXPECT_EQ(Window().Caption(), QStringLiteral("Linfuse - ") + commandLine);
    EXPECT_EQ(Window().rtfOutput->Text(), Converted);
    EXPECT_EQ(QDir::currentPath(), Expand(c.currentFolder));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Paths, settingsStartUpFile,
    ::testing::Values(
        FileCase{"full path", ".", "$/mail/note from Ann.txt", "$/mail"},
        // Start-up entered the documents folder before it took the name.
        FileCase{"relative with a folder part", ".", "mail/note from Ann.txt", "$/mail"},
        FileCase{"bare name: the current folder stays", "mail", "note from Ann.txt", "$/home/Documents"}),
    [](const auto& test) {
        QString name = QString::fromLatin1(test.param.name);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z]+")), QStringLiteral("_"));
        return name.toStdString();
    });
// clang-format on

TEST_F(settingsStartUp, ArgumentsAreJoinedWithBlanksIntoOnePath) {
    WriteFile(TempPath(QStringLiteral("a  b c.txt")), Mail);
    const QString commandLine = app::ParseCommandLine({QStringLiteral("linfuse"), TempPath(QStringLiteral("a ")),
                                                       QStringLiteral("b"), QStringLiteral("c.txt")})
                                    .path;
    EXPECT_EQ(commandLine, TempPath(QStringLiteral("a  b c.txt")));
    StartUp(commandLine);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Window().rtfOutput->Text(), Converted);
    EXPECT_EQ(app::ParseCommandLine({QStringLiteral("linfuse")}).path, QString());
}

TEST_F(settingsStartUp, AMissingPathIsAnInputErrorAndTheWindowOpensAsThePasteBuffer) {
    ui::SetClipboardText(QStringLiteral("not taken"));
    const QString missing = TempPath(QStringLiteral("mail/missing.txt"));
    StartUp(missing);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Warning);
    EXPECT_EQ(Messages()[0], QStringLiteral("Input Error: No such file or directory - Error Inputting ") + missing);
    EXPECT_EQ(Window().Caption(), QStringLiteral("Linfuse - Paste Buffer"));
    EXPECT_EQ(Window().rtfInput->Text(), QStringLiteral("Input Window"));
    EXPECT_EQ(Window().rtfOutput->Text(), QStringLiteral("Output Window"));
}

TEST_F(settingsStartUp, AFolderMakesItsParentCurrentAndIsAnInputError) {
    const QString folder = TempPath(QStringLiteral("mail"));
    ASSERT_TRUE(QDir().mkpath(folder));
    StartUp(folder);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], QStringLiteral("Input Error: Is a directory - Error Inputting ") + folder);
    EXPECT_EQ(QDir::currentPath(), temp.path());
    EXPECT_EQ(Window().Caption(), QStringLiteral("Linfuse - Paste Buffer"));
}

}  // namespace
}  // namespace linfuse::test
