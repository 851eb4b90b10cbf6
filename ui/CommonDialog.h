#pragma once
// dlgWinDialog: one object for the open and save file dialogs and the help
// viewer call. Nothing resets it between commands, so the last chosen file
// name stays for the next dialog. The modal parts go through two seams,
// FilePicker and HelpViewer, with Qt defaults; tests install their own.

#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace linfuse::ui {

// Flag bits of the file dialogs.
enum FileDialogFlag : int {
    OverwritePrompt = 0x2,
    HideReadOnly = 0x4,
    PathMustExist = 0x800,
    FileMustExist = 0x1000,
};
inline constexpr int OpenFileFlags = FileMustExist | HideReadOnly;                    // 4100
inline constexpr int SaveFileFlags = PathMustExist | OverwritePrompt | HideReadOnly;  // 2054

// "*.*" would hide files without a dot on Linux; mail saved from a mail
// program ends in ".eml". Translated where it is used (frmLinfuse).
inline constexpr const char* TextFileFilter =
    QT_TRANSLATE_NOOP("frmLinfuse", "Text and Mail Files (*.txt *.eml);;Text Files (*.txt);;All Files (*)");

struct FileRequest {
    bool save = false;
    QString folder;    // where the dialog opens when fileName names no folder
    QString fileName;  // preselected: the last chosen file
    QString filter;    // Qt form, choices separated by ";;"
    bool fileMustExist = false;
    bool pathMustExist = false;
    bool overwritePrompt = false;
};

class FilePicker {
public:
    virtual ~FilePicker() = default;
    // The chosen full path, or nothing when cancelled.
    virtual std::optional<QString> Pick(QWidget* parent, const FileRequest& request) = 0;
};

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void Show(const QString& helpFile, int context, int command) = 0;
};

// nullptr brings back the default (QFileDialog; a help viewer that shows nothing).
void SetFilePicker(FilePicker* picker);
void SetHelpViewer(HelpViewer* viewer);

class CommonDialog : public QObject {
    Q_OBJECT
public:
    explicit CommonDialog(QObject* parent = nullptr);

    QString InitDir;   // set once at start-up
    QString FileName;  // full path of the last chosen file
    QString Filter = TextFileFilter;
    int Flags = 0;

    QString HelpFile;
    int HelpContext = 0;
    int HelpCommand = 0;

    // Modal: the chosen full path, or none when the user cancels. A choice
    // is kept in FileName, and its folder becomes the current folder.
    std::optional<QString> ShowOpen(QWidget* parent);
    std::optional<QString> ShowSave(QWidget* parent);
    void ShowHelp();

private:
    std::optional<QString> Show(QWidget* parent, bool save);
};

}  // namespace linfuse::ui
