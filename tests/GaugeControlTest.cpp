/*
 * Exercises the battery gauge and the vertical scroll bar on a test world at scale 1.5. What they
 * draw is read as recorded paint operations, and what they report is read as notes. The battery's
 * pictures and fill placement are compared with BatteryFill for each mode and level. For the
 * scroll bar, the arrow, track and thumb rectangles, the press and drag reports and the hover
 * colours are checked against worked pixel values.
 */
#include "ControlTestSupport.h"
#include "ui/CBattery.h"
#include "ui/CVScrollBar.h"
#include "ui/FillGeometry.h"

#include <gtest/gtest.h>

namespace {

using control_test::ControlWorld;
using control_test::Note;

std::u16string FileOf(const PaintOp& op) {
    // Keeps the text after the last slash; with no slash rfind gives npos, which plus one is 0, so
    // the whole name is kept.
    return op.image.substr(op.image.rfind(u'/') + 1);
}

struct BatteryFixture : testing::Test {
    BatteryFixture() : battery(world.ui, world.window, 3406, {40, 60, 85, 151}, u"") {
        battery.LoadImages(u"skins\\battery_full.png", u"skins\\battery_empty.png",
                           u"skins\\battery_charging.png", u"skins\\battery_lighting.png");
    }
    std::vector<std::u16string> Files() const {
        std::vector<std::u16string> files;
        // DrawOps takes a non-const control, so the const fixture is cast for this read-only use.
        for (const PaintOp& op : ControlWorld::DrawOps(const_cast<CBattery&>(battery))) {
            files.push_back(FileOf(op));
        }
        return files;
    }
    ControlWorld world{1.5f};
    CBattery battery;
};

TEST_F(BatteryFixture, IsDisabledAndNeverNotifies) {
    EXPECT_TRUE(battery.IsDisabled());
    EXPECT_FALSE(battery.OnLButtonDown(0, {50, 70}));
    EXPECT_FALSE(battery.OnLButtonUp(0, {50, 70}));
    EXPECT_TRUE(world.notes.empty());
}

TEST_F(BatteryFixture, EachModeDrawsItsPictures) {
    using Names = std::vector<std::u16string>;
    // Each mode draws two pictures in a fixed order; the default mode draws the empty one first,
    // then the full one.
    EXPECT_EQ(Files(), (Names{u"battery_empty.png", u"battery_full.png"}));
    battery.SetMode(CBattery::Charging);
    EXPECT_EQ(Files(), (Names{u"battery_charging.png", u"battery_lighting.png"}));
    battery.SetMode(CBattery::Full);
    EXPECT_EQ(Files(), (Names{u"battery_full.png", u"battery_lighting.png"}));
}

TEST_F(BatteryFixture, FillFollowsTheLevel) {
    struct Case {
        uint8_t percent;
    } cases[] = {{0}, {37}, {100}};
    for (const Case& c : cases) {
        battery.SetLevel(c.percent);
        const std::vector<PaintOp> ops = ControlWorld::DrawOps(battery);
        ASSERT_EQ(ops.size(), 2u);
        // The outline's dest is left, top, width and height: the whole 45 by 91 control.
        EXPECT_EQ(ops[0].dest, (RectF{40, 60, 45, 91})) << "outline over the whole control";
        // The fill is compared with the helper called on the same arguments, so the test pins the
        // call rather than the pixel numbers.
        const FillPlacement fill = BatteryFill(battery.GetRect(), c.percent, 7, 50, {30, 61}, 1.5f);
        EXPECT_EQ(ops[1].dest, fill.dest);
        EXPECT_EQ(ops[1].source, fill.source);
    }
    battery.SetLevel(0);
    // At 0 percent the fill still has some height.
    EXPECT_GT(ControlWorld::DrawOps(battery)[1].dest.height, 0.0f) << "never empty";
}

TEST_F(BatteryFixture, ChargingAnimatesItsOwnLevel) {
    battery.SetMode(CBattery::Charging);
    battery.SetLevel(90);
    battery.SetChargingLevel(50);
    const std::vector<PaintOp> ops = ControlWorld::DrawOps(battery);
    const FillPlacement fill = BatteryFill(battery.GetRect(), 50, 7, 50, {30, 61}, 1.5f);
    // In charging mode the first operation is the fill, and it follows the charging level 50, not
    // the level 90.
    EXPECT_EQ(ops[0].source, fill.source);
}

struct ScrollFixture : testing::Test {
    ScrollFixture() : bar(world.ui, world.window, kId, {300, 30, 327, 436}, u"") {
        // The load result is kept so a test can assert it, and the notes sent during setup are
        // cleared.
        loaded = bar.LoadArrows();
        bar.SetScrollInfo(0, 10, 40);
        world.notes.clear();
    }
    static constexpr unsigned kId = 2021;
    ControlWorld world{1.5f};
    CVScrollBar bar;
    bool loaded = false;
};

TEST_F(ScrollFixture, ArrowsAndTrackAtScaleOneAndAHalf) {
    ASSERT_TRUE(loaded);
    // At scale 1.5 each arrow is 27 pixels square, so the track starts at 30 + 27 = 57 and the
    // down arrow at 436 - 27 = 409; TrackBottom 408 is the last track row.
    EXPECT_EQ(bar.UpArrowRect(), (Rect{300, 30, 327, 57}));
    EXPECT_EQ(bar.DownArrowRect(), (Rect{300, 409, 327, 436}));
    EXPECT_EQ(bar.TrackTop(), 57);
    EXPECT_EQ(bar.TrackBottom(), 408);
    // 352 track pixels; a quarter for the page.
    EXPECT_EQ(bar.ThumbRect(), (Rect{300, 57, 327, 57 + 88}));
}

TEST_F(ScrollFixture, TotalZeroFillsTheTrackAndKeepsTheValues) {
    // With total 0 the thumb covers the whole track, and the earlier position, page and total stay
    // in place.
    bar.SetScrollInfo(5, 3, 0);
    EXPECT_EQ(bar.ThumbRect(), (Rect{300, 57, 327, 409}));
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(bar.Page(), 10);
    EXPECT_EQ(bar.Total(), 40);
}

TEST_F(ScrollFixture, PressNamesThePart) {
    bar.SetScrollInfo(10, 10, 40);
    const Rect thumb = bar.ThumbRect();
    struct Case {
        int y;
        uintptr_t part;
    } cases[] = {{31, 6}, {56, 6}, {435, 7}, {409, 7}, {thumb.top + 3, 0}, {60, 8}, {400, 9}};
    for (const Case& c : cases) {
        world.notes.clear();
        bar.OnLButtonDown(0, {310, c.y});
        bar.OnLButtonUp(0, {310, c.y});
        ASSERT_FALSE(world.notes.empty());
        EXPECT_EQ(world.notes[0], (Note{kId, c.part, NotifyCode::Pressed})) << "y " << c.y;
    }
}

TEST_F(ScrollFixture, DraggingTheThumbReportsNewPositionsAndEndsWithARelease) {
    // y 60 lies in the thumb at rows 57 to 145, so the press starts a drag.
    bar.OnLButtonDown(0, {310, 60});
    ASSERT_TRUE(bar.IsDragging());
    // A one-pixel move shifts the position by less than one step, so it stays 0 and nothing is
    // reported; 88 pixels is a quarter of the track, which gives position 10.
    bar.OnMouseMove(MouseFlag::LeftButton, {310, 61});
    bar.OnMouseMove(MouseFlag::LeftButton, {310, 60 + 88});
    EXPECT_EQ(bar.Position(), 10);
    // DragTo accepts a point far outside the bar and stops at the end: position 30 of 40 leaves
    // room for the page of 10.
    EXPECT_TRUE(bar.DragTo(500, 900));
    EXPECT_EQ(bar.ThumbRect(), (Rect{300, 409 - 88, 327, 409}));
    EXPECT_EQ(bar.Position(), 30);
    bar.OnLButtonUp(0, {500, 900});
    EXPECT_FALSE(bar.IsDragging());
    EXPECT_EQ(world.notes, (std::vector<Note>{{kId, 0, NotifyCode::Pressed},
                                              {kId, 0, NotifyCode::ValueChanged},
                                              {kId, 0, NotifyCode::ValueChanged},
                                              {kId, 0, NotifyCode::Released}}))
        << "no report for a move that keeps the position";
    // The release keeps the end position, 264 = 352 - 88 pixels down the track.
    EXPECT_EQ(bar.ThumbRect(), (Rect{300, 57 + 264, 327, 57 + 264 + 88}));
}

TEST_F(ScrollFixture, ReleaseOutsideWithoutADragSendsNothing) {
    bar.OnLButtonDown(0, {310, 400});
    // The release lands outside after a press on the track, so only Pressed is noted and the state
    // returns to Normal.
    bar.OnLButtonUp(0, {10, 10});
    EXPECT_EQ(world.Codes(kId), (std::vector<intptr_t>{NotifyCode::Pressed}));
    EXPECT_EQ(bar.State(), ButtonState::Normal);
}

TEST_F(ScrollFixture, HoverLightsTheArrowFrameAndTheThumb) {
    // Entering the up arrow returns true, asking for a repaint.
    EXPECT_TRUE(bar.OnMouseMove(0, {310, 40}));
    std::vector<PaintOp> ops = ControlWorld::DrawOps(bar);
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_EQ(ops[0].colour, 0x101010u);
    // Frame 0 of the arrow picture starts at 0 and frame 1 at 18.
    EXPECT_EQ(ops[1].source.left, 18) << "hovered up arrow: frame 1";
    EXPECT_EQ(ops[2].source.left, 0);
    EXPECT_EQ(ops[2].dest, (RectF{300, 409, 27, 27}));
    EXPECT_EQ(ops[3].colour, 0x1F1F1Fu);
    EXPECT_EQ(ops[4].colour, 0x323232u);
    // 41 is still in the up arrow, so nothing changes and false comes back.
    EXPECT_FALSE(bar.OnMouseMove(0, {310, 41}));
    EXPECT_TRUE(bar.OnMouseMove(0, {310, 70}));
    ops = ControlWorld::DrawOps(bar);
    EXPECT_EQ(ops[1].source.left, 0);
    EXPECT_EQ(ops[3].colour, 0xDEA035u);
    EXPECT_EQ(ops[4].colour, 0x1F1F1Fu);
    // The last rectangle lies one pixel inside the thumb's box, which spans 300 to 327 across and
    // 57 to 145 down.
    EXPECT_EQ(ops[4].rect, (Rect{301, 58, 326, 57 + 88}));
}

TEST(VScrollBar, WithoutArrowsTheTrackTakesTheWholeBar) {
    ControlWorld world;
    // No arrow pictures can be found in these folders, so LoadArrows fails.
    world.platform.SetFolders(u"/nonexistent/", u"/nonexistent/", u"/nonexistent/");
    CVScrollBar bar(world.ui, world.window, 7, {0, 0, 18, 100}, u"");
    EXPECT_FALSE(bar.LoadArrows());
    EXPECT_TRUE(bar.UpArrowRect().IsEmpty());
    EXPECT_EQ(bar.TrackTop(), 0);
    // The track then runs from row 0 to row 99, the last row of the 100-pixel bar.
    EXPECT_EQ(bar.TrackBottom(), 99);
}

} // namespace
