#include "PaneText.h"

#include "LineEnds.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <limits>

namespace linfuse::ui {

namespace {

constexpr int SoftBreakProperty = QTextFormat::UserProperty + 1;

// Where a piece of a long line that starts at `from` ends: after the last
// blank in its second half, else at the length limit (never between the two
// halves of a surrogate pair).
qsizetype PieceEnd(QStringView text, qsizetype from) {
    const qsizetype limit = from + SoftLineLength;
    for (qsizetype at = limit; at > from + SoftLineLength / 2; --at) {
        if (text[at - 1] == u' ' || text[at - 1] == u'\t') return at;
    }
    return text[limit - 1].isHighSurrogate() ? limit - 1 : limit;
}

void SetSoftMark(QTextCursor& cursor, const QTextBlock& block, bool soft) {
    QTextBlockFormat format = block.blockFormat();
    if (soft) {
        format.setProperty(SoftBreakProperty, true);
    } else {
        format.clearProperty(SoftBreakProperty);
    }
    cursor.setPosition(block.position());
    cursor.setBlockFormat(format);
}

}  // namespace

std::vector<int> WriteDisplayText(QStringView text, qsizetype bufferLength,
                                  const std::function<void(const QString&)>& put) {
    // The document ends a block at these too: as line ends, they keep the
    // block numbers of the pieces right.
    const auto endsBlock = [](QChar c) { return c == QChar::ParagraphSeparator || c == u'\xFDD0' || c == u'\xFDD1'; };
    if (text.contains(QChar::ParagraphSeparator) || text.contains(u'\xFDD0') || text.contains(u'\xFDD1')) {
        QString lines = text.toString();
        std::replace_if(lines.begin(), lines.end(), endsBlock, QChar(u'\n'));
        return WriteDisplayText(lines, bufferLength, put);
    }
    std::vector<int> softBlocks;
    QString buffer;
    buffer.reserve(std::min(bufferLength, text.size()) + SoftLineLength + 2);
    int block = 0;
    qsizetype blockLength = 0;
    const auto add = [&](QStringView part) {
        buffer.append(part);
        blockLength += part.size();
    };
    const auto newBlock = [&] {
        buffer.append(u'\n');
        blockLength = 0;
        ++block;
    };
    bool lineEnded = false;
    for (qsizetype from = 0; from < text.size() || lineEnded;) {
        const LineSpan line = NextLineEnd(text, from);
        // After a line end: a line separator while the block stays within
        // GroupLength, else a new block.
        if (lineEnded) {
            if (blockLength + 1 + (line.End - from) <= GroupLength) add(QStringView(u"\u2028"));
            else newBlock();
        }
        while (line.End - from > SoftLineLength) {
            const qsizetype end = PieceEnd(text, from);
            add(text.sliced(from, end - from));
            newBlock();
            softBlocks.push_back(block);
            from = end;
        }
        add(text.sliced(from, line.End - from));
        lineEnded = line.Next > line.End;
        from = line.Next;
        if (buffer.size() >= bufferLength) {
            put(buffer);
            buffer.resize(0);
        }
    }
    if (!buffer.isEmpty()) put(buffer);
    return softBlocks;
}

DisplayText ToDisplayText(QStringView text) {
    DisplayText display;
    display.Text.reserve(text.size() + text.size() / (SoftLineLength / 2) + 1);
    display.SoftBlocks = WriteDisplayText(text, std::numeric_limits<qsizetype>::max(),
                                          [&](const QString& piece) { display.Text.append(piece); });
    return display;
}

bool ReadsBackAsWritten(QStringView text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 0x2028 && (u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1);
    });
}

void MarkSoftBreaks(QTextDocument& document, const std::vector<int>& blocks) {
    if (blocks.empty()) return;
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const int number : blocks) SetSoftMark(cursor, document.findBlockByNumber(number), true);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

bool ContinuesLine(const QTextBlock& block) {
    return block.blockFormat().hasProperty(SoftBreakProperty) && block.previous().isValid();
}

void EndSoftBreaks(QTextDocument& document, int from, int to) {
    QTextCursor cursor(&document);
    bool joined = false;
    for (QTextBlock block = document.findBlock(from).next(); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (!ContinuesLine(block)) continue;
        if (!joined) cursor.joinPreviousEditBlock();
        joined = true;
        SetSoftMark(cursor, block, false);
    }
    if (joined) cursor.endEditBlock();
}

void ReadLines(const QTextDocument& document, QStringView lineEnd, const std::function<void(QStringView)>& put) {
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        if (block != document.firstBlock() && !ContinuesLine(block)) put(lineEnd);
        const QString text = block.text();
        qsizetype from = 0;
        for (qsizetype end; (end = text.indexOf(QChar::LineSeparator, from)) >= 0; from = end + 1) {
            put(QStringView(text).sliced(from, end - from));
            put(lineEnd);
        }
        put(QStringView(text).sliced(from));
    }
}

QString JoinLines(QStringView raw, QTextBlock first, QLatin1StringView lineEnd) {
    QString text;
    text.reserve(raw.size() + raw.count(QChar::ParagraphSeparator) * (lineEnd.size() - 1) +
                 raw.count(QChar::LineSeparator) * (lineEnd.size() - 1));
    QTextBlock block = first;
    qsizetype blockEnd = raw.indexOf(QChar::ParagraphSeparator);
    qsizetype lineBreak = raw.indexOf(QChar::LineSeparator);
    for (qsizetype from = 0;;) {
        const qsizetype end = blockEnd < 0 ? lineBreak : lineBreak < 0 ? blockEnd : std::min(blockEnd, lineBreak);
        text.append(raw.sliced(from, (end < 0 ? raw.size() : end) - from));
        if (end < 0) return text;
        if (end == lineBreak) {
            text.append(lineEnd);
            lineBreak = raw.indexOf(QChar::LineSeparator, end + 1);
        } else {
            block = block.next();
            if (!ContinuesLine(block)) text.append(lineEnd);
            blockEnd = raw.indexOf(QChar::ParagraphSeparator, end + 1);
        }
        from = end + 1;
    }
}

}  // namespace linfuse::ui
