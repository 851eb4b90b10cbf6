#include "CommonDialog.h"

#include "Failure.h"
#include "Folders.h"
#include "MessageBoxes.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace linfuse::ui {

namespace {

// The system's reason why folder cannot take a new file; 0 when it can.
int FolderError(const QString& folder) {
    struct stat info;
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0) return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

// Qt's own dialog refuses a file to open that does not exist, with a message
// over the dialog, which stays open; with the "path must exist" flag, a file
// in a folder that does not exist is refused the same way. A platform's own
// dialog checks for itself: it has closed before it accepts, and refusing
// then would leave nothing shown.
class FolderCheckingDialog : public QFileDialog {
public:
    FolderCheckingDialog(QWidget* parent, bool pathMustExist) : QFileDialog(parent), pathMustExist_(pathMustExist) {}

    void accept() override {
        const QStringList chosen = selectedFiles();
        if (pathMustExist_ && !chosen.isEmpty() && !testAttribute(Qt::WA_DontShowOnScreen)) {
            const QString folder = QFileInfo(chosen.constFirst()).absolutePath();
            if (const int error = FolderError(folder)) {
                ShowMessage(this, MessageIcon::Warning, windowTitle(),
                            folder + QLatin1Char('\n') + QString::fromLocal8Bit(std::strerror(error)));
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    bool pathMustExist_;
};

class QtFilePicker : public FilePicker {
public:
    std::optional<QString> Pick(QWidget* parent, const FileRequest& request) override {
        FolderCheckingDialog dialog(parent, request.pathMustExist);
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
        dialog.setNameFilters(request.filter.split(QStringLiteral(";;")));
        if (!request.folder.isEmpty()) dialog.setDirectory(request.folder);
        if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().constFirst();
    }
};

class SilentHelpViewer : public HelpViewer {
public:
    void Show(const QString&, int, int) override {}
};

QtFilePicker defaultPicker;
FilePicker* currentPicker = &defaultPicker;
SilentHelpViewer defaultViewer;
HelpViewer* currentViewer = &defaultViewer;

}  // namespace

void SetFilePicker(FilePicker* picker) { currentPicker = picker ? picker : &defaultPicker; }
void SetHelpViewer(HelpViewer* viewer) { currentViewer = viewer ? viewer : &defaultViewer; }

CommonDialog::CommonDialog(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("dlgWinDialog")); }

std::optional<QString> CommonDialog::ShowOpen(QWidget* parent) { return Show(parent, false); }

std::optional<QString> CommonDialog::ShowSave(QWidget* parent) { return Show(parent, true); }

std::optional<QString> CommonDialog::Show(QWidget* parent, bool save) {
    FileRequest request;
    request.save = save;
    request.folder = InitDir;
    request.fileName = FileName;
    request.filter = Filter;
    request.fileMustExist = (Flags & FileMustExist) != 0;
    request.pathMustExist = (Flags & PathMustExist) != 0;
    request.overwritePrompt = (Flags & OverwritePrompt) != 0;
    const std::optional<QString> chosen = currentPicker->Pick(parent, request);
    if (!chosen) return std::nullopt;
    FileName = QFileInfo(*chosen).absoluteFilePath();
    // A folder that cannot be entered leaves the current one: the file's own
    // open or write then says why.
    EnterFolderIfPossible(QFileInfo(FileName).absolutePath());
    return FileName;
}

void CommonDialog::ShowHelp() { currentViewer->Show(HelpFile, HelpContext, HelpCommand); }

}  // namespace linfuse::ui
