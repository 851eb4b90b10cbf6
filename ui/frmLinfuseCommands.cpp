// Exit, the close box, help, About and the tag editor: the window's side of
// commands whose work start-up and shut-down set through the hooks.
#include "frmLinfuse.h"

#include "frmTags.h"

#include <QCloseEvent>

frmTags* frmLinfuse::Tags() const { return tags_; }

void frmLinfuse::cmdEditTags_Click() {
    if (!tags_) return;
    tags_->show();
    tags_->raise();
    tags_->activateWindow();
}

bool frmLinfuse::RunShutDown() { return ShutDownHandler && ShutDownHandler(); }

void frmLinfuse::cmdExit_Click() {
    if (!RunShutDown()) return;
    ended_ = true;
    close();
}

void frmLinfuse::mnuFileExit_Click() { cmdExit_Click(); }

void frmLinfuse::closeEvent(QCloseEvent* event) {
    if (!ended_) ended_ = RunShutDown();
    if (ended_) {
        event->accept();
    } else {
        event->ignore();
    }
}

void frmLinfuse::ShowHelpTopic(int context) {
    dlgWinDialog->HelpContext = context;
    dlgWinDialog->HelpCommand = 1;  // show the topic with that context number
    dlgWinDialog->ShowHelp();
}

void frmLinfuse::cmdHelp_Click() { mnuHelpUse_Click(); }
void frmLinfuse::mnuHelpTopics_Click() { ShowHelpTopic(1); }
void frmLinfuse::mnuHelpUse_Click() { ShowHelpTopic(4); }

void frmLinfuse::mnuHelpAbout_Click() {
    if (AboutHandler) AboutHandler();
}
