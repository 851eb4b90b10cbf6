// linfuse --convert-clipboard as a process of its own under Xvfb, xclip the
// other program, a message bus of the test's own and a notification server
// in this test: what the clipboard holds once the process ended, what the
// notice says, and that the settings stay as they were.
#include "NotificationServer.h"
#include "PrivateBus.h"
#include "ProgramSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cctype>
#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace linfuse::test {
namespace {

const QByteArray Mail = "> Dear Bob,\n>\n> The meeting is\n> at noon in the\n> small room.\n";
const QByteArray Converted = "Dear Bob, \n\nThe meeting is at noon in the small room. ";
const QString Counts = QStringLiteral("6 lines in, 3 lines out");

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class clipboardJob : public ProgramSession {
protected:
    void SetUp() override {
        ProgramSession::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!OnPath("dbus-daemon")) GTEST_SKIP() << "dbus-daemon is not installed (scripts/install-deps installs it)";
        const QString folder = TempPath(QStringLiteral("bus"));
        ASSERT_TRUE(QDir().mkpath(folder));
        bus_ = std::make_unique<PrivateBus>(folder);
        ASSERT_FALSE(bus_->Address().isEmpty()) << bus_->Error().toStdString();
        SetVariable(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_->Address());
    }
    void TearDown() override {
        server_.reset();
        bus_.reset();
        ProgramSession::TearDown();
    }

    void ServeNotices() {
        server_ = std::make_unique<NotificationServer>(bus_->Address());
        ASSERT_TRUE(server_->Error().isEmpty()) << server_->Error().toStdString();
    }
    // The job ran to its end; its notice, once it came.
    TakenNotice Notice() {
        EXPECT_TRUE(server_->WaitForNotice()) << "no notice came";
        return server_->Notices().empty() ? TakenNotice{} : server_->Notices().front();
    }
    int Convert() {
        Start({QStringLiteral("--convert-clipboard")});
        return WaitForEnd();
    }

    std::unique_ptr<PrivateBus> bus_;
    std::unique_ptr<NotificationServer> server_;
};

TEST_F(clipboardJob, TheResultOutlivesTheProcessAndTheNoticeGivesTheCounts) {
    ServeNotices();
    SetClipboard(Mail);
    Start({QStringLiteral("--convert-clipboard")});
    const TakenNotice notice = Notice();
    EXPECT_EQ(notice.application, QStringLiteral("Linfuse"));
    EXPECT_EQ(notice.summary, QStringLiteral("Linfuse"));
    EXPECT_EQ(notice.body, Counts);
    ASSERT_EQ(WaitForEnd(), 0);
    ExpectClipboard(Converted);
    EXPECT_EQ(ErrorOutput(), QByteArray());
    EXPECT_FALSE(QFileInfo::exists(SettingsFile())) << "the job writes no settings";
}

// Lead character "#" instead of ">", and a tag list of its own: "Ann:"
// checked starts a line, "From:" unchecked does not.
TEST_F(clipboardJob, ConvertsWithTheStoredOptionsAndTagsAndWritesNothing) {
    Store({{QStringLiteral("Settings/LeadChar"), QStringLiteral("#")},
           {QStringLiteral("Settings/TagCount"), QStringLiteral("2")},
           {QStringLiteral("TagName/00"), QStringLiteral("Ann:")},
           {QStringLiteral("TagSet/00"), QStringLiteral("True")},
           {QStringLiteral("TagName/01"), QStringLiteral("From:")},
           {QStringLiteral("TagSet/01"), QStringLiteral("False")}});
    const QByteArray stored = FileBytes(SettingsFile());
    SetClipboard("# one\n# two From: Bob Ann: hi\n");
    ASSERT_EQ(Convert(), 0);
    ExpectClipboard("one two From: Bob \nAnn: hi ");
    EXPECT_EQ(FileBytes(SettingsFile()), stored);
}

