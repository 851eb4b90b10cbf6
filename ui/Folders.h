#pragma once
// The current folder and the user's documents folder. Linux has no drives,
// so a folder change is the whole of "drive, then folder". The program
// changes its current folder only through here.

#include <QString>

namespace linfuse::ui {

// The user's documents folder, created when missing; the home folder when
// there is none to be had.
QString DefaultFolder();

// Makes path the current folder; a folder that cannot be entered is a
// failure with the system's reason.
void EnterFolder(const QString& path);

// Makes path the current folder when it can be entered; says whether it was.
bool EnterFolderIfPossible(const QString& path);

// Makes path the current folder, or else fallback; when neither can be
// entered, the current folder stays.
void EnterFolderOr(const QString& path, const QString& fallback);

// The full path of the current folder.
QString CurrentFolder();

}  // namespace linfuse::ui
