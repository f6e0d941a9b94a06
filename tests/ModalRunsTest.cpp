#include "platform/ModalRuns.h"

#include <gtest/gtest.h>

namespace {

// A run of the window whose loop counts the times it was woken.
struct CountedRun {
    explicit CountedRun(WindowId window) {
        run.window = window;
        run.stop = [this] {
            ++stops;
        };
    }
    ModalRuns::Run run;
    int stops = 0;
};

} // namespace

// A dialog may end itself while it sets itself up, before its run begins.
TEST(ModalRuns, AnEndBeforeTheRunIsKeptForIt) {
    ModalRuns runs;
    runs.End(7, 2);
    CountedRun dialog(7);
    runs.Begin(dialog.run);
    EXPECT_TRUE(dialog.run.ended);
    EXPECT_EQ(runs.ResultOf(dialog.run), 2);
    runs.Finish(dialog.run);

    CountedRun again(7);
    runs.Begin(again.run);
    EXPECT_FALSE(again.run.ended) << "a kept end serves one run only";
}

TEST(ModalRuns, AnEndStopsTheWindowsRunOnly) {
    ModalRuns runs;
    CountedRun outer(1);
    CountedRun inner(2);
    runs.Begin(outer.run);
    runs.Begin(inner.run);
    runs.End(2, 5);
    EXPECT_TRUE(inner.run.ended);
    EXPECT_EQ(inner.stops, 1);
    EXPECT_EQ(runs.ResultOf(inner.run), 5);
    EXPECT_FALSE(outer.run.ended);
    EXPECT_EQ(outer.stops, 0);
}

// A window that goes ends its run with no result, and an end kept for it is dropped.
TEST(ModalRuns, AWindowThatGoesEndsItsRunWithoutResult) {
    ModalRuns runs;
    CountedRun dialog(3);
    runs.Begin(dialog.run);
    runs.Forget(3);
    EXPECT_TRUE(dialog.run.ended);
    EXPECT_EQ(dialog.stops, 1);
    EXPECT_EQ(runs.ResultOf(dialog.run), -1);

    runs.End(4, 1);
    runs.Forget(4);
    CountedRun later(4);
    runs.Begin(later.run);
    EXPECT_FALSE(later.run.ended);
}

TEST(ModalRuns, QuitStopsEveryRunAndVoidsTheirResults) {
    ModalRuns runs;
    CountedRun outer(1);
    CountedRun inner(2);
    runs.Begin(outer.run);
    runs.Begin(inner.run);
    runs.End(2, 9);
    runs.Quit();
    EXPECT_TRUE(runs.Quitting());
    EXPECT_EQ(outer.stops, 1);
    EXPECT_EQ(inner.stops, 2);
    EXPECT_EQ(runs.ResultOf(inner.run), -1);
    EXPECT_EQ(runs.ResultOf(outer.run), -1);
}
