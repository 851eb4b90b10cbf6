#pragma once
// Everything the program keeps between runs goes through these two: start-up
// restores all of it, shut-down saves all of it. Each is built from the
// restore and save groups, run in their order; a group ends at its first
// failing key and the failure ends the whole.

#include "SettingsStore.h"

#include <QString>

class frmLinfuse;

namespace linfuse::ui {
class WindowGeometry;
}

namespace linfuse::app {

using store::RestoreRecord;
using ui::WindowGeometry;

// Main geometry (the window already in its normal state), editor geometry,
// options, tag list, folder; the file dialogs get their initial folder.
// defaultFolder: where to go when the stored folder cannot be entered.
void RestoreAll(frmLinfuse& window, WindowGeometry& editor, RestoreRecord& record, const QString& defaultFolder);

// Editor geometry (unless minimised), closing the editor, main geometry
// (unless minimised), options, tag list, folder; then the file is written.
// After a start-up that stopped early, only the keys it read are written.
void SaveAll(frmLinfuse& window, WindowGeometry& editor, RestoreRecord& record);

}  // namespace linfuse::app
