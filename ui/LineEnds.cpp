#include "LineEnds.h"

namespace linfuse::ui {

QString ToLf(const QString& text) {
    if (!text.contains(QLatin1Char('\r'))) return text;
    QString lf = text;
    lf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lf.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lf;
}

QString ToCrLf(const QString& text) {
    QString crlf = ToLf(text);
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return crlf;
}

}  // namespace linfuse::ui
