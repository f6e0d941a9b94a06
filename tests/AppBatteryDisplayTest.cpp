/*
 * Runs the whole program with the emulated mouse and checks the battery gauge (control 3406) and
 * its text (3405). The tests cover the percentage painted, that an unchanged tick paints nothing,
 * that the tick after a new level invalidates only these controls, and that charging repaints only
 * the gauge once a second. The fixture finds both controls and moves the fake clock past the
 * start. It then pumps one-second steps until the gauge shows the mouse's state.
 */
#include "ProgramRun.h"
#include "ui/CBattery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The union of two rectangles.
Rect Bounds(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

std::u16string Percent(int level) {
    const std::string text = std::to_string(level) + "%";
    // The text is ASCII digits and "%", so copying each byte into a char16_t is exact.
    return {text.begin(), text.end()};
}

struct BatteryDisplay : apptest::ProgramRun {
    void SetUp() override {
        ProgramRun::SetUp();
        // Stops here when the base setup failed.
        if (HasFatalFailure())
            return;
        gauge = main->Dialog().FindControl(3406);
        text = main->Dialog().FindControl(3405);
        ASSERT_NE(gauge, nullptr);
        ASSERT_NE(text, nullptr);
        // The start's one-shot timers and first paints are over.
        platform.AdvanceMs(5000);
    }
    // Battery ticks until the gauge shows the mouse's state.
    bool TickUntil(int level, int mode) {
        auto* battery = dynamic_cast<CBattery*>(gauge);
        return PumpUntil([&] {
            // Each check moves the clock one second, one battery tick.
            platform.AdvanceMs(1000);
            return battery->GetLevel() == level && battery->GetMode() == mode;
        });
    }
    // The texts the last paint of the main window drew inside the battery text's rectangle.
    std::vector<std::u16string> PaintedBatteryText() const {
        std::vector<std::u16string> found;
        for (const PaintOp& op : platform.LastPaintOps(main->Window()))
            if (op.kind == PaintKind::DrawString && op.rect == text->GetRect())
                found.push_back(op.text);
        return found;
    }
    CControlBase* gauge = nullptr;
    CControlBase* text = nullptr;
};

TEST_F(BatteryDisplay, TheTextPaintsTheLevelTheMouseReports) {
    // The levels include both ends, 0 and 100.
    for (int level : {30, 5, 0, 100}) {
        ASSERT_TRUE(mouse.SetBattery(uint8_t(level)));
        ASSERT_TRUE(TickUntil(level, CBattery::Normal)) << level;
        EXPECT_EQ(PaintedBatteryText(), std::vector<std::u16string>{Percent(level)}) << level;
    }
}

TEST_F(BatteryDisplay, ATickWithUnchangedValuesPaintsNothing) {
    platform.ClearPaints();
    // Ten seconds of ticks with no change in the mouse.
    platform.AdvanceMs(10000);
    EXPECT_TRUE(platform.Paints(main->Window()).empty());
}

// The report itself refreshes the pages; the tick after it repaints the battery alone.
TEST_F(BatteryDisplay, TheTickAfterANewLevelRepaintsOnlyTheBatteryControls) {
    ASSERT_TRUE(mouse.SetBattery(64));
    ASSERT_TRUE(PumpUntil([&] {
        return main->Shell().Session().Status().battery == 64;
    }));
    platform.ClearPaints();
    platform.AdvanceMs(1000);
    const Rect battery = Bounds(gauge->GetRect(), text->GetRect());
    ASSERT_EQ(platform.Paints(main->Window()).size(), 1u);
    // The union equals the battery rectangle only when the invalid rectangle lies inside it.
    EXPECT_EQ(Bounds(platform.Paints(main->Window())[0].invalid, battery), battery)
        << "painted beyond the battery";
    EXPECT_EQ(PaintedBatteryText(), std::vector<std::u16string>{Percent(64)});
}

TEST_F(BatteryDisplay, TheChargingAnimationRepaintsOnlyTheGauge) {
    ASSERT_TRUE(mouse.SetCharge(1));
    ASSERT_TRUE(TickUntil(100, CBattery::Charging));
    EXPECT_TRUE(PaintedBatteryText().empty()) << "no percentage while charging";
    platform.ClearPaints();
    // Four seconds at one step a second gives four paints.
    platform.AdvanceMs(4000);
    const std::vector<PaintRecord>& paints = platform.Paints(main->Window());
    EXPECT_EQ(paints.size(), 4u) << "one step a second";
    for (const PaintRecord& paint : paints)
        EXPECT_EQ(paint.invalid, gauge->GetRect());
}

} // namespace
