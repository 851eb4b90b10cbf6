// Shut-down: Exit, File > Exit and the close box.
#include "ClipboardHandOff.h"
#include "Lifecycle.h"
#include "LineEnds.h"
#include "Report.h"
#include "StoreGroups.h"
#include "TextPane.h"
#include "frmLinfuse.h"

namespace linfuse::app {

// Every file command closes its files on each way out, so none is open here.
// After a failure nothing more is saved: the keys not yet written keep their
// stored values, and the window stays open and usable.
bool Lifecycle::ShutDown() {
    try {
        if (window_.PutOutputOnClipboard()) HandClipboardOn(ui::ToLf(window_.rtfOutput->Text()));
        SaveAll(window_, editor_, restored_);
        window_.Engine().Release();
    } catch (const std::exception& error) {
        Report(&window_, error, QStringLiteral(" - Unload Error"), "Exit Error");
        return false;
    }
    endProgram_();
    return true;
}

}  // namespace linfuse::app
