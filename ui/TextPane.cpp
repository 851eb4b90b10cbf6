#include "TextPane.h"

#include "LineEnds.h"
#include "TextFiles.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

namespace linfuse::ui {

namespace {

QFont PaneFont() {
    // fontconfig gives Liberation Mono where Courier New is absent.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(8.25);
    return font;
}

}  // namespace

TextPane::TextPane(const QString& name, const QString& initialText, QWidget* parent)
    : QWidget(parent), editor_(new QPlainTextEdit(this)) {
    setObjectName(name);
    editor_->setObjectName(name + QStringLiteral("View"));
    editor_->setFont(PaneFont());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    setFocusProxy(editor_);
    SetText(initialText);
}

QString TextPane::Text() const {
    // toPlainText() would turn a no-break space into a blank.
    QString text = editor_->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return text;
}

void TextPane::SetText(const QString& text) { editor_->setPlainText(ToLf(text)); }

void TextPane::LoadFile(const QString& path) { SetText(ReadTextFile(path)); }

void TextPane::SaveFile(const QString& path) { WriteTextFile(path, Text()); }

QWidget* TextPane::View() const { return editor_; }

}  // namespace linfuse::ui
