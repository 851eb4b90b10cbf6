#include "Lifecycle.h"

#include "AboutBox.h"
#include "frmLinfuse.h"
#include "frmTags.h"

#include <QCoreApplication>

namespace linfuse::app {

QString HelpFilePath() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(ui::ProductName) +
           QStringLiteral(".hlp");
}

void EndEventLoop() { QCoreApplication::exit(0); }

Lifecycle::Lifecycle(frmLinfuse& window, std::function<void()> endProgram)
    : window_(window), endProgram_(std::move(endProgram)), editor_(window.Tags()) {
    window_.ShutDownHandler = [this] { return ShutDown(); };
    window_.AboutHandler = [this] { ShowAbout(&window_); };
}

Lifecycle::~Lifecycle() {
    window_.ShutDownHandler = nullptr;
    window_.AboutHandler = nullptr;
}

}  // namespace linfuse::app
