#pragma once
// Line ends at the boundary: inside, the panes' Text and the engine use CR LF;
// what leaves for Linux (clipboard, files) uses LF. Reading accepts LF, CR LF
// and a lone CR.
//
// Each rewrite is one pass over the text: a mail of many megabytes has
// hundreds of thousands of line ends, and QString::replace with a longer or
// shorter replacement moves the rest of the text again for every batch of
// them.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <string_view>

namespace linfuse::ui {

QString ToLf(const QString& text);  // shares the text when it has no CR
QString ToCrLf(QStringView text);
// UTF-8 (or ASCII) bytes with LF line ends: the bytes of ToLf of their text,
// without the text in UTF-16 between.
QByteArray Utf8ToLf(std::string_view utf8);

// Where the line that starts at `from` ends (its first CR or LF, or the
// text's end), and where the next line starts.
struct LineSpan {
    qsizetype End;
    qsizetype Next;
};
LineSpan NextLineEnd(QStringView text, qsizetype from);

}  // namespace linfuse::ui
