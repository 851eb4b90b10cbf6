#include "LineEnds.h"

#include <QLatin1StringView>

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

QString AsciiToLf(std::string_view ascii) {
    QString text(static_cast<qsizetype>(ascii.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    char16_t* const first = out;
    for (std::size_t i = 0; i < ascii.size(); ++i) {
        const char c = ascii[i];
        if (c == '\r') {
            *out++ = u'\n';
            if (i + 1 < ascii.size() && ascii[i + 1] == '\n') ++i;
        } else {
            *out++ = static_cast<char16_t>(c);
        }
    }
    text.truncate(out - first);
    return text;
}

QString ToCrLf(QStringView text) {
    return WithLineEnds(text, QLatin1StringView("\r\n"), text.size() + text.count(u'\n') + text.count(u'\r'));
}

}  // namespace linfuse::ui
