/*
 * Drives the slider, the vertical level bar and the value-display control through ControlWorld
 * with direct mouse calls. Each test then checks stop positions, current position or level, the
 * notes sent to the owner and the recorded drawing operations. Each fixture declares world before
 * the control, so world exists when the control is built from world.ui and world.window. The
 * slider tests load one thumb picture. The bar tests load a fill and a background picture and run
 * at scale 1.5.
 */
#include "ControlTestSupport.h"
#include "ui/CLevelBar.h"
#include "ui/CSliderControl.h"
#include "ui/FillGeometry.h"

#include <gtest/gtest.h>

namespace {

using control_test::ControlWorld;
using control_test::Note;

constexpr unsigned kSlider = 3220;
constexpr unsigned kBar = 3280;

struct SliderFixture : testing::Test {
    // Eleven stops with thumb extents 6 and 7: the first stop is 40 + 6 = 46, the last 225 - 7 =
    // 218, and the 172 px between them form ten gaps of 17.2.
    SliderFixture() : slider(world.ui, world.window, kSlider, {40, 10, 225, 23}, u"", 11, 6, 7) {
        slider.LoadImage(u"skins\\Slider_Circle.png");
    }
    // Reads the stop's x from the control's own table, so the tests follow its rounding.
    int Stop(int i) const { return slider.Stops()[size_t(i)]; }

