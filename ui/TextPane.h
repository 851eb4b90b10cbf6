#pragma once
// A text pane (rtfInput, rtfOutput): plain text, read and written whole.
// The editing widget sits behind this class so it can be exchanged; callers
// see only Text, SetText, LoadFile and SaveFile.

#include <QString>
#include <QWidget>

class QPlainTextEdit;

namespace linfuse::ui {

class TextPane : public QWidget {
    Q_OBJECT
public:
    TextPane(const QString& name, const QString& initialText, QWidget* parent);

    // The whole content, lines separated by CR LF. Read from the document's
    // raw text, so that a no-break space stays what it is.
    QString Text() const;
    // Replaces the whole content; lines may end in CR LF, CR or LF.
    void SetText(const QString& text);

    void LoadFile(const QString& path);  // see TextFiles.h
    void SaveFile(const QString& path);

    // The widget that holds the focus and takes the keys.
    QWidget* View() const;

private:
    QPlainTextEdit* editor_;
};

}  // namespace linfuse::ui
