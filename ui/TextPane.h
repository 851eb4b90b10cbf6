#pragma once
// A text pane (rtfInput, rtfOutput): plain text, read and written whole.
// The editing widget sits behind this class so it can be exchanged; callers
// see only Text, SetText and LoadFile.
//
// Writing and reading are each one pass over the text and one hand-over to
// the document, never a line at a time: the panes take mails of many
// megabytes (PaneText.h holds how a very long line is kept).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QWidget>

#include <string>

namespace linfuse::ui {

class PaneEditor;

class TextPane : public QWidget {
    Q_OBJECT
public:
    TextPane(const QString& name, const QString& initialText, QWidget* parent);

    // The whole content, lines separated by CR LF. Read from the document's
    // raw text, so that a no-break space stays what it is.
    QString Text() const;
    // The same text in UTF-8, made without the whole text in UTF-16 between.
    std::string Utf8Text() const;
    // The same with LF line ends, the clipboard's form.
    QByteArray Utf8LfText() const;
    // Replaces the whole content; lines may end in CR LF, CR or LF.
    void SetText(QStringView text);
    // The same from UTF-8, without the whole text in UTF-16 between.
    void SetUtf8Text(QByteArrayView utf8);

    // Changes with every change of the content, by the user or by SetText:
    // while it stays, a copy of the text taken before is still the text.
    quint64 Revision() const { return revision_; }

    // About the number of characters held, without reading them out.
    int Size() const;

    void LoadFile(const QString& path);  // see TextFiles.h

    // Where the user stands in the pane: the cursor with its selection and
    // the scroll bars, to come back to once the same text is set again.
    struct Place {
        int anchor = 0;
        int position = 0;
        int vertical = 0;
        int horizontal = 0;
    };
    Place CurrentPlace() const;
    void SetPlace(const Place& place);

    // A pane that shows a notice instead of a text takes no typing.
    void SetReadOnly(bool readOnly);

    // The widget that holds the focus and takes the keys.
    QWidget* View() const;

private:
    template <typename Write>
    void Fill(Write write);

    PaneEditor* editor_;
    quint64 revision_ = 0;
};

}  // namespace linfuse::ui
