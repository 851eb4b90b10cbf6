// The clipboard as another program sees it: xclip puts a quoted mail on the
// X clipboard, a click on Paste In converts it, and xclip reads the result
// back while the window goes on serving the clipboard from its event loop.
#include "ConversionEngine.h"
#include "IsolatedEnvironment.h"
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

// Generous: every core may be busy.
constexpr int DeadlineMs = 60000;

bool Finish(QProcess& process) {
    // Polling with the event loop running: the window must answer xclip.
    const bool finished = QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, DeadlineMs);
    EXPECT_TRUE(finished) << process.program().toStdString() << " did not finish within " << DeadlineMs / 1000 << " s";
    return finished;
}

// A click as the X server delivers it, stamped with the server's time. The
// window claims the clipboard with the last time it heard from the server,
// and the server refuses a claim older than xclip's: a click made by QTest
// alone would leave that time before xclip's claim.
void ClickAsAPersonWould(QWidget* widget) {
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    QProcess click;
    click.start(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(centre.x()),
                 QString::number(centre.y()), QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(click.waitForStarted(DeadlineMs)) << "cannot start xdotool";
    ASSERT_TRUE(Finish(click));
    EXPECT_EQ(click.exitCode(), 0) << click.readAllStandardError().toStdString();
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
    put.start(QStringLiteral("xclip"),
              {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")});
    ASSERT_TRUE(put.waitForStarted(DeadlineMs));
    put.write(mail);
    put.closeWriteChannel();
    ASSERT_TRUE(Finish(put));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QGuiApplication::clipboard()->text() == QString::fromUtf8(mail); }, DeadlineMs))
        << "xclip did not come to serve the mail as the clipboard";

    ClickAsAPersonWould(window.cmdPasteIn);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return window.Caption() == QStringLiteral("Linfuse - from Clipboard"); }, DeadlineMs))
        << "the click on Paste In did not come through; the caption is " << window.Caption().toStdString();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();

    ConversionEngine engine;
    ASSERT_TRUE(engine.RunText(ui::ToCrLf(QString::fromUtf8(mail)).toStdString(), window.ReadControlValues()).Ok());
    const QString expected = ui::ToLf(QString::fromStdString(engine.ResultText()));
    EXPECT_TRUE(expected.contains(QStringLiteral("The meeting is at noon in the small room.")));
    EXPECT_EQ(ui::ToLf(window.rtfOutput->Text()), expected);

    QProcess get;
    get.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"),
                                        QStringLiteral("-t"), QStringLiteral("UTF8_STRING")});
    ASSERT_TRUE(get.waitForStarted(DeadlineMs));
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
    const IsolatedProcess isolated;
    std::unique_ptr<XvfbServer> server;
    if (GTEST_FLAG_GET(list_tests)) {
        // Listing the tests needs no server.
    } else if (!OnPath("Xvfb") || !OnPath("xclip") || !OnPath("xdotool")) {
        skipReason = "Xvfb, xclip or xdotool is not installed (scripts/install-deps installs them)";
    } else {
        server = std::make_unique<XvfbServer>();
        serverError = server->Error();
    }
    if (server && !server->Display().empty()) {
        setenv("DISPLAY", server->Display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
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
