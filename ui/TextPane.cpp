#include "TextPane.h"

#include "PaneEditor.h"
#include "PaneText.h"
#include "TextFiles.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace linfuse::ui {

namespace {

constexpr qsizetype Part = 1 << 20;

template <typename Bytes>
Bytes ReadUtf8(const QTextDocument& document, QStringView lineEnd) {
    Bytes bytes;
    bytes.reserve(static_cast<typename Bytes::size_type>(document.characterCount() + document.blockCount()));
    ReadLines(document, lineEnd, [&](QStringView piece) {
        const QByteArray utf8 = piece.toUtf8();
        bytes.append(utf8.constData(), static_cast<typename Bytes::size_type>(utf8.size()));
    });
    return bytes;
}

QFont PaneFont() {
    // fontconfig gives Liberation Mono where Courier New is absent.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(8.25);
    // Set, so that the window's font (condensed where its face is missing)
    // does not pass its stretch on to the panes.
    font.setStretch(QFont::Unstretched);
    return font;
}

}  // namespace

TextPane::TextPane(const QString& name, const QString& initialText, QWidget* parent)
    : QWidget(parent), editor_(new PaneEditor(this)) {
    setObjectName(name);
    editor_->setObjectName(name + QStringLiteral("View"));
    editor_->setFont(PaneFont());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    setFocusProxy(editor_);
    connect(editor_->document(), &QTextDocument::contentsChanged, this, [this] { ++revision_; });
    SetText(initialText);
}

// Read from the blocks' raw text: toPlainText() would turn a no-break space
// into a blank.
QString TextPane::Text() const {
    const QTextDocument& document = *editor_->document();
    QString text;
    text.reserve(document.characterCount() + document.blockCount());
    ReadLines(document, u"\r\n", [&](QStringView piece) { text.append(piece); });
    return text;
}

std::string TextPane::Utf8Text() const { return ReadUtf8<std::string>(*editor_->document(), u"\r\n"); }

QByteArray TextPane::Utf8LfText() const { return ReadUtf8<QByteArray>(*editor_->document(), u"\n"); }

void TextPane::SetText(QStringView text) {
    Fill([text](const auto& put) { return WriteDisplayText(text, Part, put); });
}

void TextPane::SetUtf8Text(QByteArrayView utf8) {
    Fill([utf8](const auto& put) { return WriteDisplayUtf8(utf8, Part, put); });
}

// Filled a megabyte at a time at the end, as one step that no undo takes
// back and that leaves the document unmodified, like a text set whole.
template <typename Write>
void TextPane::Fill(Write write) {
    editor_->setPlainText(QString());
    QTextDocument& document = *editor_->document();
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor end(&document);
    const std::vector<int> softBlocks = write([&](const QString& part) {
        end.movePosition(QTextCursor::End);
        end.insertText(part);
    });
    MarkSoftBreaks(document, softBlocks);
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
}

void TextPane::LoadFile(const QString& path) { SetText(ReadTextFile(path)); }

TextPane::Place TextPane::CurrentPlace() const {
    const QTextCursor cursor = editor_->textCursor();
    return {cursor.anchor(), cursor.position(), editor_->verticalScrollBar()->value(),
            editor_->horizontalScrollBar()->value()};
}

void TextPane::SetPlace(const Place& place) {
    QTextCursor cursor(editor_->document());
    cursor.setPosition(place.anchor);
    cursor.setPosition(place.position, QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
    editor_->verticalScrollBar()->setValue(place.vertical);
    editor_->horizontalScrollBar()->setValue(place.horizontal);
}

void TextPane::SetReadOnly(bool readOnly) { editor_->setReadOnly(readOnly); }

QWidget* TextPane::View() const { return editor_; }

int TextPane::Size() const { return editor_->document()->characterCount(); }

}  // namespace linfuse::ui
