#include "HelpBook.h"
#include "Lifecycle.h"
#include "LineBreakBoxes.h"
#include "Translation.h"
#include "WindowStyle.h"
#include "frmLinfuse.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    linfuse::ui::UseWindowStyle();
    linfuse::app::InstallTranslation(app);
    QCoreApplication::setOrganizationName(QString::fromLatin1(linfuse::ui::ProductName));
    QCoreApplication::setApplicationName(QString::fromLatin1(linfuse::ui::ProductName));
    // The application's icon serves the main window and the tag editor alike;
    // Wayland matches windows to the launcher by the desktop file's name.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/linfuse.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.linfuse.Linfuse"));

    linfuse::app::LineBreakBoxes boxes(linfuse::ui::CurrentMessageBoxes());
    linfuse::ui::SetMessageBoxes(&boxes);
    linfuse::app::HelpBookViewer help;
    linfuse::ui::SetHelpViewer(&help);

    frmLinfuse window;
    linfuse::app::Lifecycle lifecycle(window);
    lifecycle.StartUp(linfuse::app::CommandLine(QCoreApplication::arguments()));
    window.show();
    const int status = app.exec();

    linfuse::ui::SetHelpViewer(nullptr);
    linfuse::ui::SetMessageBoxes(nullptr);
    return status;
}
