#include "LineEnds.h"

#include <QLatin1StringView>

#include <algorithm>
#include <cstring>

namespace linfuse::ui {

namespace {

QString WithLineEnds(QStringView text, QLatin1StringView lineEnd, qsizetype capacity) {
    QString out;
    out.reserve(capacity);
    for (qsizetype from = 0; from < text.size();) {
        const LineSpan line = NextLineEnd(text, from);
        out.append(text.sliced(from, line.End - from));
        if (line.Next > line.End) out.append(lineEnd);
        from = line.Next;
    }
    return out;
}

}  // namespace

LineSpan NextLineEnd(QStringView text, qsizetype from) {
    const QChar* const begin = text.data();
    const QChar* const end = begin + text.size();
    const QChar* p = begin + from;
    while (p != end && *p != u'\n' && *p != u'\r') ++p;
    const qsizetype at = p - begin;
    if (p == end) return {at, at};
    const bool crLf = *p == u'\r' && p + 1 != end && p[1] == u'\n';
    return {at, at + (crLf ? 2 : 1)};
}

QString ToLf(const QString& text) {
    if (!text.contains(u'\r')) return text;
    return WithLineEnds(text, QLatin1StringView("\n"), text.size());
}

// CR and LF never occur inside a UTF-8 sequence, so the bytes need no
// decoding; the runs between CRs are copied whole.
QByteArray Utf8ToLf(std::string_view utf8) {
    QByteArray text(static_cast<qsizetype>(utf8.size()), Qt::Uninitialized);
    char* out = text.data();
    char* const first = out;
    for (std::size_t from = 0; from < utf8.size();) {
        const std::size_t cr = std::min(utf8.find('\r', from), utf8.size());
        std::memcpy(out, utf8.data() + from, cr - from);
        out += cr - from;
        if (cr == utf8.size()) break;
        *out++ = '\n';
        from = cr + (cr + 1 < utf8.size() && utf8[cr + 1] == '\n' ? 2 : 1);
    }
    text.truncate(out - first);
    return text;
}

QString ToCrLf(QStringView text) {
    return WithLineEnds(text, QLatin1StringView("\r\n"), text.size() + text.count(u'\n') + text.count(u'\r'));
}

}  // namespace linfuse::ui
