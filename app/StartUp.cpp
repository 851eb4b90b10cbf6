// Start-up: runs before the main window is first shown.
#include "Folders.h"
#include "Lifecycle.h"
#include "Report.h"
#include "StoreGroups.h"
#include "TextPane.h"
#include "frmLinfuse.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace linfuse::app {

namespace {

QString Captioned(const QString& what) { return QString::fromLatin1(ui::ProductName) + QStringLiteral(" - ") + what; }

// The name of the file or folder the path names, as the file system has it;
// empty when nothing is there.
QString FoundName(const QString& path) {
    const QFileInfo found(path);
    return found.exists() ? found.fileName() : QString();
}

// The path without its found name and the separator before it (without its
// last character when nothing was found). A bare file name has no folder
// part; a file at the top has the top folder.
QString FolderPart(const QString& path, const QString& fullPath) {
    const qsizetype keep = path.size() - (FoundName(fullPath).size() + 1);
    if (keep > 0) return path.left(keep);
    if (keep == 0 && path.startsWith(QLatin1Char('/'))) return QStringLiteral("/");
    return {};
}

}  // namespace

void Lifecycle::StartUp(const QString& commandLine) {
    const QString launchFolder = ui::CurrentFolder();
    try {
        const QString defaultFolder = ui::DefaultFolder();
        window_.setWindowState(Qt::WindowNoState);
        window_.SetCaption(Captioned(QCoreApplication::translate("Lifecycle", "Paste Buffer")));
        RestoreAll(window_, editor_, restored_, defaultFolder);
        window_.PrepareAppend();
        window_.chkUseTags_Click();
        window_.SetZoneControls();
        window_.Form_Resize();
        window_.SplitterDragging = false;
        window_.dlgWinDialog->HelpFile = HelpFilePath();
    } catch (const std::exception& error) {
        // Showing the window runs the layout pass anyway. Run before the
        // window is shown, it keeps Qt from resizing a window that is being
        // shown and not yet framed, which places it by its inside's corner:
        // the frame, title bar included, would lie above the stored place.
        window_.Form_Resize();
        Report(&window_, error, QCoreApplication::translate("Lifecycle", " - Form_Load Error"),
               QCoreApplication::translate("Lifecycle", "Start-up Error"));
        return;
    }
    if (commandLine.isEmpty()) {
        window_.cmdPasteIn_Click();
        return;
    }
    LoadCommandLineFile(commandLine, QDir(launchFolder));
}

// A relative path is taken from the folder the program was started in, as
// whoever typed it meant: start-up has entered the stored folder since.
void Lifecycle::LoadCommandLineFile(const QString& commandLine, const QDir& launchFolder) {
    try {
        const QString file = launchFolder.absoluteFilePath(commandLine);
        const QString folder = FolderPart(commandLine, file);
        if (!folder.isEmpty()) ui::EnterFolder(launchFolder.absoluteFilePath(folder));
        window_.rtfInput->LoadFile(file);
        window_.SetCaption(Captioned(commandLine));
    } catch (const std::exception& error) {
        Report(&window_, error, QCoreApplication::translate("Lifecycle", " - Error Inputting ") + commandLine,
               QCoreApplication::translate("Lifecycle", "Input Error"));
        return;
    }
    window_.cmdDoIt_Click();
}

}  // namespace linfuse::app
