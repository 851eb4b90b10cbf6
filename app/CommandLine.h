#pragma once
// The window program's command line, after Qt took its own arguments. Only a
// lone --help, --version or --convert-clipboard, and a leading "--", are
// options: anything else, dash or not, is one path (the arguments joined
// with single blanks, taken as they stand), so that a file named like an
// option opens with "linfuse -- --help".

#include <QString>
#include <QStringList>

namespace linfuse::app {

enum class Request { Window, Help, Version, ConvertClipboard };

struct Command {
    Request request = Request::Window;
    QString path;  // for the window; empty: convert the clipboard
};

// arguments: QCoreApplication::arguments(), the program's name first.
Command ParseCommandLine(const QStringList& arguments);

// What --help and --version print, each ending in a line end.
QString HelpText();
QString VersionText();

}  // namespace linfuse::app
