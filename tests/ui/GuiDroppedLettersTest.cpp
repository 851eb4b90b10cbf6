// The note under the panes of letters a run dropped or replaced without
// Keep All Letters.
#include "WindowFixture.h"

#include "DroppedLettersNote.h"
#include "TextPane.h"
#include "Twips.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace linfuse::test {
namespace {

class GuiDroppedLetters : public WindowTest {
protected:
    void Go(const QString& input) {
        Window().rtfInput->SetText(input);
        QTest::mouseClick(Window().cmdDoIt, Qt::LeftButton);
    }

    QLabel* Note() { return Window().lblDroppedLetters; }

    // Seen on the surface, below the output pane, overlapping neither pane.
    void ExpectNoteBelowThePanes() {
        frmLinfuse& w = Window();
        ASSERT_TRUE(Note()->isVisible());
        EXPECT_EQ(w.lblDroppedLettersTwips.Top() + w.lblDroppedLettersTwips.Height(),
                  w.rtfOutputTwips.Top() + w.rtfOutputTwips.Height() + ui::DroppedLettersNoteHeight);
        EXPECT_EQ(w.lblDroppedLettersTwips.Width(), w.rtfOutputTwips.Width());
        EXPECT_TRUE(w.centralWidget()->rect().contains(Note()->geometry()));
        EXPECT_FALSE(Note()->geometry().intersects(w.rtfInput->geometry()));
        EXPECT_FALSE(Note()->geometry().intersects(w.rtfOutput->geometry()));
    }
};

const QString Mail = QStringLiteral("> Hallo J\u00FCrgen, das Caf\u00E9 kostet 5 \u20AC.\r\n");
const QString ThreeDropped =
    QStringLiteral("3 letters that are not ASCII were dropped or replaced; Options > Keep All Letters keeps them");

TEST_F(GuiDroppedLetters, NoteTellsTheCountBelowThePanesAndGoesWithTheNextGoThatDropsNothing) {
    frmLinfuse& w = Window();
    EXPECT_FALSE(Note()->isVisible());
    Go(Mail);
    EXPECT_EQ(Note()->text(), ThreeDropped);
    ExpectNoteBelowThePanes();
    // The worked height less the note's line; the panes keep their tops.
    EXPECT_EQ(w.rtfOutputTwips.Height(), 3145 - ui::DroppedLettersNoteHeight);
    EXPECT_EQ(w.rtfInputTwips.Height(), 1455);
    EXPECT_EQ(w.rtfOutputTwips.Top(), 2880);

    Go(QStringLiteral("plain ASCII"));
    EXPECT_FALSE(Note()->isVisible());
    EXPECT_EQ(w.rtfOutputTwips.Height(), 3145);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GuiDroppedLetters, NoteFollowsTheLayoutPassAndTheSplitter) {
    frmLinfuse& w = Window();
    Go(Mail);
    ResizeTwips(12000, 9000);
    EXPECT_EQ(w.rtfOutputTwips.Height(), 9000 - 1455 - 2200 - ui::DroppedLettersNoteHeight);
    ExpectNoteBelowThePanes();

    w.Form_MouseMove(Qt::LeftButton, 2820);
    ASSERT_TRUE(w.SplitterDragging);
    w.Form_MouseMove(Qt::LeftButton, 2820 + 1000);
    w.Form_MouseUp();
    ASSERT_EQ(w.rtfInputTwips.Height(), 2455);
    ExpectNoteBelowThePanes();
}

TEST_F(GuiDroppedLetters, KeepAllLettersDropsNoneAndAFailedRunLeavesTheNoteOfTheOutputItLeaves) {
    frmLinfuse& w = Window();
    Go(Mail);
    w.txtTabSpaces->setText(QStringLiteral("40000"));  // the run fails at its start
    Go(QStringLiteral("caf\u00E9"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(Note()->text(), ThreeDropped);

    w.txtTabSpaces->setText(QStringLiteral("8"));
    Go(QStringLiteral("caf\u00E9"));
    EXPECT_EQ(Note()->text().left(36), QStringLiteral("1 letter that is not ASCII was dropp"));
    w.mnuOptionsKeepLetters->trigger();
    Go(Mail);
    EXPECT_FALSE(Note()->isVisible());
    EXPECT_EQ(w.rtfOutputTwips.Height(), 3145);
}

TEST_F(GuiDroppedLetters, ASevenDigitCountFitsTheNarrowestWindow) {
    Go(Mail);
    const QString widest = ui::DroppedLettersNote(9999999);
    EXPECT_LE(Note()->fontMetrics().horizontalAdvance(widest), Note()->contentsRect().width());
}

}  // namespace
}  // namespace linfuse::test
