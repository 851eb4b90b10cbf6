#include "CommandLine.h"

#include "frmLinfuse.h"

namespace linfuse::app {

namespace {

Request LoneOption(const QString& argument) {
    if (argument == QLatin1String("--help")) return Request::Help;
    if (argument == QLatin1String("--version")) return Request::Version;
    if (argument == QLatin1String("--convert-clipboard")) return Request::ConvertClipboard;
    return Request::Window;
}

}  // namespace

Command ParseCommandLine(const QStringList& arguments) {
    QStringList words = arguments.mid(1);
    if (words.size() == 1) {
        const Request request = LoneOption(words.front());
        if (request != Request::Window) return {request, {}};
    }
    if (!words.isEmpty() && words.front() == QLatin1String("--")) words.removeFirst();
    return {Request::Window, words.join(QLatin1Char(' '))};
}

QString HelpText() {
    return QStringLiteral(
        "Usage: linfuse [FILE]\n"
        "       linfuse -- FILE\n"
        "       linfuse --convert-clipboard | --help | --version\n"
        "\n"
        "Opens the window and converts FILE, or without FILE the clipboard's text;\n"
        "the result goes to the output pane and the clipboard. The arguments are\n"
        "joined with single blanks into one path; \"--\" first lets a path begin\n"
        "with a dash.\n"
        "\n"
        "  --convert-clipboard  convert the clipboard's text with the stored options\n"
        "                       and tags, without a window, and put the result back\n"
        "                       on the clipboard; a desktop notification tells the\n"
        "                       outcome. Exit status 0 converted, 1 the conversion\n"
        "                       failed (the clipboard is left as it was), 3 no text\n"
        "                       on the clipboard or the settings could not be read\n"
        "  --help               show this and exit\n"
        "  --version            show the version and exit\n");
}

QString VersionText() {
    return QStringLiteral("%1 %2.%3.%4\n")
        .arg(QString::fromLatin1(ui::ProductName).toLower())
        .arg(LINFUSE_VERSION_MAJOR)
        .arg(LINFUSE_VERSION_MINOR)
        .arg(LINFUSE_VERSION_PATCH);
}

}  // namespace linfuse::app
