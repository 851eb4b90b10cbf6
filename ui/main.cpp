#include "HelpBook.h"
#include "Lifecycle.h"
#include "LineBreakBoxes.h"
#include "frmLinfuse.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromLatin1(linfuse::ui::ProductName));
    QCoreApplication::setApplicationName(QString::fromLatin1(linfuse::ui::ProductName));

    linfuse::settings::LineBreakBoxes boxes(linfuse::ui::CurrentMessageBoxes());
    linfuse::ui::SetMessageBoxes(&boxes);
    linfuse::settings::HelpBookViewer help;
    linfuse::ui::SetHelpViewer(&help);

    frmLinfuse window;
    linfuse::settings::Lifecycle lifecycle(window);
    lifecycle.StartUp(linfuse::settings::CommandLine(QCoreApplication::arguments()));
    window.show();
    const int status = app.exec();

    linfuse::ui::SetHelpViewer(nullptr);
    linfuse::ui::SetMessageBoxes(nullptr);
    return status;
}
