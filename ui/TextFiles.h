#pragma once
// Text files as this program reads and writes them. Reading decodes by the
// rule the command-line filter decodes by (TextBytes.h). Writing is UTF-8
// with LF line ends. Every failure is a linfuse::Failure worded by the
// system; files are closed on every way out.

#include <QString>

namespace linfuse::ui {

QString ReadTextFile(const QString& path);
// Replaces the file through a temporary file, so a failed write keeps the old
// file whole; a writable file in a read-only folder is written in place, and
// a pipe or a device is written into.
void WriteTextFile(const QString& path, const QString& text);
// Adds text at the end, nothing before or after it; creates a missing file.
void AppendTextFile(const QString& path, const QString& text);

}  // namespace linfuse::ui
