#include "HelpBook.h"

#include "frmLinfuse.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace linfuse::app {

namespace {

constexpr int ShowContext = 1;
constexpr int ContentsTopic = 1;

QString ViewerTitle() {
    return QString::fromLatin1(ui::ProductName) + QCoreApplication::translate("HelpBook", " Help");
}

QString MissingTopicNotice(const QString& page, int context) {
    return QCoreApplication::translate("HelpBook",
                                       "<h2>No help here</h2><p>Help topic %1 is not in the help book: the page "
                                       "<tt>%2</tt> is missing.</p>")
        .arg(context)
        .arg(page.toHtmlEscaped());
}

// Wide enough for the page's widest table (a table is no narrower than its
// longest words), as far as the screen allows.
void FitWidestTable(QWidget* window, QTextBrowser* browser) {
    QTextDocument* document = browser->document();
    document->setTextWidth(browser->viewport()->width());
    const int wanted = static_cast<int>(std::ceil(document->size().width())) - browser->viewport()->width();
    if (wanted <= 0) return;
    const int screen = window->screen() ? window->screen()->availableGeometry().width() : window->width() + wanted;
    window->resize(std::min(window->width() + wanted, screen), window->height());
}

}  // namespace

QString HelpTopicPage(const QString& helpFile, int context) {
    const QFileInfo file(helpFile);
    return file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral(".help/topic-") +
           QString::number(context) + QStringLiteral(".html");
}

HelpBookViewer::HelpBookViewer() = default;

HelpBookViewer::~HelpBookViewer() = default;

void HelpBookViewer::Show(const QString& helpFile, int context, int command) {
    if (!window_) {
        window_ = std::make_unique<QWidget>();
        window_->setObjectName(QStringLiteral("HelpViewer"));
        window_->resize(640, 560);
        browser_ = new QTextBrowser(window_.get());
        browser_->setObjectName(QStringLiteral("HelpBrowser"));
        browser_->setOpenExternalLinks(true);
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser_);
        QObject::connect(browser_, &QTextBrowser::sourceChanged, window_.get(), [this] {
            const QString topic = browser_->documentTitle();
            window_->setWindowTitle(topic.isEmpty() ? ViewerTitle() : ViewerTitle() + QStringLiteral(" - ") + topic);
        });
    }
    const int topic = command == ShowContext ? context : ContentsTopic;
    const QString page = HelpTopicPage(helpFile, topic);
    if (QFileInfo(page).isFile()) {
        browser_->setSource(QUrl::fromLocalFile(page));
    } else {
        browser_->setHtml(MissingTopicNotice(page, topic));
        window_->setWindowTitle(ViewerTitle());
    }
    window_->show();
    FitWidestTable(window_.get(), browser_);
    window_->raise();
    window_->activateWindow();
}

}  // namespace linfuse::app
