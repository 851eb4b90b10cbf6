#pragma once
// How a pane's text is held in its document, and read back from it.
//
// Short lines share a block of the document, each after the first behind a
// line separator (U+2028), up to GroupLength characters: the document's cost
// to build, hold and free the text is mostly per block, and a mail of a
// hundred megabytes has millions of lines. A line longer than SoftLineLength
// is held as several blocks, each after the first marked as continuing the
// line before it (a soft break). The widget lays out a block whole, on every
// change to it: a "No CR" output of ten megabytes in one block takes seconds
// to show and again for every key typed into it. Pieces break after a blank
// where one is near, so the pane shows them as wrapped lines. Reading joins
// the pieces again and turns each line separator into a line end, so the text
// comes back exactly; a line separator of the text itself, which the pane
// shows as a line end, comes back as one.

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <QTextBlock>

#include <functional>
#include <vector>

class QTextDocument;

namespace linfuse::ui {

inline constexpr qsizetype SoftLineLength = 16384;
inline constexpr qsizetype GroupLength = 4096;

// Cuts a text with CR LF, CR or LF line ends into the document's blocks,
// handing them to put in parts of about bufferLength characters (blocks
// separated by LF, grouped lines by U+2028), so that a pane is filled
// without a second copy of a huge text. The text may come in parts, cut
// anywhere but between a CR and its LF or the two halves of a pair.
class DisplayWriter {
public:
    DisplayWriter(qsizetype bufferLength, std::function<void(const QString&)> put);
    void Write(QStringView part, bool last);
    // The numbers of the blocks that continue a line, once the last part is written.
    const std::vector<int>& SoftBlocks() const { return softBlocks_; }

private:
    void WriteLines(QStringView text, bool last);

    qsizetype bufferLength_;
    std::function<void(const QString&)> put_;
    QString buffer_;
    QString carry_;  // the start of a line that goes on in the next part
    std::vector<int> softBlocks_;
    int block_ = 0;
    qsizetype blockLength_ = 0;
    bool lineEnded_ = false;
};

// The whole text through a DisplayWriter; returns the soft blocks.
std::vector<int> WriteDisplayText(QStringView text, qsizetype bufferLength,
                                  const std::function<void(const QString&)>& put);
// The same of a text in UTF-8, without the whole text in UTF-16.
std::vector<int> WriteDisplayUtf8(QByteArrayView utf8, qsizetype bufferLength,
                                  const std::function<void(const QString&)>& put);

// The length in UTF-16 units (QString::size) of well-formed UTF-8.
qsizetype Utf16Length(QByteArrayView utf8);

// Whether a pane given text reads it back as written, its line ends aside:
// it holds none of the characters that the document or the reading makes
// line ends (the paragraph and line separators, the frame marks).
bool ReadsBackAsWritten(QStringView text);
bool ReadsBackAsWritten(QByteArrayView utf8);

// Marks the given blocks as continuing the line before them. The undo history
// is left as it was: a soft break is part of the text, not an edit to undo.
void MarkSoftBreaks(QTextDocument& document, const std::vector<int>& blocks);

bool ContinuesLine(const QTextBlock& block);

// The blocks that start in (from, to] were made by an edit that inserted a
// line end: they begin a line of their own (a block split in two hands its
// format, and so its mark, to both halves). Joined to the edit's undo step.
void EndSoftBreaks(QTextDocument& document, int from, int to);

// The document's whole text handed to put in pieces (a part of a block, or
// a line end), with the soft breaks removed and the other block ends, and the
// line separators, written as lineEnd: the text that JoinLines gives of
// toRawText, without a copy of either whole.
void ReadLines(const QTextDocument& document, QStringView lineEnd, const std::function<void(QStringView)>& put);

// Raw document text (paragraph separators between blocks, as toRawText and
// QTextCursor::selectedText give it) that begins in block `first`, with the
// soft breaks removed and the others, and the line separators, written as
// lineEnd.
QString JoinLines(QStringView raw, QTextBlock first, QLatin1StringView lineEnd);

}  // namespace linfuse::ui
