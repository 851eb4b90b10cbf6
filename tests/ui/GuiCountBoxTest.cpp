// The line count boxes show every count in full, without moving a control.
#include "WindowFixture.h"

#include "Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace linfuse::test {
namespace {

using GuiCountBox = WindowTest;

// The box's first and last characters are both on show: Qt scrolls a text
// too wide for its box, and a right-aligned one loses its first digits.
void ExpectWhole(QLineEdit* box) {
    const QString text = box->text();
    const int middle = box->height() / 2;
    EXPECT_EQ(box->cursorPositionAt(QPoint(0, middle)), 0) << text.toStdString();
    EXPECT_EQ(box->cursorPositionAt(QPoint(box->width() - 1, middle)), text.size()) << text.toStdString();
}

TEST_F(GuiCountBox, EveryCountShowsInFullAndTheBoxesStayBesideTheirNeighbours) {
    frmLinfuse& w = Window();
    const QRect designIn = w.txtLinesIn->geometry();
    const QRect designOut = w.txtLinesOut->geometry();
    for (const char* count : {" 1", " 9999", " 116216", " 1234567", " 2147483647", "-2147483648"}) {
        for (QLineEdit* box : {w.txtLinesIn, w.txtLinesOut}) {
            box->setText(QString::fromLatin1(count));
            ExpectWhole(box);
            EXPECT_EQ(box->geometry().top(), designIn.top());
            EXPECT_EQ(box->height(), designIn.height());
        }
        // The input count widens to the left, the output count to the right.
        EXPECT_EQ(w.txtLinesIn->geometry().right(), designIn.right());
        EXPECT_GE(w.txtLinesIn->x(), ui::ToPixels(120));
        EXPECT_EQ(w.txtLinesOut->x(), designOut.x());
        EXPECT_LE(w.txtLinesOut->geometry().right(), w.cmdOutputFile->geometry().right());
        EXPECT_FALSE(w.txtLinesIn->geometry().intersects(w.lblLines->geometry()));
        EXPECT_FALSE(w.txtLinesOut->geometry().intersects(w.lblLines->geometry()));
        EXPECT_FALSE(w.txtLinesOut->geometry().intersects(w.cmdDoIt->geometry()));
    }
    for (QLineEdit* box : {w.txtLinesIn, w.txtLinesOut}) box->setText(QStringLiteral("9999"));
    EXPECT_EQ(w.txtLinesIn->geometry(), designIn);
    EXPECT_EQ(w.txtLinesOut->geometry(), designOut);
    EXPECT_EQ(w.txtLinesIn->font(), w.lblLines->font());
}

}  // namespace
}  // namespace linfuse::test
