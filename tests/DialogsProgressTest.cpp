/*
 * Checks the progress dialog at three UI scales: it fills its bar on a timer and ends its own
 * modal loop with Ok when the bar is full. The modal hook advances the headless clock in 10 ms
 * steps while timer 1 or 2 is armed, then collects the bar's width from every paint.
 */
#include "DialogTestSupport.h"
#include "dialogs/CProgressBarDlg.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

namespace {

struct ProgressBench : dialog_test::ScaledBench {};

// The widths of the bar band in every paint of the dialog, in pixels.
std::vector<int> BarWidths(const HeadlessPlatform& platform, WindowId window) {
    std::vector<int> widths;
    for (const PaintRecord& paint : platform.Paints(window))
        for (const PaintOp& op : paint.ops)
            if (op.kind == PaintKind::StretchBitmap && op.image.ends_with(u"Frame_progress_ov.bmp"))
                widths.push_back(op.rect.Width());
    return widths;
}

} // namespace

TEST_P(ProgressBench, BarFillsOnTheTimerAndTheDialogEndsByItself) {
    const float scale = GetParam();
    CProgressBarDlg dialog(ui, u"Saving");
    WindowId window = 0;
    std::vector<int> widths;
    uint32_t endedAt = 0;
    platform.SetModalHook([&](WindowId w) {
        window = w;
        EXPECT_EQ(platform.WindowRect(w).Width(), int(429 * scale));
        // The loop takes at most 200 steps, or 2 seconds, so a timer that never stops cannot hang
        // the test.
        for (int i = 0; i < 200 && (platform.IsTimerArmed(w, 1) || platform.IsTimerArmed(w, 2));
             ++i)
            platform.AdvanceMs(10);
        endedAt = platform.NowMs();
        widths = BarWidths(platform, w);
    });
    EXPECT_EQ(dialog.DoModal(), DialogResult::Ok);
    EXPECT_FALSE(platform.IsWindow(window));
    EXPECT_EQ(dialog.Progress(), 100);
    ASSERT_FALSE(widths.empty());
    // The bar never shrinks between paints and ends at the dialog's full width.
    EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end()));
    EXPECT_EQ(widths.back(), int(429 * scale));
    // 50 steps of 10 ms and the 20 ms end timer.
    EXPECT_GE(endedAt, 520u);
    EXPECT_LE(endedAt, 540u);
}

INSTANTIATE_TEST_SUITE_P(Scales, ProgressBench, ::testing::Values(1.0f, 1.5f, 2.0f));
