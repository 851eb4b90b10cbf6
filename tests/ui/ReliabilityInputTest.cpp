// Bad input through the window: binary files, files that cannot be read, a
// clipboard without text or with a huge one. Each ends in a conversion or in
// a clear report, and the window keeps what it held.
#include "ReliabilitySupport.h"
#include "WindowFixture.h"

#include "Clipboard.h"
#include "TextPane.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <random>

namespace linfuse::test {
namespace {

// What the engine may put out: tab, CR LF pairs and the printable ASCII characters.
bool OnlyEngineCharacters(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\t' || (c >= 0x20 && c <= 0x7E)) continue;
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

qsizetype CrLfPairs(const QString& text) { return text.count(QStringLiteral("\r\n")); }

class ReliabilityInput : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QTest::mouseClick(Window().optCrKeepAll, Qt::LeftButton);
    }
    void InputFile(const QString& path) {
        files.answers.push_back(path);
        QTest::mouseClick(Window().cmdInputFile, Qt::LeftButton);
    }
};

TEST_F(ReliabilityInput, FileWithNulAndControlBytesIsConvertedWithoutThem) {
    const QString path = TempPath("nul.txt");
    WriteFileBytes(path, QByteArray("a\0b\0\0c\r\n\0d\x01\x02\x1b\x7f"
                                    "e",
                                    15));
    InputFile(path);
    frmLinfuse& w = Window();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(w.rtfInput->Text(), QString::fromLatin1("a\0b\0\0c\r\n\0d\x01\x02\x1b\x7f"
                                                      "e",
                                                      15));
    EXPECT_EQ(w.rtfOutput->Text(), QStringLiteral("abc\r\nde"));
    EXPECT_EQ(w.Caption(), QStringLiteral("Linfuse - ") + path);
}

// Random bytes are no UTF-8, so each one is a Windows-1252 character; every
// line end (CR LF, a lone CR or a lone LF) reaches the pane as CR LF.
TEST_F(ReliabilityInput, FileOfRandomBytesIsConvertedToPrintableText) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray bytes(256 << 10, '\0');
    for (char& c : bytes) c = static_cast<char>(byte(rng));
    const qsizetype pairs = bytes.count("\r\n");
    const qsizetype lineEnds = bytes.count('\r') + bytes.count('\n') - pairs;
    const QString path = TempPath("random.bin");
    WriteFileBytes(path, bytes);

    frmLinfuse& w = Window();
    QTest::mouseClick(w.chkReWrap, Qt::LeftButton);
    ASSERT_TRUE(w.chkReWrap->isChecked());
    InputFile(path);
    EXPECT_TRUE(messages.shown.empty());
    const QString input = w.rtfInput->Text();
    EXPECT_EQ(input.size(), bytes.size() + lineEnds - pairs);
    EXPECT_EQ(CrLfPairs(input), lineEnds);
    EXPECT_EQ(w.txtLinesIn->text(), QStringLiteral(" %1").arg(lineEnds + 1));
    const QString output = w.rtfOutput->Text();
    EXPECT_FALSE(output.isEmpty());
    EXPECT_TRUE(OnlyEngineCharacters(output));
    EXPECT_EQ(w.txtLinesOut->text(), QStringLiteral(" %1").arg(CrLfPairs(output) + 1));
}

// Answers the open dialog with a path; for a file that vanishes, removes it
// first, as another program may between the dialog and the read.
class AnsweringFilePicker : public ui::FilePicker {
public:
    std::optional<QString> Pick(QWidget*, const ui::FileRequest&) override {
        if (vanish) QFile::remove(path);
        return path;
    }
    QString path;
    bool vanish = false;
};

struct UnreadableInput {
    const char* Name;
    bool NeedsPermissions;
    std::function<void(const QDir& folder, AnsweringFilePicker& answer)> Make;
    const char* Reason;
};

std::ostream& operator<<(std::ostream& out, const UnreadableInput& c) { return out << c.Name; }

class ReliabilityUnreadableInput : public ReliabilityInput, public ::testing::WithParamInterface<UnreadableInput> {
protected:
    AnsweringFilePicker answer;
};

