#pragma once
// The help viewer behind dlgWinDialog's ShowHelp. Linux has no viewer for
// the help file format, so the help is a book of HTML pages beside the help
// file: the folder with the help file's base name and ".help" (Linfuse.help
// beside Linfuse.hlp), one page per topic, named by its context number
// ("topic-4.html"). A small window shows the page; a missing book or topic
// shows the viewer's own notice there.

#include "CommonDialog.h"

#include <QString>

#include <memory>

class QTextBrowser;
class QWidget;

namespace linfuse::app {

// The page of one topic.
QString HelpTopicPage(const QString& helpFile, int context);

class HelpBookViewer : public ui::HelpViewer {
public:
    HelpBookViewer();
    ~HelpBookViewer() override;

    // command 1 shows the topic with that context number; any other command
    // shows the contents, topic 1.
    void Show(const QString& helpFile, int context, int command) override;

    // Made on first use; shown again, not made anew.
    QWidget* Window() const { return window_.get(); }
    QTextBrowser* Browser() const { return browser_; }

private:
    std::unique_ptr<QWidget> window_;
    QTextBrowser* browser_ = nullptr;
};

}  // namespace linfuse::app
