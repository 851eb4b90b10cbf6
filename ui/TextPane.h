#pragma once
// A text pane (rtfInput, rtfOutput): plain text, read and written whole.
// The editing widget sits behind this class so it can be exchanged; callers
// see only Text, SetText, LoadFile and SaveFile.
//
// Writing and reading are each one pass over the text and one hand-over to
// the document, never a line at a time: the panes take mails of many
// megabytes (PaneText.h holds how a very long line is kept).

#include <QString>
#include <QWidget>

namespace linfuse::ui {

class PaneEditor;

class TextPane : public QWidget {
    Q_OBJECT
public:
    TextPane(const QString& name, const QString& initialText, QWidget* parent);

    // The whole content, lines separated by CR LF. Read from the document's
    // raw text, so that a no-break space stays what it is.
    QString Text() const;
    // Replaces the whole content; lines may end in CR LF, CR or LF.
    void SetText(QStringView text);

    // About the number of characters held, without reading them out.
    int Size() const;

    void LoadFile(const QString& path);  // see TextFiles.h
    void SaveFile(const QString& path);

    // The widget that holds the focus and takes the keys.
    QWidget* View() const;

private:
    PaneEditor* editor_;
};

}  // namespace linfuse::ui