    ControlWorld world;
    CSliderControl slider;
};

TEST_F(SliderFixture, StopsAndThumbFollowSetPos) {
    EXPECT_EQ(Stop(0), 46);
    EXPECT_EQ(Stop(5), 132);
    EXPECT_EQ(Stop(10), 218);
    slider.SetPos(5);
    // The thumb spans 6 px left and 7 px right of its stop, 13 px in all, over the full height
    // 10..23.
    EXPECT_EQ(slider.ThumbRect(), (Rect{132 - 6, 10, 132 + 7, 23}));
    EXPECT_TRUE(world.notes.empty()) << "SetPos does not notify";
}

TEST_F(SliderFixture, ClickOffTheThumbSelectsTheNearestStop) {
    // The press at x 150 misses the thumb, which sits at stop 0 (40..53), so no drag starts and
    // the move to 190 changes nothing.
    slider.OnLButtonDown(0, {150, 15});
    EXPECT_FALSE(slider.IsDragging());
    slider.OnMouseMove(MouseFlag::LeftButton, {190, 15});
    EXPECT_TRUE(slider.OnLButtonUp(0, {150, 15}));
    // (150 - 46) / 17.2 ≈ 6.05, so stop 6 is the nearest.
    EXPECT_EQ(slider.GetPos(), 6);
    EXPECT_EQ(world.Codes(kSlider),
              (std::vector<intptr_t>{NotifyCode::Pressed, NotifyCode::Released}));
    EXPECT_EQ(slider.State(), ButtonState::Hover);
}

TEST_F(SliderFixture, DragReportsEachMoveAndKeepsTheLastStopPastTheEnd) {
    // Pressing on the thumb starts a drag.
    slider.OnLButtonDown(0, {Stop(0), 15});
    ASSERT_TRUE(slider.IsDragging());
    // Stop(3) + 2 still lands on stop 3; x 224 lies past stop 10 at 218 and is held at 10.
    slider.OnMouseMove(MouseFlag::LeftButton, {Stop(3) + 2, 15});
    slider.OnMouseMove(MouseFlag::LeftButton, {224, 15});
    EXPECT_TRUE(slider.DragTo(400, 80)) << "the dialog continues the drag outside";
    EXPECT_TRUE(slider.DragTo(500, 80));
    EXPECT_EQ(slider.GetPos(), 10);
    std::vector<Note> drags;
    for (const Note& n : world.notes) {
        if (n.lParam == NotifyCode::ValueChanged) {
            drags.push_back(n);
        }
    }
    // Moves that land on the same stop still send a note, so the owner gets one ValueChanged per
    // move, not per change of position.
    EXPECT_EQ(drags, (std::vector<Note>{{kSlider, 3, NotifyCode::ValueChanged},
                                        {kSlider, 10, NotifyCode::ValueChanged},
                                        {kSlider, 10, NotifyCode::ValueChanged},
                                        {kSlider, 10, NotifyCode::ValueChanged}}));
    // Drawn at the pointer, held inside the control.
    const std::vector<PaintOp> ops = ControlWorld::DrawOps(slider);
    ASSERT_EQ(ops.size(), 1u);
    // The pointer is far right, so the 13 px thumb is placed with its right edge on the control's
    // right edge: 225 - 13 = 212.
    EXPECT_EQ(ops[0].dest, (RectF{225 - 13, 10, 13, 13}));
    slider.OnLButtonUp(0, {500, 80});
    EXPECT_FALSE(slider.IsDragging());
    // Once the button is up, DragTo returns false and sends nothing.
    EXPECT_FALSE(slider.DragTo(300, 15));
    EXPECT_EQ(world.Codes(kSlider).back(), NotifyCode::ValueChanged) << "no release code outside";
    EXPECT_EQ(slider.State(), ButtonState::Normal);
}

TEST_F(SliderFixture, ThumbIsDrawnAtItsStopWhenIdle) {
    slider.SetPos(2);
    const std::vector<PaintOp> ops = ControlWorld::DrawOps(slider);
    ASSERT_EQ(ops.size(), 1u);
    // When idle, the thumb is drawn from its stop minus the left extent 6, as a 13 px square.
    EXPECT_EQ(ops[0].dest, (RectF{float(Stop(2) - 6), 10, 13, 13}));
}

TEST_F(SliderFixture, DisabledSliderIgnoresTheMouse) {
    slider.SetDisabled(true);
    EXPECT_FALSE(slider.OnLButtonDown(0, {Stop(0), 15}));
    EXPECT_FALSE(slider.OnMouseMove(0, {Stop(4), 15}));
    EXPECT_FALSE(slider.OnLButtonUp(0, {Stop(4), 15}));
    EXPECT_TRUE(world.notes.empty());
    EXPECT_EQ(slider.GetPos(), 0);
}

TEST(SliderControl, OneStopAlwaysGivesStopZero) {
    ControlWorld world;
    // A single stop sits 5 px from the rectangle's left edge, and a release far to its right still
    // gives position 0.
    CSliderControl slider(world.ui, world.window, kSlider, {0, 0, 100, 10}, u"", 1, 5, 5);
    EXPECT_EQ(slider.Stops(), std::vector<int>{5});
    slider.OnLButtonDown(0, {90, 5});
    slider.OnLButtonUp(0, {90, 5});
    EXPECT_EQ(slider.GetPos(), 0);
}

struct BarFixture : testing::Test {
    // Eight levels on a rectangle 198 px high (50..248) with no thumb extents, so the stops span
    // the whole height.
    BarFixture() : bar(world.ui, world.window, kBar, {100, 50, 111, 248}, u"", 8, 0, 0) {
        bar.LoadImages(u"skins\\mouse\\dpi_bar_1.png", u"skins\\mouse\\dpi_bar_2.png");
    }
    ControlWorld world{1.5f};
    CVerticalSliderControl bar;
};

TEST_F(BarFixture, PressAndDragReportTheLevelUnderThePointer) {
    bar.OnLButtonDown(0, {105, 247});
    // Levels count from the bottom: y 247 gives level 0 and y 51 gives level 7.
    EXPECT_EQ(bar.Level(), 0);
    bar.OnMouseMove(MouseFlag::LeftButton, {105, 51});
    EXPECT_EQ(bar.Level(), 7);
    // y 150 is 98 px above the bottom edge, about 3.5 of the 198 / 7 ≈ 28.3 px gaps, which gives
    // level 3.
    bar.OnMouseMove(MouseFlag::LeftButton, {105, 150});
    bar.OnLButtonUp(0, {105, 150});
    // Pressed and Released carry 0 here rather than the level; only the moves carry it.
    EXPECT_EQ(world.notes, (std::vector<Note>{{kBar, 0, NotifyCode::Pressed},
                                              {kBar, 7, NotifyCode::ValueChanged},
                                              {kBar, 3, NotifyCode::ValueChanged},
                                              {kBar, 0, NotifyCode::Released}}));
    EXPECT_FALSE(bar.IsDragging());
}

TEST_F(BarFixture, LeavingWithoutTheButtonEndsTheDrag) {
    bar.OnLButtonDown(0, {105, 200});
    // A release far outside ends the drag and sends no Released code, and a later move without the
    // button sends nothing.
    bar.OnLButtonUp(0, {300, 300});
    EXPECT_EQ(bar.State(), ButtonState::Normal);
    bar.OnMouseMove(0, {105, 60});
    EXPECT_EQ(world.Codes(kBar), (std::vector<intptr_t>{NotifyCode::Pressed}));
}

TEST_F(BarFixture, DrawsTheBackgroundThenTheBottomOfTheFill) {
    bar.SetLevel(2);
    const std::vector<PaintOp> ops = ControlWorld::DrawOps(bar);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_NE(ops[0].image.find(u"dpi_bar_2.png"), std::u16string::npos);
    // The background picture is drawn first across the bar's rectangle, then the fill on top of
    // it.
    EXPECT_EQ(ops[0].dest, (RectF{100, 50, 10, 198}));
    EXPECT_NE(ops[1].image.find(u"dpi_bar_1.png"), std::u16string::npos);
    // The fill is placed by LevelBarFill from a 7 x 132 picture at the world's 1.5 scale. Its
    // source ends at the picture's bottom row, 132, so a low level shows the lower part of the
    // fill.
    const FillPlacement fill = LevelBarFill(bar.GetRect(), 2, 8, {7, 132}, 1.5f);
    EXPECT_EQ(ops[1].dest, fill.dest);
    EXPECT_EQ(ops[1].source, fill.source);
    EXPECT_EQ(ops[1].source.bottom, 132);
}

TEST_F(BarFixture, NoLevelsDrawOnlyTheBackground) {
    bar.SetLevelCount(0);
    EXPECT_TRUE(bar.Stops().empty());
    EXPECT_EQ(ControlWorld::DrawOps(bar).size(), 1u);
    bar.SetLevelCount(4);
    // Four levels split the 198 px into three gaps of 66, from top to bottom.
    EXPECT_EQ(bar.Stops(), (std::vector<int>{50, 116, 182, 248}));
}

TEST(DPIValueShowControl, ClicksWithoutDragging) {
    ControlWorld world;
    // This control reports press and release, but a press with movement neither drags nor changes
    // its level.
    CDPIValueShowControl show(world.ui, world.window, 3300, {0, 0, 7, 132}, u"", 6, 0, 0);
    show.OnLButtonDown(0, {3, 100});
    show.OnMouseMove(MouseFlag::LeftButton, {3, 10});
    show.OnLButtonUp(0, {3, 10});
    EXPECT_EQ(world.Codes(3300),
              (std::vector<intptr_t>{NotifyCode::Pressed, NotifyCode::Released}));
    EXPECT_EQ(show.Level(), 0);
}

} // namespace
