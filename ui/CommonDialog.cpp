#include "CommonDialog.h"

#include "Folders.h"

#include <QFileDialog>
#include <QFileInfo>

namespace linfuse::ui {

namespace {

class QtFilePicker : public FilePicker {
public:
    std::optional<QString> Pick(QWidget* parent, const FileRequest& request) override {
        QFileDialog dialog(parent);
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

CommonDialog::CommonDialog(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("dlgWinDialog"));
}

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
