// The splitter band between the panes, driven by mouse events through the
// window as the user makes them.
#include "WindowFixture.h"

#include <QTest>
#include <QWindow>

namespace linfuse::test {
namespace {

// Design band: the input pane ends at 2775, the output pane begins at 2880.
constexpr double BandY = 2820;
constexpr double SurfaceX = 5000;
// Between the top band and the input pane, where the hidden slider stands.
constexpr double FreeY = 1200;

class GuiSplitter : public WindowTest {
protected:
    void Press(Qt::MouseButton button, double y) {
        QTest::mousePress(Window().windowHandle(), button, {}, WindowPoint(SurfaceX, y));
    }
    void Release(Qt::MouseButton button, double y) {
        QTest::mouseRelease(Window().windowHandle(), button, {}, WindowPoint(SurfaceX, y));
    }
    void Move(double y) { QTest::mouseMove(Window().windowHandle(), WindowPoint(SurfaceX, y)); }

    // Qt delivers no move to where the pointer already is: press beside the
    // point where the drag begins.
    void StartDrag() {
        Press(Qt::LeftButton, BandY - 15);
        Move(BandY);
    }

    double InputHeight() { return Window().rtfInputTwips.Height(); }
    double OutputHeight() { return Window().rtfOutputTwips.Height(); }
    double OutputTop() { return Window().rtfOutputTwips.Top(); }
};

TEST_F(GuiSplitter, HoverOverTheBandShowsTheResizePointer) {
    Move(BandY - 600);  // over the input pane: not the surface
    Move(BandY);
    EXPECT_EQ(Window().MousePointer(), frmLinfuse::Pointer::SizeNS);
    EXPECT_EQ(Window().cursor().shape(), Qt::SizeVerCursor);
    EXPECT_FALSE(Window().SplitterDragging);
    Move(FreeY);
    EXPECT_EQ(Window().MousePointer(), frmLinfuse::Pointer::Default);
}

TEST_F(GuiSplitter, DragDownByThreeHundredTwipsMovesTheBoundaryOnly) {
    const double bottom = OutputTop() + OutputHeight();
    const double barTop = Window().pbDoItTwips.Top();
    const double sliderTop = Window().sliZoneTwips.Top();
    StartDrag();
    ASSERT_TRUE(Window().SplitterDragging);
    Move(BandY + 300);
    EXPECT_EQ(InputHeight(), 1455 + 300);
    EXPECT_EQ(OutputHeight(), 3145 - 300);
    EXPECT_EQ(OutputTop(), 2880 + 300);
    EXPECT_EQ(OutputTop() + OutputHeight(), bottom);
    EXPECT_EQ(Window().pbDoItTwips.Top(), barTop);
    EXPECT_EQ(Window().sliZoneTwips.Top(), sliderTop);
    EXPECT_EQ(Window().MousePointer(), frmLinfuse::Pointer::SizeNS);

    Release(Qt::LeftButton, BandY + 300);
    EXPECT_FALSE(Window().SplitterDragging);
    EXPECT_EQ(Window().MousePointer(), frmLinfuse::Pointer::Default);
    Move(BandY + 900);  // no longer dragging: nothing moves
    EXPECT_EQ(InputHeight(), 1755);
}

TEST_F(GuiSplitter, BoundaryStopsAboveFiveHundredTwipsAndCatchesUp) {
    StartDrag();
    Move(BandY + 300);
    ASSERT_EQ(InputHeight(), 1755);
    Move(BandY + 300 + 2400);  // the output pane would be 445
    EXPECT_EQ(InputHeight(), 1755);
    EXPECT_EQ(OutputHeight(), 2845);
    Move(BandY + 1500);  // back within the limits: measured from the last applied place
    EXPECT_EQ(InputHeight(), 1455 + 1500);
    EXPECT_EQ(OutputHeight(), 3145 - 1500);
    Move(BandY - 1455 + 450);  // the input pane would be 450
    EXPECT_EQ(InputHeight(), 2955);
    Release(Qt::LeftButton, BandY);
}

TEST_F(GuiSplitter, BothButtonsHeldStartNoDrag) {
    Press(Qt::LeftButton, FreeY);
    Press(Qt::RightButton, FreeY);
    Move(BandY);
    EXPECT_FALSE(Window().SplitterDragging);
    Move(BandY + 300);
    EXPECT_EQ(InputHeight(), 1455);
    Release(Qt::RightButton, BandY + 300);
    Release(Qt::LeftButton, BandY + 300);
}

TEST_F(GuiSplitter, LeftButtonPressedElsewhereOnTheSurfaceStartsTheDragInTheBand) {
    Press(Qt::LeftButton, FreeY);
    Move(BandY);
    EXPECT_TRUE(Window().SplitterDragging);
    Release(Qt::LeftButton, BandY);
}

TEST_F(GuiSplitter, AfterADragEnlargingTheWindowGivesTheExtraHeightToTheOutputPane) {
    StartDrag();
    Move(BandY + 300);
    Release(Qt::LeftButton, BandY + 300);
    ResizeTwips(10500, 9000);
    EXPECT_EQ(InputHeight(), 1755);
    EXPECT_EQ(OutputTop(), 3180);
    EXPECT_EQ(OutputHeight(), 9000 - 1755 - 2200);
}

}  // namespace
}  // namespace linfuse::test
