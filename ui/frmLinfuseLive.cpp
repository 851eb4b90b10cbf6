// Convert as Options Change: with mnuOptionsLive checked, each change the
// user makes to a conversion control restarts a short single-shot timer,
// whose end runs Go as a click would. This is the one thing in the window
// that runs on a timer, and only for whoever asked for it; the run itself is
// the ordinary synchronous Go on the window's thread.
//
// Only changes the user makes count: the signals below are the ones Qt sends
// for a click, a key or a menu choice, never for a value set by code, so the
// restore of the settings and the layout pass (which rewrites the Zone box)
// start nothing. The tag list has no such signal; its changes count while
// the window is shown, which restore never is. The slider is not watched: it
// feeds the Zone box only through the layout pass.
#include "frmLinfuse.h"

#include "TextPane.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>

#include <type_traits>
#include <variant>

namespace {

// Long enough for a number typed digit by digit to be one change.
constexpr int LiveDelayMs = 300;

}  // namespace

void frmLinfuse::ConnectLiveConversion() {
    liveTimer_ = new QTimer(this);
    liveTimer_->setObjectName(QStringLiteral("tmrLive"));
    liveTimer_->setSingleShot(true);
    liveTimer_->setInterval(LiveDelayMs);
    connect(liveTimer_, &QTimer::timeout, this, &frmLinfuse::LiveTimer_Timer);

    const auto changed = [this] { OptionChangedByUser(); };
    for (const linfuse::ui::OptionControl& control : optionControls_) {
        std::visit(
            [&](auto* widget) {
                using Widget = std::remove_pointer_t<decltype(widget)>;
                if constexpr (std::is_same_v<Widget, QAction>) {
                    connect(widget, &QAction::triggered, this, changed);
                } else if constexpr (std::is_same_v<Widget, QLineEdit>) {
                    connect(widget, &QLineEdit::textEdited, this, changed);
                } else if constexpr (std::is_same_v<Widget, QMenu>) {
                    connect(widget, &QMenu::triggered, this, changed);
                } else {
                    connect(widget, &QAbstractButton::clicked, this, changed);
                }
            },
            control);
    }
    const auto listChanged = [this] {
        if (isVisible()) OptionChangedByUser();
    };
    QAbstractItemModel* tags = lstTags->model();
    connect(tags, &QAbstractItemModel::dataChanged, this, listChanged);
    connect(tags, &QAbstractItemModel::rowsInserted, this, listChanged);
    connect(tags, &QAbstractItemModel::rowsRemoved, this, listChanged);
    connect(tags, &QAbstractItemModel::modelReset, this, listChanged);
    // Turning it on brings the output up to the options as they stand.
    connect(mnuOptionsLive, &QAction::triggered, this, changed);
    mnuOptions->setToolTipsVisible(true);
    mnuOptionsLive->setToolTip(
        tr("Convert again shortly after each option change; an input of more than %L1 characters waits for Go")
            .arg(LiveInputLimit));
}

bool frmLinfuse::LiveConversionOn() const { return mnuOptionsLive->isChecked() && rtfInput->Size() <= LiveInputLimit; }

void frmLinfuse::OptionChangedByUser() {
    if (LiveConversionOn()) liveTimer_->start();
}

void frmLinfuse::LiveTimer_Timer() {
    if (!LiveConversionOn()) return;
    // A run's failure report waits for its OK; a change made meanwhile in
    // the tag editor waits for the run to end.
    if (running_) {
        liveTimer_->start();
        return;
    }
    liveRun_ = true;
    cmdDoIt_Click();
    liveRun_ = false;
}

// One report for a row of failing runs, not one per key typed; the next run
// that converts makes the next failure show again.
bool frmLinfuse::RepeatedLiveFailure() {
    if (!liveRun_) return false;
    const bool repeated = liveFailureShown_;
    liveFailureShown_ = true;
    return repeated;
}
