#pragma once
// Start-up and shut-down of the main window, and its About command.
// Constructing a Lifecycle wires the window's ShutDownHandler (Exit, File >
// Exit and the close box) and AboutHandler to it.

#include "SettingsStore.h"
#include "WindowGeometry.h"

#include <QString>

#include <functional>

class QDir;
class frmLinfuse;

namespace linfuse::app {

// The program's folder, "/", the product name and ".hlp"; the help book
// lies beside it (HelpBook.h).
QString HelpFilePath();

// Ends the program: the event loop returns and no further events are handled.
void EndEventLoop();

class Lifecycle {
public:
    // endProgram: the last step of a shut-down that succeeded. The window
    // outlives its Lifecycle, which takes its hooks back when it goes.
    explicit Lifecycle(frmLinfuse& window, std::function<void()> endProgram = EndEventLoop);
    ~Lifecycle();
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // Before the window is first shown. Restores the settings, prepares the
    // controls, then converts the clipboard (empty command line) or the file
    // the command line names. Failures are reported; the window then opens
    // in whatever state start-up reached.
    void StartUp(const QString& commandLine);

    // The output to the clipboard, the settings saved, the engine's buffers
    // released, the program ended. A failure is reported as "Exit Error" and
    // the program goes on; a close of the window that came while it was
    // reported is asked again afterwards. Returns whether it ended.
    bool ShutDown();

private:
    void LoadCommandLineFile(const QString& commandLine, const QDir& launchFolder);

    frmLinfuse& window_;
    std::function<void()> endProgram_;
    ui::WindowGeometry editor_;
    store::RestoreRecord restored_;
};

}  // namespace linfuse::app
