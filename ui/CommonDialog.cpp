#include "CommonDialog.h"

#include "Failure.h"

#include <QDir>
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
FilePicker& CurrentFilePicker() { return *currentPicker; }
void SetHelpViewer(HelpViewer* viewer) { currentViewer = viewer ? viewer : &defaultViewer; }
HelpViewer& CurrentHelpViewer() { return *currentViewer; }

CommonDialog::CommonDialog(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("dlgWinDialog"));
}

void CommonDialog::ShowOpen(QWidget* parent) { Show(parent, false); }

void CommonDialog::ShowSave(QWidget* parent) { Show(parent, true); }

void CommonDialog::Show(QWidget* parent, bool save) {
    FileRequest request;
    request.save = save;
    request.folder = InitDir;
    request.fileName = FileName;
    request.filter = Filter;
    request.fileMustExist = (Flags & FileMustExist) != 0;
    request.pathMustExist = (Flags & PathMustExist) != 0;
    request.overwritePrompt = (Flags & OverwritePrompt) != 0;
    const std::optional<QString> chosen = currentPicker->Pick(parent, request);
    if (!chosen) {
        if (CancelError) throw Failure(CancelErrorNumber, "CommonDialog", "Cancel was selected.");
        return;
    }
    FileName = QFileInfo(*chosen).absoluteFilePath();
    QDir::setCurrent(QFileInfo(FileName).absolutePath());
}

void CommonDialog::ShowHelp() { currentViewer->Show(HelpFile, HelpContext, HelpCommand); }

bool IsCancel(const std::exception& error) {
    auto failure = dynamic_cast<const Failure*>(&error);
    return failure && failure->Number() == CancelErrorNumber;
}

}  // namespace linfuse::ui
