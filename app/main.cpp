#include "ClipboardJob.h"
#include "CommandLine.h"
#include "HelpBook.h"
#include "Lifecycle.h"
#include "LineBreakBoxes.h"
#include "Translation.h"
#include "WindowStyle.h"
#include "frmLinfuse.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

using namespace linfuse::app;

namespace {

QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// --help's and --version's text on standard output; false for any other command.
bool Answered(const Command& command) {
    if (command.request != Request::Help && command.request != Request::Version) return false;
    const QString text = command.request == Request::Help ? HelpText() : VersionText();
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return true;
}

int RunWindow(const QString& path) {
    LineBreakBoxes boxes(linfuse::ui::CurrentMessageBoxes());
    linfuse::ui::SetMessageBoxes(&boxes);
    HelpBookViewer help;
    linfuse::ui::SetHelpViewer(&help);

    frmLinfuse window;
    Lifecycle lifecycle(window);
    lifecycle.StartUp(path);
    window.show();
    const int status = QApplication::exec();

    linfuse::ui::SetHelpViewer(nullptr);
    linfuse::ui::SetMessageBoxes(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // A lone argument is none that Qt takes: so --help and --version answer
    // without a display.
    if (Answered(ParseCommandLine(Arguments(argc, argv)))) return 0;
    QApplication app(argc, argv);
    linfuse::ui::UseWindowStyle();
    linfuse::app::InstallTranslation(app);
    QCoreApplication::setOrganizationName(QString::fromLatin1(linfuse::ui::ProductName));
    QCoreApplication::setApplicationName(QString::fromLatin1(linfuse::ui::ProductName));
    // The application's icon serves the main window and the tag editor alike;
    // Wayland matches windows to the launcher by the desktop file's name.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/linfuse.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.linfuse.Linfuse"));

    const Command command = ParseCommandLine(QCoreApplication::arguments());
    if (Answered(command)) return 0;
    if (command.request == Request::ConvertClipboard) return ConvertClipboard();
    return RunWindow(command.path);
}
