// Shut-down: Exit, File > Exit and the close box.
#include "ClipboardHandOff.h"
#include "Lifecycle.h"
#include "LineEnds.h"
#include "Report.h"
#include "StoreGroups.h"
#include "TextPane.h"
#include "frmLinfuse.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWindow>

namespace linfuse::app {

namespace {

// While the window's close is being handled, Qt grants a further close of it
// without asking the window. One that comes while the Exit Error box is being
// left (dismissed, the window closed again at once) would end the program
// with nothing saved. Such a close is held here and, when this shut-down
// failed, asked again once it has returned.
class HeldClose : public QObject {
public:
    explicit HeldClose(QWidget& window) : window_(window), handle_(window.windowHandle()) {
        if (handle_) handle_->installEventFilter(this);
    }
    ~HeldClose() override {
        if (handle_) handle_->removeEventFilter(this);
    }
    HeldClose(const HeldClose&) = delete;
    HeldClose& operator=(const HeldClose&) = delete;

    void AskAgain() const {
        if (held_) QMetaObject::invokeMethod(&window_, &QWidget::close, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Close) return false;
        event->ignore();
        held_ = true;
        return true;
    }

private:
    QWidget& window_;
    QPointer<QWindow> handle_;
    bool held_ = false;
};

}  // namespace

// Every file command closes its files on each way out, so none is open here.
// After a failure nothing more is saved: the keys not yet written keep their
// stored values, and the window stays open and usable.
bool Lifecycle::ShutDown() {
    HeldClose closeAgain(window_);
    try {
        if (window_.PutOutputOnClipboard()) HandClipboardOn(ui::ToLf(window_.OutputText()));
        SaveAll(window_, editor_, restored_);
        window_.Engine().Release();
    } catch (const std::exception& error) {
        Report(&window_, error, QCoreApplication::translate("Lifecycle", " - Unload Error"),
               QCoreApplication::translate("Lifecycle", "Exit Error"));
        closeAgain.AskAgain();
        return false;
    }
    endProgram_();
    return true;
}

}  // namespace linfuse::app
