// The text panes with lines far longer than the pane is wide (the "No CR"
// output): what is written comes back exactly, also after typing, undo,
// pasting and copying around the places where such a line is held in pieces.
#include "WindowFixture.h"

#include "Clipboard.h"
#include "LineEnds.h"
#include "PaneText.h"
#include "TextPane.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <utility>
#include <vector>

namespace linfuse::test {
namespace {

using namespace linfuse::ui;

// Words with a no-break space among them, n characters in all.
QString LongLine(qsizetype n) {
    QString line;
    while (line.size() < n) line += QStringLiteral("quoted\u00a0mail text ");
    line.truncate(n);
    return line;
}

// Long texts compared by their first difference, not printed whole.
::testing::AssertionResult SameText(const QString& actual, const QString& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                         << ", first difference at " << at << ": \""
                                         << actual.mid(at - 5, 15).toStdString() << "\" instead of \""
                                         << expected.mid(at - 5, 15).toStdString() << '"';
}

TEST(GuiPane, ToCrLfAndToLfRewriteEveryKindOfLineEnd) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        // written, with CR LF, with LF
        {"a\r\nb", "a\r\nb", "a\nb"},
        {"a\nb\n", "a\r\nb\r\n", "a\nb\n"},
        {"a\rb\r", "a\r\nb\r\n", "a\nb\n"},
        {"\r\r\n\n", "\r\n\r\n\r\n", "\n\n\n"},
        {"", "", ""},
        {"no end", "no end", "no end"},
    };
    for (const auto& [written, crLf, lf] : cases) {
        EXPECT_EQ(ToCrLf(QString::fromLatin1(written)), QString::fromLatin1(crLf)) << written;
        EXPECT_EQ(ToLf(QString::fromLatin1(written)), QString::fromLatin1(lf)) << written;
        EXPECT_EQ(Utf8ToLf(written), QByteArray(lf)) << written;
    }
}

TEST(GuiPane, LongLinesComeBackExactlyAndNoPieceSplitsACharacter) {
    const qsizetype n = SoftLineLength;
    QString blankless(3 * n, u'x');
    blankless.replace(n - 1, 2, QStringLiteral("\U0001F600"));  // a pair across the first cut
    const QString cases[] = {
        LongLine(3 * n + 5),
        blankless,
        QStringLiteral("short\r\n") + LongLine(2 * n) + QStringLiteral("\n\r\nnext\r") + LongLine(n + 1),
        LongLine(n) + QStringLiteral("\r\n") + LongLine(n + 1) + QStringLiteral("\r\n"),
    };
    TextPane pane(QStringLiteral("pane"), QString(), nullptr);
    for (const QString& text : cases) {
        pane.SetText(text);
        EXPECT_TRUE(SameText(pane.Text(), ToCrLf(text)));
        EXPECT_EQ(pane.Utf8Text(), pane.Text().toStdString());
        const QTextDocument& document = *static_cast<QPlainTextEdit*>(pane.View())->document();
        const QStringList lines = ToCrLf(text).split(QStringLiteral("\r\n"));
        const auto longLines =
            std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.size() > n; });
        int continued = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            continued += ContinuesLine(block);
            const QString piece = block.text();
            EXPECT_LE(piece.size(), n);
            EXPECT_FALSE(!piece.isEmpty() && piece.back().isHighSurrogate()) << block.blockNumber();
        }
        EXPECT_GE(continued, longLines);
    }
}

// Short lines share blocks up to a length; every kind of line end, empty
// lines and a line separator of the text itself come back as line ends.
TEST(GuiPane, ShortLinesShareBlocksAndComeBackExactly) {
    QString many;
    for (int i = 0; i < 2000; ++i) many += QStringLiteral("> line %1 of a quoted mail\r\n").arg(i);
    const QString nearGroup(GroupLength - 1, u'g');
    // clang-format off
    const std::pair<QString, QString> cases[] = {
        {many, many},
        {QStringLiteral("a\n\nb\r\r\nc\n"), QStringLiteral("a\r\n\r\nb\r\n\r\nc\r\n")},
        {QStringLiteral("a\u2028b"), QStringLiteral("a\r\nb")},
        {nearGroup + QStringLiteral("\n") + nearGroup + QStringLiteral("\nx\n"),
         nearGroup + QStringLiteral("\r\n") + nearGroup + QStringLiteral("\r\nx\r\n")},
        {QStringLiteral("\n"), QStringLiteral("\r\n")},
    };
    // clang-format on
    TextPane pane(QStringLiteral("pane"), QString(), nullptr);
    for (const auto& [written, read] : cases) {
        pane.SetText(written);
        EXPECT_TRUE(SameText(pane.Text(), read));
        EXPECT_EQ(pane.Utf8Text(), read.toStdString());
        const QTextDocument& document = *static_cast<QPlainTextEdit*>(pane.View())->document();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            EXPECT_LE(block.text().size(), GroupLength) << block.blockNumber();
    }
    pane.SetText(many);
    EXPECT_LT(static_cast<QPlainTextEdit*>(pane.View())->document()->blockCount(), 2000 / 50);
}

