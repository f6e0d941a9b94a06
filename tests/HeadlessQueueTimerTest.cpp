/*
 * Exercises the headless backend's message queue and simulated clock. Post and PostTask only
 * enqueue work, and Pump drains it in posting order, including anything enqueued during the drain.
 * Send calls the handler at once, and AdvanceMs fires timers by due time. The MainAndDialog
 * fixture logs each delivery as a "name: event" line, so each test compares the log against the
 * exact expected order. Destroying a window drops both its queued messages and its timers.
 */
#include "HeadlessTestWindow.h"

#include <gtest/gtest.h>

#include <thread>

using Log = std::vector<std::string>;

namespace {

struct HeadlessQueue : headless_test::MainAndDialog {};

TEST_F(HeadlessQueue, NothingRunsUntilPumpThenEverythingInPostingOrder) {
    platform.Post(wMain, 1100, 1, 2);
    platform.PostTask([&] {
        log.push_back("task");
    });
    platform.Post(wDialog, 1101, 3, 4);
    EXPECT_TRUE(log.empty());
    platform.Pump();
    EXPECT_EQ(log, (Log{"main: msg 1100 1 2", "task", "dlg: msg 1101 3 4"}));
    EXPECT_EQ(platform.QueuedCount(), 0u);
}

// 1201 and the task are posted while 1200 is being handled, so they join the end of the queue
// behind 1202 and still run in this same Pump.
TEST_F(HeadlessQueue, MessagesQueuedWhilePumpingAreDeliveredInTheSamePump) {
    main.onMessage = [&](uint32_t message, uintptr_t, intptr_t) -> intptr_t {
        if (message == 1200) {
            platform.Post(wDialog, 1201, 0, 0);
            platform.PostTask([&] {
                log.push_back("task");
            });
        }
        return 0;
    };
    platform.Post(wMain, 1200, 0, 0);
    platform.Post(wMain, 1202, 0, 0);
    platform.Pump();
    EXPECT_EQ(log, (Log{"main: msg 1200 0 0", "main: msg 1202 0 0", "dlg: msg 1201 0 0", "task"}));
}

TEST_F(HeadlessQueue, SendRunsNowAndReturnsTheHandlersResult) {
    main.onMessage = [](uint32_t, uintptr_t wParam, intptr_t) -> intptr_t {
        return intptr_t(wParam) * 2;
    };
    EXPECT_EQ(platform.Send(wMain, 2999, 21, 0), 42);
    // wMain + 100 names no window, so Send returns 0 and no handler logs anything.
    EXPECT_EQ(platform.Send(wMain + 100, 2999, 21, 0), 0);
}

TEST_F(HeadlessQueue, MessagesToAWindowThatHasGoneAreDropped) {
    platform.Post(wDialog, 1300, 0, 0);
    platform.Post(wMain, 1301, 0, 0);
    platform.DestroyWindow(wDialog);
    log.clear();
    platform.Post(wDialog, 1302, 0, 0); // posted after it went
    platform.Pump();
    EXPECT_EQ(log, (Log{"main: msg 1301 0 0"}));
}

TEST_F(HeadlessQueue, PostsFromOtherThreadsWaitForThePump) {
    // Posting from another thread only enqueues. Nothing is delivered until this thread calls
    // Pump, and the 100 posts keep their order.
    std::thread reader([&] {
        for (int i = 0; i < 100; ++i) {
            platform.Post(wMain, 1067, 1, i);
        }
        platform.SetTimer(wMain, 80, 100);
    });
    reader.join();
    EXPECT_TRUE(log.empty());
    platform.Pump();
    ASSERT_EQ(log.size(), 100u);
    EXPECT_EQ(log.front(), "main: msg 1067 1 0");
    EXPECT_EQ(log.back(), "main: msg 1067 1 99");
    EXPECT_TRUE(platform.IsTimerArmed(wMain, 80));
}

TEST_F(HeadlessQueue, TimersFireInTimeOrderThenArmingOrderUntilKilled) {
    platform.SetTimer(wMain, 1, 30);
    platform.SetTimer(wDialog, 2, 20);
    platform.SetTimer(wMain, 3, 60);
    // Trace: timer 2 is due at 20 and 40, timer 1 at 30 and timer 3 at 60, so 59 ms yields dlg 2,
    // main 1, dlg 2.
    platform.AdvanceMs(59);
    EXPECT_EQ(log, (Log{"dlg: timer 2", "main: timer 1", "dlg: timer 2"}));
    log.clear();
    platform.AdvanceMs(1); // t = 60: timer 1 (armed first), timer 2, timer 3
    EXPECT_EQ(log, (Log{"main: timer 1", "dlg: timer 2", "main: timer 3"}));
    EXPECT_EQ(platform.NowMs(), 60u);
    platform.KillTimer(wDialog, 2);
    log.clear();
    // After the kill, only timer 1 (next at 90) and timer 3 (next at 120) remain, so reaching t =
    // 90 fires timer 1 alone.
    platform.AdvanceMs(30);
    EXPECT_EQ(log, (Log{"main: timer 1"}));
    EXPECT_FALSE(platform.IsTimerArmed(wDialog, 2));
}

TEST_F(HeadlessQueue, SettingAnArmedTimerRestartsItsPeriod) {
    platform.SetTimer(wMain, 30, 20);
    platform.AdvanceMs(15);
    // Re-arming at t = 15 moves the due time from 20 to 35, so nothing fires by t = 30 and the
    // timer fires at t = 35.
    platform.SetTimer(wMain, 30, 20);
    platform.AdvanceMs(15);
    EXPECT_TRUE(log.empty());
    platform.AdvanceMs(5);
    EXPECT_EQ(log, (Log{"main: timer 30"}));
}

TEST_F(HeadlessQueue, OneShotTimerKillingItselfFiresOnceAndSeesItsTime) {
    std::vector<uint32_t> times;
    main.onTimer = [&](int id) {
        // Killing the timer from inside its own callback stops later firings. NowMs still reads
        // the due time, 100, not the end of the 1000 ms advance.
        platform.KillTimer(wMain, id);
        times.push_back(platform.NowMs());
    };
    platform.SetTimer(wMain, 20, 100);
    platform.AdvanceMs(1000);
    EXPECT_EQ(times, (std::vector<uint32_t>{100}));
    EXPECT_FALSE(platform.IsTimerArmed(wMain, 20));
}

TEST_F(HeadlessQueue, MessagesPostedByATimerAreDeliveredBeforeTheNextTimer) {
    main.onTimer = [&](int id) {
        platform.Post(wDialog, 1400, uintptr_t(id), 0);
    };
    platform.SetTimer(wMain, 1, 10);
    // Messages a timer posts are pumped before the next timer is checked, so the log alternates
    // timer 1 (at 10 and 20) with message 1400.
    platform.AdvanceMs(20);
    EXPECT_EQ(log,
              (Log{"main: timer 1", "dlg: msg 1400 1 0", "main: timer 1", "dlg: msg 1400 1 0"}));
}

TEST_F(HeadlessQueue, DestroyingAWindowDropsItsTimers) {
    platform.SetTimer(wDialog, 5, 10);
    platform.DestroyWindow(wDialog);
    log.clear();
    platform.AdvanceMs(50);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(platform.IsTimerArmed(wDialog, 5));
}

TEST_F(HeadlessQueue, AZeroPeriodTimerDoesNotSpinForever) {
    platform.SetTimer(wMain, 9, 0);
    // A zero period fires once per simulated millisecond rather than repeatedly at one instant,
    // giving three entries for 3 ms.
    platform.AdvanceMs(3);
    EXPECT_EQ(log.size(), 3u);
}

} // namespace