TEST_F(clipboardJob, WithoutANotificationServiceItStillConvertsAndSaysSoOnStandardError) {
    SetClipboard(Mail);
    ASSERT_EQ(Convert(), 0);
    ExpectClipboard(Converted);
    const QString said = QString::fromLocal8Bit(ErrorOutput());
    EXPECT_TRUE(said.contains(QStringLiteral("no desktop notification"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Linfuse: ") + Counts)) << said.toStdString();
}

struct FailedCase {
    const char* name;
    std::map<QString, QString> stored;
    QByteArray text;
    QString summary;
    QString body;
};

void PrintTo(const FailedCase& test, std::ostream* out) { *out << test.name; }

class clipboardJobFailure : public clipboardJob, public ::testing::WithParamInterface<FailedCase> {};

TEST_P(clipboardJobFailure, LeavesTheClipboardAsItWasAndTellsTheFailure) {
    ServeNotices();
    Store(GetParam().stored);
    SetClipboard(GetParam().text);
    Start({QStringLiteral("--convert-clipboard")});
    const TakenNotice notice = Notice();
    EXPECT_EQ(notice.summary, GetParam().summary);
    EXPECT_TRUE(notice.body.startsWith(GetParam().body)) << notice.body.toStdString();
    ASSERT_EQ(WaitForEnd(), 1);
    EXPECT_EQ(Clipboard(), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(app, clipboardJobFailure, ::testing::Values(
    FailedCase{"a tab at a tab modulus of 0",
               {{QStringLiteral("Settings/TabToSpaces"), QStringLiteral("1")},
                {QStringLiteral("Settings/TabSpaces"), QStringLiteral("0")}},
               "a\tb\n", QStringLiteral("Linfuse Processing Error"), QStringLiteral("Division by zero")},
    FailedCase{"a Zone past 32 bits",
               {{QStringLiteral("Settings/Zone"), QStringLiteral("99999999999")}},
               Mail, QStringLiteral("Begin Processing Error"), QStringLiteral("Overflow")}),
    [](const auto& test) {
        std::string name = test.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });
// clang-format on

TEST_F(clipboardJob, TheNoticeSpeaksGermanInAGermanLocale) {
    ServeNotices();
    SetVariable(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    SetClipboard(Mail);
    Start({QStringLiteral("--convert-clipboard")});
    EXPECT_EQ(Notice().body, QStringLiteral("Eingabe: 6 Zeilen, Ausgabe: 3 Zeilen"));
    ASSERT_EQ(WaitForEnd(), 0);
    ExpectClipboard(Converted);
}

const QByteArray Png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

TEST_F(clipboardJob, AClipboardWithoutTextIsLeftAsItIs) {
    ServeNotices();
    const QStringList image{QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                            QStringLiteral("image/png")};
    Feed(QStringLiteral("xclip"), image + QStringList{QStringLiteral("-i")}, Png);
    ASSERT_TRUE(
        WaitFor([&] { return Output(QStringLiteral("xclip"), image + QStringList{QStringLiteral("-o")}) == Png; }));
    Start({QStringLiteral("--convert-clipboard")});
    EXPECT_EQ(Notice().body, QStringLiteral("The clipboard holds no text"));
    ASSERT_EQ(WaitForEnd(), 3);
    EXPECT_EQ(Output(QStringLiteral("xclip"), image + QStringList{QStringLiteral("-o")}), Png);
}

// A folder where the settings file belongs cannot be read, even by root.
TEST_F(clipboardJob, UnreadableSettingsConvertNothing) {
    ServeNotices();
    ASSERT_TRUE(QDir().mkpath(SettingsFile()));
    SetClipboard(Mail);
    Start({QStringLiteral("--convert-clipboard")});
    const TakenNotice notice = Notice();
    EXPECT_EQ(notice.summary, QStringLiteral("Settings Error"));
    EXPECT_TRUE(notice.body.contains(SettingsFile())) << notice.body.toStdString();
    ASSERT_EQ(WaitForEnd(), 3);
    EXPECT_EQ(Clipboard(), Mail);
}

}  // namespace
}  // namespace linfuse::test