TEST_P(ReliabilityUnreadableInput, IsAnInputErrorThatChangesNothing) {
    const UnreadableInput& c = GetParam();
    if (c.NeedsPermissions) {
        const PermissionsBind where = RunWherePermissionsBind();
        if (where == PermissionsBind::Nowhere) GTEST_SKIP() << noUnprivilegedRun;
        if (where == PermissionsBind::InChild) return;
    }
    frmLinfuse& w = Window();
    w.rtfInput->SetText(QStringLiteral("kept input"));
    w.rtfOutput->SetText(QStringLiteral("kept output"));
    w.SetCaption(QStringLiteral("Linfuse - earlier"));
    c.Make(QDir(temp.path()), answer);
    ui::SetFilePicker(&answer);  // the fixture's TearDown takes it away
    QTest::mouseClick(w.cmdInputFile, Qt::LeftButton);

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Input Error"));
    EXPECT_EQ(messages.shown[0].text,
              QString::fromLatin1(c.Reason) + QStringLiteral(" - Error Inputting ") + answer.path);
    EXPECT_EQ(w.rtfInput->Text(), QStringLiteral("kept input"));
    EXPECT_EQ(w.rtfOutput->Text(), QStringLiteral("kept output"));
    EXPECT_EQ(w.Caption(), QStringLiteral("Linfuse - earlier"));
    EXPECT_EQ(w.txtLinesIn->text(), QStringLiteral("9999"));  // Go did not run
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ReliabilityUnreadableInput, ::testing::Values(
    UnreadableInput{"vanished_after_the_dialog", false,
                    [](const QDir& folder, AnsweringFilePicker& answer) {
                        answer.path = folder.filePath(QStringLiteral("vanishing.txt"));
                        answer.vanish = true;
                        WriteFileBytes(answer.path, "> text");
                    },
                    "No such file or directory"},
    UnreadableInput{"a_folder", false,
                    [](const QDir& folder, AnsweringFilePicker& answer) {
                        folder.mkdir(QStringLiteral("sub"));
                        answer.path = folder.filePath(QStringLiteral("sub"));
                    },
                    "Is a directory"},
    UnreadableInput{"without_read_permission", true,
                    [](const QDir& folder, AnsweringFilePicker& answer) {
                        answer.path = folder.filePath(QStringLiteral("secret.txt"));
                        WriteFileBytes(answer.path, "> secret");
                        QFile::setPermissions(answer.path, QFileDevice::WriteOwner);
                    },
                    "Permission denied"}),
    [](const auto& test) { return std::string(test.param.Name); });
// clang-format on

TEST_F(ReliabilityInput, ClipboardWithoutTextPastesTheEmptyText) {
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
    QGuiApplication::clipboard()->setMimeData(data);
    frmLinfuse& w = Window();
    w.rtfInput->SetText(QStringLiteral("old"));
    QTest::mouseClick(w.cmdPasteIn, Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(w.rtfInput->Text(), QString());
    EXPECT_EQ(w.rtfOutput->Text(), QString());
    EXPECT_EQ(w.txtLinesIn->text(), QStringLiteral(" 1"));
    EXPECT_EQ(w.Caption(), QStringLiteral("Linfuse - from Clipboard"));
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")),
              QByteArray("\x89PNG\r\n\x1a\n", 8))
        << "the empty output leaves the image";
}

// 20 MB of mail lines that the "no linfuse" mode keeps as they are, so the
// clipboard ends up holding the very text that was pasted.
TEST_F(ReliabilityInput, HugeClipboardTextIsConvertedWhole) {
    const QString line = QStringLiteral("%1 the quarterly figures are attached, please review them soon\n");
    QString text;
    for (int n = 0; text.size() < (20 << 20); ++n) text += line.arg(n, 7, 10, QLatin1Char('0'));
    ui::SetClipboardText(text);
    frmLinfuse& w = Window();
    QTest::mouseClick(w.cmdPasteIn, Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty());
    const qsizetype lines = text.count(QLatin1Char('\n'));
    EXPECT_EQ(w.txtLinesIn->text(), QStringLiteral(" %1").arg(lines + 1));
    EXPECT_EQ(w.txtLinesOut->text(), QStringLiteral(" %1").arg(lines + 1));
    EXPECT_TRUE(w.rtfOutput->Text() == QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    EXPECT_TRUE(ui::ClipboardText() == text);
}

}  // namespace
}  // namespace linfuse::test
