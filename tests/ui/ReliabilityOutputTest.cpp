// Writes that cannot lose data: Output File refused, cut short or killed
// midway keeps the old file whole; Append cut short keeps every old byte and
// says so; a pipe stays a pipe.
#include "ReliabilitySupport.h"
#include "WindowFixture.h"
#include "WriteLimits.h"

#include "TextPane.h"

#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include <fcntl.h>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace linfuse::test {
namespace {

// Every file under a folder with its bytes, so that a test sees anything
// lost, changed or left behind.
std::map<QString, QByteArray> Snapshot(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = FileBytes(path);
    }
    return files;
}

class ReliabilityOutput : public WindowTest {
protected:
    void OutputTo(const QString& path) {
        files.answers.push_back(path);
        QTest::mouseClick(Window().cmdOutputFile, Qt::LeftButton);
    }
    void ExpectOneMessage(const char* title, const QString& text) {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QString::fromLatin1(title));
        EXPECT_EQ(messages.shown[0].text, text);
    }
    const QByteArray oldText = QByteArray(3000, 'o');  // most of one page of the disk
};

struct RefusedOutput {
    const char* Name;
    bool NeedsPermissions;
    // Makes the case in the folder; gives the chosen path.
    std::function<QString(const QDir& folder)> Make;
    std::function<QString(const QString& path)> Reason;
};

std::ostream& operator<<(std::ostream& out, const RefusedOutput& c) { return out << c.Name; }

class ReliabilityRefusedOutput : public ReliabilityOutput, public ::testing::WithParamInterface<RefusedOutput> {};

TEST_P(ReliabilityRefusedOutput, NamesThePathAndKeepsEveryFile) {
    const RefusedOutput& c = GetParam();
    if (c.NeedsPermissions) {
        const PermissionsBind where = RunWherePermissionsBind();
        if (where == PermissionsBind::Nowhere) GTEST_SKIP() << noUnprivilegedRun;
        if (where == PermissionsBind::InChild) return;
    }
    WriteFileBytes(TempPath("old.txt"), oldText);
    const QString path = c.Make(QDir(temp.path()));
    const auto before = Snapshot(temp.path());
    Window().rtfOutput->SetText(QStringLiteral("new text"));
    OutputTo(path);

    ExpectOneMessage("Output Error", c.Reason(path) + QStringLiteral(" - Error Outputting ") + path);
    EXPECT_EQ(Snapshot(temp.path()), before);
    EXPECT_EQ(Window().OutputFileName(), path);
    EXPECT_FALSE(Window().cmdAppendFile->isEnabled());
}

QString Fixed(const char* reason) { return QString::fromLatin1(reason); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Paths, ReliabilityRefusedOutput, ::testing::Values(
    RefusedOutput{"in_a_missing_folder", false,
                  [](const QDir& folder) { return folder.filePath(QStringLiteral("missing/out.txt")); },
                  [](const QString&) { return Fixed("No such file or directory"); }},
    RefusedOutput{"onto_a_folder", false,
                  [](const QDir& folder) {
                      folder.mkdir(QStringLiteral("sub"));
                      return folder.filePath(QStringLiteral("sub"));
                  },
                  [](const QString&) { return Fixed("Is a directory"); }},
    RefusedOutput{"under_a_file", false,
                  [](const QDir& folder) { return folder.filePath(QStringLiteral("old.txt/out.txt")); },
                  [](const QString&) { return Fixed("Not a directory"); }},
    RefusedOutput{"on_a_read_only_file", true,
                  [](const QDir& folder) {
                      const QString path = folder.filePath(QStringLiteral("old.txt"));
                      QFile::setPermissions(path, QFileDevice::ReadOwner);
                      return path;
                  },
                  [](const QString&) { return Fixed("Permission denied"); }},
    RefusedOutput{"new_file_in_a_folder_without_write_permission", true,
                  [](const QDir& folder) {
                      folder.mkdir(QStringLiteral("ro"));
                      WriteFileBytes(folder.filePath(QStringLiteral("ro/kept.txt")), "kept");
                      QFile::setPermissions(folder.filePath(QStringLiteral("ro")),
                                            QFileDevice::ReadOwner | QFileDevice::ExeOwner);
                      return folder.filePath(QStringLiteral("ro/new.txt"));
                  },
                  [](const QString&) { return Fixed("Permission denied"); }}),
    [](const auto& test) { return std::string(test.param.Name); });
// clang-format on

