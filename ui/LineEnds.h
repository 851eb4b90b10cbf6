#pragma once
// Line ends at the boundary: inside, the panes' Text and the engine use CR LF;
// what leaves for Linux (clipboard, files) uses LF. Reading accepts LF, CR LF
// and a lone CR.

#include <QString>

namespace linfuse::ui {

QString ToLf(const QString& text);
QString ToCrLf(const QString& text);

}  // namespace linfuse::ui
