// Shut-down from Exit, File > Exit and the close box: the output onto the
// clipboard, the settings saved, the buffers released, the program ended;
// and a store that cannot be written.
#include "Clipboard.h"
#include "LifecycleFixture.h"
#include "TextPane.h"
#include "frmTags.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <functional>
#include <utility>
#include <vector>

namespace linfuse::test {
namespace {

class settingsShutDown : public LifecycleTest {};

struct WayOut {
    const char* name;
    std::function<void(frmLinfuse&)> leave;
};

TEST_F(settingsShutDown, EveryWayOutPutsTheOutputOnTheClipboardSavesAndEnds) {
    const std::vector<WayOut> ways{
        {"Exit button", [](frmLinfuse& w) { QTest::mouseClick(w.cmdExit, Qt::LeftButton); }},
        {"File > Exit", [](frmLinfuse& w) { w.mnuFileExit->trigger(); }},
        {"close box", [](frmLinfuse& w) { EXPECT_TRUE(w.close()); }},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        QFile::remove(SettingsFile());
        ui::SetClipboardText(QStringLiteral("> one\n> two\n"));
        StartUp();
        Show();
        Window().cmdEditTags->click();
        ASSERT_TRUE(Window().Tags()->isVisible());
        ui::SetClipboardText(QStringLiteral("something else"));
        const int endsBefore = ProgramEnds();

        way.leave(Window());
        EXPECT_EQ(ProgramEnds(), endsBefore + 1);
        EXPECT_EQ(ui::ClipboardText(), QStringLiteral("one two "));
        EXPECT_FALSE(Window().isVisible());
        EXPECT_FALSE(Window().Tags()->isVisible());
        EXPECT_EQ(Window().Engine().SourceBuffer(), nullptr);
        EXPECT_EQ(Window().Engine().ResultBuffer(), nullptr);
        EXPECT_EQ(Stored("Settings/TagCount"), QStringLiteral("8"));
        EXPECT_TRUE(Messages().empty());
    }
}

// A result held aside, the pane showing its notice, is what Exit hands on.
TEST_F(settingsShutDown, ExitPutsAResultHeldAsideOnTheClipboardWhole) {
    ui::SetClipboardText(QStringLiteral("> one\n> two\n"));
    StartUp();
    Window().OutputPaneLimit = 3;
    Window().cmdDoIt_Click();
    ASSERT_TRUE(Window().OutputHeldAside());
    ui::SetClipboardText(QStringLiteral("something else"));
    ClickExit();
    EXPECT_EQ(ProgramEnds(), 1);
    EXPECT_EQ(ui::ClipboardText(), QStringLiteral("one two "));
}

TEST_F(settingsShutDown, AnEmptyOutputPaneEmptiesTheClipboard) {
    StartUp();
    ASSERT_EQ(Window().rtfOutput->Text(), QString());
    ui::SetClipboardText(QStringLiteral("earlier"));
    ClickExit();
    EXPECT_EQ(ProgramEnds(), 1);
    EXPECT_EQ(ui::ClipboardText(), QString());
}

TEST_F(settingsShutDown, AnEmptyOutputPaneLeavesAClipboardWithoutTextAsItIs) {
    StartUp();
    ASSERT_EQ(Window().rtfOutput->Text(), QString());
    auto* image = new QMimeData;
    image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
    QGuiApplication::clipboard()->setMimeData(image);
    ClickExit();
    EXPECT_EQ(ProgramEnds(), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")),
              QByteArray("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(settingsShutDown, AStoreThatCannotBeWrittenIsAnExitErrorAndTheWindowStaysOpen) {
    Store(QStringLiteral("Settings/TrimSpace"), QStringLiteral("0"));
    StartUp();
    Show();
    // A folder where the file goes: no write gets through, not even as root.
    ASSERT_TRUE(QFile::remove(SettingsFile()));
    ASSERT_TRUE(QDir().mkpath(SettingsFile()));

    ClickExit();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Warning);
    EXPECT_EQ(Messages()[0], QStringLiteral("Exit Error: Cannot write the settings file ") + SettingsFile() +
                                 QStringLiteral(" - Unload Error"));
    EXPECT_EQ(ProgramEnds(), 0);
    EXPECT_TRUE(Window().isVisible());

    EXPECT_FALSE(Window().close()) << "after an Exit Error the close is refused";
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(ProgramEnds(), 0);

    // Still usable, and a later exit that can write ends the program.
    QTest::mouseClick(Window().cmdDoIt, Qt::LeftButton);
    ASSERT_TRUE(QDir().rmdir(SettingsFile()));
    ClickExit();
    EXPECT_EQ(ProgramEnds(), 1);
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Stored("Settings/TrimSpace"), QStringLiteral("0"));
}

// A person dismisses the Exit Error and closes the window at once, the store
// writable by then: that close reaches the window while the message's own
// event loop is still being left, inside the first close. Qt would take it
// as granted, and the program would end unsaved.
// The close box as the window system asks: a close event to the window's
// QWindow; whether it was granted.
bool CloseBox(frmLinfuse& window) {
    QCloseEvent close;
    QCoreApplication::sendEvent(window.windowHandle(), &close);
    return close.isAccepted();
}

class CloseAgainOnMessage : public ui::MessageBoxes {
public:
    void Show(QWidget*, ui::MessageIcon, const QString& title, const QString&) override {
        shown.push_back(title);
        if (then) std::exchange(then, nullptr)();
    }
    std::function<void()> then;
    std::vector<QString> shown;
};

TEST_F(settingsShutDown, AClosingRightAfterAnExitErrorSavesBeforeTheProgramEnds) {
    Store(QStringLiteral("Settings/TrimSpace"), QStringLiteral("0"));
    StartUp();
    Show();
    ASSERT_TRUE(QFile::remove(SettingsFile()));
    ASSERT_TRUE(QDir().mkpath(SettingsFile()));
    CloseAgainOnMessage boxes;
    ui::SetMessageBoxes(&boxes);
    bool closedAgain = true;
    boxes.then = [&] {
        ASSERT_TRUE(QDir().rmdir(SettingsFile()));
        closedAgain = CloseBox(Window());
    };

    EXPECT_FALSE(CloseBox(Window()));
    EXPECT_FALSE(closedAgain) << "the second close was granted before anything was saved";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ProgramEnds() > 0; }, 10000))
        << "the program did not end after the second close";
    EXPECT_EQ(ProgramEnds(), 1);
    EXPECT_FALSE(Window().isVisible());
    EXPECT_EQ(Stored("Settings/TrimSpace"), QStringLiteral("0"));
    EXPECT_EQ(Stored("Settings/Path"), Documents());
    EXPECT_EQ(boxes.shown, std::vector<QString>{QStringLiteral("Exit Error")});
}

TEST_F(settingsShutDown, AReadOnlyStoreKeepsItsValues) {
    Store(QStringLiteral("Settings/TrimSpace"), QStringLiteral("0"));
    StartUp();
    Window().chkTrimSpace->setChecked(true);
    ASSERT_TRUE(QFile::setPermissions(SettingsFile(), QFile::ReadOwner));
    if (QFile(SettingsFile()).open(QIODevice::Append))
        GTEST_SKIP() << "file modes do not bind here (root); the program test runs this case under capsh";
    ClickExit();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Exit Error: Cannot write the settings file ")));
    EXPECT_EQ(ProgramEnds(), 0);
    EXPECT_EQ(Stored("Settings/TrimSpace"), QStringLiteral("0"));
}

}  // namespace
}  // namespace linfuse::test
