/*
 * Tests the Qt platform's message and timer layer through LogWindow, which writes each message,
 * timer and destruction it gets into the shared log. Send runs a window's handler and hands back
 * its value, while Post and PostTask queue work that only the event loop delivers, in the order it
 * was posted. Both can be called from another thread, and the handler still runs on the UI thread.
 * Timers belong to a window id: they repeat until killed, and setting one again restarts its
 * period. Modal runs return what EndModal gave, end inner first, and give -1 for a destroyed
 * window or once Quit was called.
 */
#include "QtTestSupport.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <thread>

using namespace qt_test;

TEST_F(QtPlatformTest, SendRunsTheHandlerNowAndReturnsItsResult) {
    LogWindow window(log);
    window.onMessage = [](uint32_t message, uintptr_t w, intptr_t l) {
        // The result depends on all three arguments, so 1000 + 2 + 3 = 1005 shows each one reached
        // the handler and its value came back through Send.
        return intptr_t(message + w + uintptr_t(l));
    };
    const WindowId id = platform.MakeWindow(window, WindowKind::Dialog, 0, {0, 0, 10, 10});
    EXPECT_EQ(platform.Send(id, 1000, 2, 3), 1005);
    EXPECT_EQ(log, (std::vector<std::string>{"w: msg 1000 2 3"}));
    // An id with no window behind it gives 0 instead of running any handler.
    EXPECT_EQ(platform.Send(id + 100, 1000, 2, 3), 0) << "no window, no handler";
}

TEST_F(QtPlatformTest, PostedMessagesAndTasksArriveInPostingOrder) {
    LogWindow window(log);
    const WindowId id = platform.MakeWindow(window, WindowKind::Dialog, 0, {0, 0, 10, 10});
    platform.Post(id, 1067, 1, 0);
    platform.PostTask([&] {
        log.push_back("task");
    });
    platform.Post(id, 1068, 2, 0);
    // Post and PostTask only queue, so nothing is logged until WaitFor lets the loop run.
    EXPECT_TRUE(log.empty()) << "nothing arrives before the event loop runs";
    // A post from another thread joins the same queue behind the three earlier ones, so it is
    // logged fourth.
    std::thread other([&] {
        platform.Post(id, 1069, 3, 0);
    });
    other.join();
    ASSERT_TRUE(WaitFor([&] {
        return log.size() == 4;
    }));
    EXPECT_EQ(log, (std::vector<std::string>{"w: msg 1067 1 0", "task", "w: msg 1068 2 0",
                                             "w: msg 1069 3 0"}));
}

