// The clipboard as another program sees it: xclip puts a quoted mail on the
// X clipboard, Paste In converts it, and xclip reads the result back while
// the window goes on serving the clipboard from its event loop.
#include "ConversionEngine.h"
#include "LineEnds.h"
#include "MessageBoxes.h"
#include "TextPane.h"
#include "XvfbServer.h"
#include "frmLinfuse.h"

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace linfuse::test {
namespace {

std::string skipReason;
std::string serverError;

class CountingMessageBoxes : public ui::MessageBoxes {
public:
    void Show(QWidget*, ui::MessageIcon, const QString& title, const QString& text) override {
        shown.push_back((title + QStringLiteral(": ") + text).toStdString());
    }
    std::vector<std::string> shown;
};

bool Finish(QProcess& process) {
    // Polling with the event loop running: the window must answer xclip.
    return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000);
}

TEST(GuiX11Clipboard, PasteInFromAnotherProgramAndTheResultBackWithLfLineEnds) {
    if (!skipReason.empty()) GTEST_SKIP() << skipReason;
    ASSERT_TRUE(serverError.empty()) << serverError;
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));

    CountingMessageBoxes messages;
    ui::SetMessageBoxes(&messages);
    frmLinfuse window;
    window.ShutDownHandler = [] { return true; };
    window.DefaultTags();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QByteArray mail = "> Dear Bob,\n>\n> The meeting is\n> at noon in the\n> small room.\n";
    QProcess put;
    put.setStandardOutputFile(QProcess::nullDevice());
    put.setStandardErrorFile(QProcess::nullDevice());
    put.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")});
    ASSERT_TRUE(put.waitForStarted());
    put.write(mail);
    put.closeWriteChannel();
    ASSERT_TRUE(Finish(put));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QGuiApplication::clipboard()->text() == QString::fromUtf8(mail); }, 20000));

    QTest::mouseClick(window.cmdPasteIn, Qt::LeftButton);
    EXPECT_EQ(window.Caption(), QStringLiteral("Linfuse - from Clipboard"));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();

    ConversionEngine engine;
    ASSERT_TRUE(engine.RunText(ui::ToCrLf(QString::fromUtf8(mail)).toStdString(), window.ReadControlValues()).Ok());
    const QString expected = ui::ToLf(QString::fromStdString(engine.ResultText()));
    EXPECT_TRUE(expected.contains(QStringLiteral("The meeting is at noon in the small room.")));
    EXPECT_EQ(ui::ToLf(window.rtfOutput->Text()), expected);

    QProcess get;
    get.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"),
                                        QStringLiteral("-t"), QStringLiteral("UTF8_STRING")});
    ASSERT_TRUE(get.waitForStarted());
    ASSERT_TRUE(Finish(get));
    EXPECT_EQ(get.exitCode(), 0) << get.readAllStandardError().toStdString();
    const QString read = QString::fromUtf8(get.readAllStandardOutput());
    EXPECT_EQ(read, expected);
    EXPECT_FALSE(read.contains(QLatin1Char('\r')));
    ui::SetMessageBoxes(nullptr);
}

}  // namespace
}  // namespace linfuse::test

int main(int argc, char** argv) {
    using namespace linfuse::test;
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<XvfbServer> server;
    if (GTEST_FLAG_GET(list_tests)) {
        // Listing the tests needs no server.
    } else if (!OnPath("Xvfb") || !OnPath("xclip")) {
        skipReason = "Xvfb or xclip is not installed (scripts/install-deps installs both)";
    } else {
        server = std::make_unique<XvfbServer>();
        serverError = server->Error();
    }
    if (server && !server->Display().empty()) {
        setenv("DISPLAY", server->Display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        unsetenv("WAYLAND_DISPLAY");
    } else {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QStandardPaths::setTestModeEnabled(true);
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    server.reset();
    return result;
}