// Lines in one block are edited as lines: a line end typed or taken away,
// and a copy with LF line ends.
TEST(GuiPane, EditingLinesThatShareABlock) {
    TextPane pane(QStringLiteral("pane"), QString(), nullptr);
    pane.resize(400, 200);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    pane.SetText(QStringLiteral("one\r\ntwo\r\nthree"));
    auto* editor = static_cast<QPlainTextEdit*>(pane.View());
    ASSERT_EQ(editor->document()->blockCount(), 1);
    editor->setFocus();
    QTextCursor cursor(editor->document());
    cursor.setPosition(4);  // the start of "two"
    editor->setTextCursor(cursor);
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(pane.Text(), QStringLiteral("onetwo\r\nthree"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(pane.Text(), QStringLiteral("one\r\ntwo\r\nthree"));
    editor->selectAll();
    editor->copy();
    EXPECT_EQ(ClipboardText(), QStringLiteral("one\ntwo\nthree"));
}

// The widget's own paragraph separators end lines, and do not shift the
// places where the long lines are held in pieces.
TEST(GuiPane, ParagraphSeparatorsBecomeLineEndsBeforeLongLines) {
    const QString line = LongLine(2 * SoftLineLength);
    TextPane pane(QStringLiteral("pane"), QString(), nullptr);
    for (const QChar separator : {QChar(QChar::ParagraphSeparator), QChar(0xFDD0), QChar(0xFDD1)}) {
        pane.SetText(QStringLiteral("a") + separator + QStringLiteral("b\r\n") + line + separator + line);
        EXPECT_TRUE(SameText(pane.Text(), QStringLiteral("a\r\nb\r\n") + line + QStringLiteral("\r\n") + line));
    }
}

// UTF-8 goes into the blocks a part at a time: whatever the parts, the pane
// gets the blocks and soft breaks that the text written whole gives, and the
// UTF-8 helpers count and check as the text does.
TEST(GuiPane, Utf8WrittenInPartsGivesTheBlocksOfTheWholeText) {
    QString many;
    for (int i = 0; i < 300; ++i) many += QStringLiteral("> line %1 caf\u00E9 \U0001F600\r\n").arg(i);
    const QString cases[] = {
        many,
        QStringLiteral("short\r\n") + LongLine(2 * SoftLineLength) + QStringLiteral("\n\r\nnext\r") + LongLine(9),
        QStringLiteral("a\u2029b\u2028c\n\n"),
        QString(GroupLength - 1, u'g') + QStringLiteral("\n") + QString(GroupLength - 2, u'g') +
            QStringLiteral("\nx\n"),
        LongLine(SoftLineLength) + QStringLiteral("\r\n") + LongLine(SoftLineLength + 1) + QStringLiteral("\r"),
        QStringLiteral("\n"),
        QString(),
    };
    const auto written = [](auto write) {
        QString blocks;
        const std::vector<int> soft = write([&](const QString& part) { blocks += part; });
        return std::make_pair(blocks, soft);
    };
    for (const QString& text : cases) {
        const QByteArray utf8 = text.toUtf8();
        const auto whole = written([&](const auto& put) { return WriteDisplayText(text, 1 << 20, put); });
        for (const qsizetype part : {qsizetype{1}, qsizetype{7}, qsizetype{4099}, qsizetype{1} << 20}) {
            SCOPED_TRACE(part);
            EXPECT_EQ(written([&](const auto& put) { return WriteDisplayUtf8(utf8, part, put); }), whole);
        }
        EXPECT_EQ(Utf16Length(utf8), text.size());
        EXPECT_EQ(ReadsBackAsWritten(QByteArrayView(utf8)), ReadsBackAsWritten(QStringView(text)));
    }
    TextPane pane(QStringLiteral("pane"), QString(), nullptr);
    pane.SetUtf8Text(many.toUtf8());
    EXPECT_TRUE(SameText(pane.Text(), many));
    EXPECT_EQ(pane.Utf8LfText(), ToLf(many).toUtf8());
}

// A pane holding one long line, shown, with the cursor placed by tests.
class GuiPaneEditing : public ::testing::Test {
protected:
    void SetUp() override {
        pane.resize(400, 200);
        pane.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
        pane.SetText(line);
        editor()->setFocus();
    }
    QPlainTextEdit* editor() { return static_cast<QPlainTextEdit*>(pane.View()); }
    // Where the second piece starts: in the text, and in the document.
    qsizetype Cut() { return Piece(1).position() - 1; }
    QTextBlock Piece(int n) { return editor()->document()->findBlockByNumber(n); }
    void PlaceCursor(int position, int anchor = -1) {
        QTextCursor cursor(editor()->document());
        cursor.setPosition(anchor < 0 ? position : anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        editor()->setTextCursor(cursor);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(editor(), key, modifiers);
    }

    const QString line = LongLine(3 * SoftLineLength);
    TextPane pane{QStringLiteral("pane"), QString(), nullptr};
};

TEST_F(GuiPaneEditing, EnterInAPieceMakesOneLineEndThatUndoTakesBackAndRedoRestores) {
    const QString split = line.left(Cut() + 10) + QStringLiteral("\r\n") + line.mid(Cut() + 10);
    PlaceCursor(Piece(1).position() + 10);
    Key(Qt::Key_Return);
    EXPECT_TRUE(SameText(pane.Text(), split));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(SameText(pane.Text(), line));
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(SameText(pane.Text(), split));
    PlaceCursor(Piece(2).position());  // after the line end typed
    Key(Qt::Key_Backspace);
    EXPECT_TRUE(SameText(pane.Text(), line));
}

TEST_F(GuiPaneEditing, EnterAtAPieceStartBreaksTheLineThere) {
    PlaceCursor(Piece(1).position());
    Key(Qt::Key_Return);
    EXPECT_TRUE(SameText(pane.Text(), line.left(Cut()) + QStringLiteral("\r\n") + line.mid(Cut())));
}

TEST_F(GuiPaneEditing, BackspaceAtAPieceStartJoinsThePiecesAndThenDeletesACharacter) {
    const qsizetype cut = Cut();
    PlaceCursor(Piece(1).position());
    Key(Qt::Key_Backspace);
    EXPECT_TRUE(SameText(pane.Text(), line));
    Key(Qt::Key_Backspace);
    EXPECT_TRUE(SameText(pane.Text(), line.left(cut - 1) + line.mid(cut)));
}

TEST_F(GuiPaneEditing, TypingOverASelectionAcrossPiecesReplacesJustTheSelectedCharacters) {
    const qsizetype cut = Cut();
    PlaceCursor(Piece(1).position() + 3, Piece(1).position() - 4);
    QTest::keyClicks(editor(), QStringLiteral("z"));
    EXPECT_TRUE(SameText(pane.Text(), line.left(cut - 3) + u'z' + line.mid(cut + 3)));
}

TEST_F(GuiPaneEditing, PastingLinesIntoAPieceAddsJustTheirLineEnds) {
    SetClipboardText(QStringLiteral("a\nb"));
    const qsizetype at = Piece(2).position() + 5 - 2;  // two piece breaks before
    PlaceCursor(Piece(2).position() + 5);
    editor()->paste();
    EXPECT_TRUE(SameText(pane.Text(), line.left(at) + QStringLiteral("a\r\nb") + line.mid(at)));
}

TEST_F(GuiPaneEditing, CopyingAcrossPiecesAndLineEndsGivesTheTextWithLf) {
    pane.SetText(QStringLiteral("first\r\n") + line);
    // From "rst" to 3 characters into the long line's second piece.
    PlaceCursor(Piece(2).position() + 3, 2);
    editor()->copy();
    const qsizetype firstPiece = Piece(2).position() - Piece(1).position() - 1;
    EXPECT_TRUE(SameText(ClipboardText(), QStringLiteral("rst\n") + line.left(firstPiece + 3)));
}

class GuiPaneRun : public WindowTest {};

TEST_F(GuiPaneRun, NoCrOutputOfManyPiecesReachesThePaneAndTheClipboardWhole) {
    frmLinfuse& w = Window();
    QTest::mouseClick(w.optCrDeleteAll, Qt::LeftButton);
    w.chkUseTags->setChecked(false);
    QString mail;
    for (int i = 0; i < 2000; ++i) mail += QStringLiteral("> line %1 of a mail\u00a0quoted\r\n").arg(i);
    w.rtfInput->SetText(mail);
    QTest::mouseClick(w.cmdDoIt, Qt::LeftButton);
    ConversionEngine engine;
    ASSERT_TRUE(engine.RunText(mail.toStdString(), w.ReadControlValues()).Ok());
    const QString result = QString::fromStdString(engine.ResultText());
    ASSERT_GT(result.size(), 3 * SoftLineLength);
    ASSERT_FALSE(result.contains(u'\r'));
    EXPECT_TRUE(SameText(w.rtfOutput->Text(), result));
    EXPECT_TRUE(SameText(ClipboardText(), result));
    EXPECT_EQ(w.txtLinesOut->text(), QStringLiteral(" 1"));
}

}  // namespace
}  // namespace linfuse::test
