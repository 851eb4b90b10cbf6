#include "PaneText.h"

#include "LineEnds.h"

#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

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

// The document ends a block at these too: as line ends, they keep the block
// numbers of the pieces right.
bool EndsBlock(QChar c) { return c == QChar::ParagraphSeparator || c == u'\xFDD0' || c == u'\xFDD1'; }

}  // namespace

DisplayWriter::DisplayWriter(qsizetype bufferLength, std::function<void(const QString&)> put)
    : bufferLength_(bufferLength), put_(std::move(put)) {}

void DisplayWriter::Write(QStringView part, bool last) {
    QString joined;
    if (!carry_.isEmpty()) {
        joined = std::exchange(carry_, QString());
        joined.append(part);
        part = joined;
    }
    if (part.contains(QChar::ParagraphSeparator) || part.contains(u'\xFDD0') || part.contains(u'\xFDD1')) {
        QString lines = part.toString();
        std::replace_if(lines.begin(), lines.end(), EndsBlock, QChar(u'\n'));
        WriteLines(lines, last);
        return;
    }
    WriteLines(part, last);
}

void DisplayWriter::WriteLines(QStringView text, bool last) {
    if (buffer_.capacity() == 0) buffer_.reserve(std::min(bufferLength_, text.size()) + SoftLineLength + 2);
    const auto add = [&](QStringView part) {
        buffer_.append(part);
        blockLength_ += part.size();
    };
    const auto newBlock = [&] {
        buffer_.append(u'\n');
        blockLength_ = 0;
        ++block_;
    };
    const auto flushFull = [&] {
        if (buffer_.size() < bufferLength_) return;
        put_(buffer_);
        buffer_.resize(0);
    };
    for (qsizetype from = 0; from < text.size() || (lineEnded_ && last);) {
        const LineSpan line = NextLineEnd(text, from);
        // A line that goes on in the next part waits for it while its
        // length could still change how it is held; a longer one is written
        // up to its last piece, which waits.
        const bool open = !last && line.End == text.size();
        if (open && line.End - from <= SoftLineLength) {
            carry_ = text.sliced(from).toString();
            return;
        }
        // After a line end: a line separator while the block stays within
        // GroupLength, else a new block.
        if (lineEnded_) {
            if (blockLength_ + 1 + (line.End - from) <= GroupLength) add(QStringView(u"\u2028"));
            else newBlock();
        }
        lineEnded_ = false;
        while (line.End - from > SoftLineLength) {
            const qsizetype end = PieceEnd(text, from);
            add(text.sliced(from, end - from));
            newBlock();
            softBlocks_.push_back(block_);
            from = end;
            flushFull();
        }
        if (open) {
            carry_ = text.sliced(from).toString();
            return;
        }
        add(text.sliced(from, line.End - from));
        lineEnded_ = line.Next > line.End;
        from = line.Next;
        flushFull();
    }
    if (last && !buffer_.isEmpty()) put_(buffer_);
}

std::vector<int> WriteDisplayText(QStringView text, qsizetype bufferLength,
                                  const std::function<void(const QString&)>& put) {
    DisplayWriter writer(bufferLength, put);
    writer.Write(text, true);
    return writer.SoftBlocks();
}

// Decoded a part at a time into one buffer; a part ends neither inside a
// character nor between a CR and its LF.
std::vector<int> WriteDisplayUtf8(QByteArrayView utf8, qsizetype bufferLength,
                                  const std::function<void(const QString&)>& put) {
    DisplayWriter writer(bufferLength, put);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text;
    qsizetype from = 0;
    do {
        qsizetype end = std::min(from + bufferLength, utf8.size());
        while (end < utf8.size() && (utf8[end - 1] == '\r' || (utf8[end] & 0xC0) == 0x80)) ++end;
        const QByteArrayView part = utf8.sliced(from, end - from);
        if (text.size() < part.size()) text.resize(part.size());
        const QChar* const decoded = decoder.appendToBuffer(text.data(), part);
        writer.Write(QStringView(text.constData(), decoded), end == utf8.size());
        from = end;
    } while (from < utf8.size());
    return writer.SoftBlocks();
}

// Each character has one lead byte, and a lead of four bytes (11110xxx)
// takes two units: bytes minus continuation bytes (10xxxxxx) plus those
// leads, counted eight bytes at a time in byte lanes, as the result of a
// hundred megabytes is counted on every Go.
qsizetype Utf16Length(QByteArrayView utf8) {
    constexpr std::uint64_t high = 0x8080808080808080u;
    const auto lanes = [](std::uint64_t w) {
        const std::uint64_t continuation = (w & ~(w << 1) & high) >> 7;
        const std::uint64_t fourByteLead = (w & (w << 1) & (w << 2) & (w << 3) & high) >> 7;
        return std::pair{continuation, fourByteLead};
    };
    const auto sum = [](std::uint64_t counts) {
        const std::uint64_t pairs = (counts & 0x00FF00FF00FF00FFu) + ((counts >> 8) & 0x00FF00FF00FF00FFu);
        return static_cast<qsizetype>((pairs * 0x0001000100010001u) >> 48);
    };
    qsizetype units = utf8.size();
    qsizetype at = 0;
    while (at + 8 <= utf8.size()) {
        // At most 255 words, so that no lane overflows.
        std::uint64_t continuations = 0;
        std::uint64_t leads = 0;
        for (int n = 0; n < 255 && at + 8 <= utf8.size(); ++n, at += 8) {
            std::uint64_t w;
            std::memcpy(&w, utf8.data() + at, 8);
            const auto [c, l] = lanes(w);
            continuations += c;
            leads += l;
        }
        units += sum(leads) - sum(continuations);
    }
    for (; at < utf8.size(); ++at) {
        const auto [c, l] = lanes(static_cast<unsigned char>(utf8[at]));
        units += static_cast<qsizetype>(l) - static_cast<qsizetype>(c);
    }
    return units;
}

// The characters' UTF-8 forms: U+2028 and U+2029 are E2 80 A8/A9, U+FDD0 and
// U+FDD1 EF B7 90/91; their lead bytes are found at memchr's speed.
bool ReadsBackAsWritten(QByteArrayView utf8) {
    const auto holds = [utf8](char lead, char second, char third, char thirdOther) {
        for (qsizetype at = utf8.indexOf(lead); at >= 0 && at + 2 < utf8.size(); at = utf8.indexOf(lead, at + 1)) {
            if (utf8[at + 1] == second && (utf8[at + 2] == third || utf8[at + 2] == thirdOther)) return true;
        }
        return false;
    };
    return !holds('\xE2', '\x80', '\xA8', '\xA9') && !holds('\xEF', '\xB7', '\x90', '\x91');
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
