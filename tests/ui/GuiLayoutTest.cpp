// The layout pass and the window's geometry in twips.
#include "WindowFixture.h"

#include "TextPane.h"
#include "Twips.h"

#include <QLineEdit>
#include <QSlider>
#include <QTest>

namespace linfuse::test {
namespace {

using GuiLayout = WindowTest;

TEST_F(GuiLayout, TooSmallWindowSnapsToMinimumWithTheWorkedValues) {
    frmLinfuse& w = Window();
    ResizeTwips(6000, 3000);
    EXPECT_EQ(w.Width(), 10500);
    EXPECT_EQ(w.Height(), 6800);
    for (const ui::TwipsBox* box : {&w.rtfInputTwips, &w.rtfOutputTwips, &w.pbDoItTwips, &w.sliZoneTwips}) {
        EXPECT_EQ(box->Width(), 10150);
    }
    EXPECT_EQ(w.sliZone->minimum(), 2);
    EXPECT_EQ(w.sliZone->maximum(), 95);
    EXPECT_EQ(w.sliZoneTwips.Left(), w.rtfInputTwips.Left());
    EXPECT_EQ(w.rtfInputTwips.Top(), 1320);
    EXPECT_EQ(w.rtfInputTwips.Height(), 1455);
    EXPECT_EQ(w.rtfOutputTwips.Top(), 2880);
    EXPECT_EQ(w.rtfOutputTwips.Height(), 3145);
    EXPECT_EQ(w.txtZone->text(), QStringLiteral(" 56"));
    // The pixels follow the twips.
    EXPECT_EQ(w.rtfOutput->width(), ui::ToPixels(10150));
    EXPECT_EQ(w.rtfOutput->height(), ui::ToPixels(3145));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GuiLayout, LargerWindowWidensTheFourElementsAndLowersTheOutputPane) {
    frmLinfuse& w = Window();
    ResizeTwips(12000, 9000);
    EXPECT_EQ(w.rtfInputTwips.Width(), 11650);
    EXPECT_EQ(w.sliZone->maximum(), 109);  // floor(11650 / 109.1 + 0.5) + 2
    EXPECT_EQ(w.rtfInputTwips.Height(), 1455);
    EXPECT_EQ(w.rtfOutputTwips.Height(), 9000 - 1455 - 2200);
    // The output pane's bottom edge lies at the outer height less 775.
    EXPECT_EQ(w.rtfOutputTwips.Top() + w.rtfOutputTwips.Height(), w.Height() - 775);
}

TEST_F(GuiLayout, WindowWiderThanSixteenBitsOfTwipsIsLaidOut) {
    frmLinfuse& w = Window();
    ResizeTwips(37500, 6800);  // 2500 pixels: a maximised window on a wide screen
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(w.rtfOutputTwips.Width(), 37150);
    EXPECT_EQ(w.sliZone->maximum(), 343);
}

TEST_F(GuiLayout, OutputPaneThatWouldBeNegativeIsAResizeErrorThatKeepsThePanes) {
    frmLinfuse& w = Window();
    ResizeTwips(10500, 9000);
    w.Form_MouseMove(Qt::LeftButton, 2820);  // in the splitter band with the left button
    ASSERT_TRUE(w.SplitterDragging);
    w.Form_MouseMove(Qt::LeftButton, 2820 + 3500);
    w.Form_MouseUp();
    ASSERT_EQ(w.rtfInputTwips.Height(), 4955);
    ASSERT_EQ(w.rtfOutputTwips.Height(), 1845);
    w.sliZone->setValue(70);

    ResizeTwips(10500, 6800);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Warning);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Resize Error"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Invalid property value HxW=  6800 x  10500"));
    EXPECT_EQ(w.rtfInputTwips.Height(), 4955);
    EXPECT_EQ(w.rtfOutputTwips.Height(), 1845);
    EXPECT_NE(w.txtZone->text(), QStringLiteral(" 70"));
}

TEST_F(GuiLayout, GeometryReadsBackInTwipsExactlyAndTheFrameIsNotCounted) {
    frmLinfuse& w = Window();
    w.SetTop(1500);
    w.SetLeft(750);
    w.SetWidth(11000);
    w.SetHeight(7003);  // not a whole number of pixels
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.frameGeometry().height() == ui::ToPixels(7003); }, 5000));
    EXPECT_EQ(w.Top(), 1500);
    EXPECT_EQ(w.Left(), 750);
    EXPECT_EQ(w.Width(), 11000);
    EXPECT_EQ(w.Height(), 7003);
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(ui::ToPixels(750), ui::ToPixels(1500)));
    EXPECT_EQ(w.frameGeometry().width(), ui::ToPixels(11000));
}

TEST(GuiLayoutHidden, OuterSizeSetBeforeShowingHoldsOnceTheFrameIsKnown) {
    frmLinfuse w;
    w.ShutDownHandler = [] { return true; };
    w.SetWidth(12000);
    w.SetHeight(8000);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.frameGeometry().width() == ui::ToPixels(12000); }, 5000));
    EXPECT_EQ(w.frameGeometry().height(), ui::ToPixels(8000));
    EXPECT_EQ(w.Width(), 12000);
    EXPECT_EQ(w.Height(), 8000);
}

TEST_F(GuiLayout, MinimisedWindowIsLeftAlone) {
    frmLinfuse& w = Window();
    const double inputWidth = w.rtfInputTwips.Width();
    w.showMinimized();
    w.rtfInputTwips.SetWidth(5000);
    w.Form_Resize();
    EXPECT_EQ(w.rtfInputTwips.Width(), 5000);
    w.showNormal();
    w.Form_Resize();
    EXPECT_EQ(w.rtfInputTwips.Width(), inputWidth);
}

}  // namespace
}  // namespace linfuse::test