TEST_F(QtPlatformTest, SendFromAnotherThreadRunsOnTheUiThread) {
    LogWindow window(log);
    std::thread::id ranOn;
    window.onMessage = [&](uint32_t, uintptr_t, intptr_t) {
        ranOn = std::this_thread::get_id();
        return intptr_t(42);
    };
    const WindowId id = platform.MakeWindow(window, WindowKind::Dialog, 0, {0, 0, 10, 10});
    intptr_t result = 0;
    std::thread other([&] {
        result = platform.Send(id, 1174, 0, 0);
    });
    // The handler runs on this thread, so the other thread's Send can only return once this thread
    // waits here; it is joined only after the result has arrived.
    ASSERT_TRUE(WaitFor([&] {
        return result == 42;
    }));
    other.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(QtPlatformTest, TimersFireInTheOrderOfTheirPeriods) {
    LogWindow window(log);
    const WindowId id = platform.MakeWindow(window, WindowKind::Dialog, 0, {0, 0, 10, 10});
    // Each timer kills itself on its first tick, so the log stops at exactly three entries.
    window.onTimer = [&](int timer) {
        platform.KillTimer(id, timer);
    };
    // The set order is 90, 30, 60 ms, but the firing order follows the periods: timer 2, then 3,
    // then 1.
    platform.SetTimer(id, 1, 90);
    platform.SetTimer(id, 2, 30);
    platform.SetTimer(id, 3, 60);
    EXPECT_TRUE(platform.IsTimerArmed(id, 1));
    ASSERT_TRUE(WaitFor([&] {
        return log.size() == 3;
    }));
    EXPECT_EQ(log, (std::vector<std::string>{"w: timer 2", "w: timer 3", "w: timer 1"}));
    EXPECT_FALSE(platform.IsTimerArmed(id, 1)) << "a timer that killed itself is disarmed";
}

TEST_F(QtPlatformTest, PeriodicTimerRepeatsUntilKilledAndRestartsWhenSetAgain) {
    LogWindow window(log);
    const WindowId id = platform.MakeWindow(window, WindowKind::Dialog, 0, {0, 0, 10, 10});
    // This window has no onTimer handler, so the 10 ms timer keeps firing until KillTimer.
    platform.SetTimer(id, 50, 10);
    ASSERT_TRUE(WaitFor([&] {
        return log.size() >= 3;
    }));
    platform.KillTimer(id, 50);
    const size_t fired = log.size();
    // 40 ms pass after the kill, enough for four more ticks, yet the log must not grow.
    Settle(40);
    EXPECT_EQ(log.size(), fired);
    platform.SetTimer(id, 70, 80);
    Settle(50);
    // The first call set timer 70 to fire at 80 ms, and this call comes at 50 ms. If the period
    // did not restart, it would fire at 80 ms, inside the next 50 ms settle. After the restart it
    // fires at about 130 ms.
    platform.SetTimer(id, 70, 80);
    Settle(50);
    EXPECT_EQ(log.size(), fired) << "setting it again restarted its period";
    ASSERT_TRUE(WaitFor([&] {
        return log.size() > fired;
    }));
    EXPECT_EQ(log.back(), "w: timer 70");
}

TEST_F(QtPlatformTest, TimerSetFromAnotherThreadFiresOnTheUiThread) {
    LogWindow window(log);
    const WindowId id = platform.MakeWindow(window, WindowKind::Dialog, 0, {0, 0, 10, 10});
    window.onTimer = [&](int timer) {
        platform.KillTimer(id, timer);
    };
    std::thread other([&] {
        platform.SetTimer(id, 80, 5);
    });
    other.join();
    ASSERT_TRUE(WaitFor([&] {
        return !log.empty();
    }));
    EXPECT_EQ(log, (std::vector<std::string>{"w: timer 80"}));
}

TEST_F(QtPlatformTest, WindowDestroyedFromItsTimerIsSafe) {
    LogWindow window(log);
    const WindowId id = Open(window, {0, 0, 10, 10});
    Settle();
    // Clears whatever Open and Settle logged, so only the timer and the destruction are compared.
    log.clear();
    window.onTimer = [&](int) {
        platform.DestroyWindow(id);
    };
    platform.SetTimer(id, 1, 5);
    ASSERT_TRUE(WaitFor([&] {
        return !platform.IsWindow(id);
    }));
    // The extra 30 ms gives the 5 ms timer time to tick again, which it must not do once its
    // window is destroyed.
    Settle(30);
    EXPECT_EQ(log, (std::vector<std::string>{"w: timer 1", "w: destroyed"}));
}

TEST_F(QtPlatformTest, ModalRunEndsWithItsResultAndIsModalToTheOwner) {
    LogWindow owner(log, "o"), dialog(log, "d");
    const WindowId ownerId = Open(owner, {0, 0, 100, 100}, WindowKind::Main);
    const WindowId dialogId =
        platform.MakeWindow(dialog, WindowKind::Dialog, ownerId, {10, 10, 60, 60});
    bool modalToOwner = false;
    dialog.onTimer = [&](int) {
        QtWindow* widget = platform.Widget(dialogId);
        // Checked from inside the run, while the dialog is still the active modal widget.
        modalToOwner = QApplication::activeModalWidget() == widget &&
                       widget->windowModality() == Qt::WindowModal &&
                       widget->parentWidget() == platform.Widget(ownerId);
        platform.EndModal(dialogId, 7);
    };
    platform.SetTimer(dialogId, 1, 10);
    EXPECT_EQ(platform.RunModal(dialogId), 7);
    EXPECT_TRUE(modalToOwner);
    EXPECT_FALSE(platform.IsVisible(dialogId));
}

TEST_F(QtPlatformTest, NestedModalRunsEndInnerFirst) {
    LogWindow outer(log, "a"), inner(log, "b");
    const WindowId outerId = platform.MakeWindow(outer, WindowKind::Dialog, 0, {0, 0, 50, 50});
    const WindowId innerId =
        platform.MakeWindow(inner, WindowKind::Dialog, outerId, {0, 0, 20, 20});
    int innerResult = 0;
    outer.onTimer = [&](int) {
        // The outer timer is killed before the nested run, so it cannot fire again inside the
        // inner loop.
        platform.KillTimer(outerId, 1);
        platform.SetTimer(innerId, 2, 10);
        innerResult = platform.RunModal(innerId);
        platform.EndModal(outerId, 1);
    };
    inner.onTimer = [&](int) {
        platform.KillTimer(innerId, 2);
        platform.EndModal(innerId, 2);
    };
    platform.SetTimer(outerId, 1, 10);
    EXPECT_EQ(platform.RunModal(outerId), 1);
    EXPECT_EQ(innerResult, 2);
}

TEST_F(QtPlatformTest, ModalEndedBeforeItsRunReturnsAtOnce) {
    LogWindow dialog(log);
    const WindowId id = platform.MakeWindow(dialog, WindowKind::Dialog, 0, {0, 0, 20, 20});
    platform.EndModal(id, 5);
    EXPECT_EQ(platform.RunModal(id), 5);
}

TEST_F(QtPlatformTest, ModalRunOfADestroyedWindowAndAfterQuitGiveMinusOne) {
    LogWindow a(log, "a"), b(log, "b");
    const WindowId aId = platform.MakeWindow(a, WindowKind::Dialog, 0, {0, 0, 20, 20});
    a.onTimer = [&](int) {
        platform.DestroyWindow(aId);
    };
    platform.SetTimer(aId, 1, 10);
    EXPECT_EQ(platform.RunModal(aId), -1);
    const WindowId bId = platform.MakeWindow(b, WindowKind::Dialog, 0, {0, 0, 20, 20});
    b.onTimer = [&](int) {
        platform.KillTimer(bId, 1);
        platform.EndModal(bId, 3);
        // Quit in the same handler overrides the 3 given to EndModal, and every later RunModal
        // also returns -1.
        platform.Quit();
    };
    platform.SetTimer(bId, 1, 10);
    EXPECT_EQ(platform.RunModal(bId), -1);
    EXPECT_EQ(platform.RunModal(bId), -1) << "nothing runs once the program quits";
}