// The one place where the old content cannot be kept aside: a temporary file
// needs a writable folder, so a writable file in a read-only folder is
// written in place, as it always could be.
TEST_F(ReliabilityOutput, WritableFileInAReadOnlyFolderIsWrittenInPlace) {
    const PermissionsBind where = RunWherePermissionsBind();
    if (where == PermissionsBind::Nowhere) GTEST_SKIP() << noUnprivilegedRun;
    if (where == PermissionsBind::InChild) return;
    ASSERT_TRUE(QDir(temp.path()).mkdir(QStringLiteral("ro")));
    const QString path = TempPath("ro/out.txt");
    WriteFileBytes(path, oldText);
    QFile::setPermissions(TempPath("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    Window().rtfOutput->SetText(QStringLiteral("new text"));
    OutputTo(path);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(FileBytes(path), QByteArray("new text"));
    EXPECT_EQ(QDir(TempPath("ro")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.txt")});
    EXPECT_TRUE(Window().cmdAppendFile->isEnabled());
}

// A write that stops part way, on a full disk or at a file size limit. The
// new text is below Qt's write buffer, where a failed flush once passed for
// a finished file.
enum class Cut { FullDisk, SizeLimit };

struct StoppedWrite {
    const char* Name;
    Cut How;
    bool Append;
};

std::ostream& operator<<(std::ostream& out, const StoppedWrite& c) { return out << c.Name; }

class ReliabilityStoppedWrite : public ReliabilityOutput, public ::testing::WithParamInterface<StoppedWrite> {};

TEST_P(ReliabilityStoppedWrite, KeepsTheOldContentAndSaysWhy) {
    const StoppedWrite& c = GetParam();
    ASSERT_TRUE(QDir(temp.path()).mkdir(QStringLiteral("disk")));
    std::optional<FullDisk> disk;
    if (c.How == Cut::FullDisk) {
        disk.emplace(TempPath("disk").toStdString());
        if (!disk->Mounted()) GTEST_SKIP() << FullDisk::notMountable;
    }
    frmLinfuse& w = Window();
    const QString path = TempPath("disk/out.txt");
    w.rtfOutput->SetText(QString::fromLatin1(oldText));
    OutputTo(path);  // also makes Append ready
    ASSERT_EQ(FileBytes(path), oldText);
    const QByteArray newText(12000, 'n');
    w.rtfOutput->SetText(QString::fromLatin1(newText));
    {
        std::optional<FileSizeLimit> limit;
        if (disk) disk->Fill();
        else limit.emplace(4000);
        if (c.Append) QTest::mouseClick(w.cmdAppendFile, Qt::LeftButton);
        else OutputTo(path);
    }

    const QString reason = Fixed(c.How == Cut::FullDisk ? "No space left on device" : "File too large");
    const QByteArray now = FileBytes(path);
    if (c.Append) {
        ExpectOneMessage("Append Error", reason + QStringLiteral(" - Error Appending ") + path);
        EXPECT_TRUE(now.startsWith(oldText));
        EXPECT_GT(now.size(), oldText.size());  // the part that fitted
        EXPECT_TRUE(newText.startsWith(now.mid(oldText.size())));
    } else {
        ExpectOneMessage("Output Error", reason + QStringLiteral(" - Error Outputting ") + path);
        EXPECT_EQ(now, oldText);
    }
    QStringList names{QStringLiteral("out.txt")};
    if (disk) names.prepend(QString::fromLatin1(FullDisk::fillerName));
    EXPECT_EQ(QDir(TempPath("disk")).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cuts, ReliabilityStoppedWrite, ::testing::Values(
    StoppedWrite{"output_on_a_full_disk", Cut::FullDisk, false},
    StoppedWrite{"append_on_a_full_disk", Cut::FullDisk, true},
    StoppedWrite{"output_at_a_size_limit", Cut::SizeLimit, false},
    StoppedWrite{"append_at_a_size_limit", Cut::SizeLimit, true}),
    [](const auto& test) { return std::string(test.param.Name); });
// clang-format on

// The window killed in the middle of Output File: this test runs again in a
// child process that the file size limit kills part way through the write.
TEST_F(ReliabilityOutput, KilledMidwayKeepsTheOldFileWhole) {
    if (InTestChild()) {
        Window().rtfOutput->SetText(QString(100000, QLatin1Char('n')));
        FileSizeLimit limit(4000, FileSizeLimit::Signal::Kills);
        OutputTo(TestChildValue());
        ADD_FAILURE() << "the write was not killed";
        return;
    }
    const QString path = TempPath("out.txt");
    WriteFileBytes(path, oldText);
    const ChildRun run = RunThisTestInChild(path);
    EXPECT_TRUE(run.Crashed) << run.Output.toStdString();
    EXPECT_EQ(run.Code, SIGXFSZ);
    EXPECT_EQ(FileBytes(path), oldText);
}

// Replacing a pipe or a device through a temporary file would put a plain
// file in its place (and root could replace /dev/null): they are written into.
TEST_F(ReliabilityOutput, OutputFileIntoAPipeWritesIntoIt) {
    const QString fifo = TempPath("fifo");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // Open for reading first, so that the window's open for writing does not wait.
    const int reader = open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Window().rtfOutput->SetText(QStringLiteral("line one\r\nline two"));
    OutputTo(fifo);
    char buffer[64] = {};
    const ssize_t got = read(reader, buffer, sizeof buffer);
    close(reader);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(QByteArray(buffer, got > 0 ? static_cast<int>(got) : 0), QByteArray("line one\nline two"));
    struct stat info {};
    ASSERT_EQ(stat(fifo.toLocal8Bit().constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
}  // namespace linfuse::test
