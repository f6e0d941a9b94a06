#include "Win32TestWindow.h"
#include "platform/Messages.h"
#include "platform/win32/Win32Platform.h"

#include <gtest/gtest.h>

#include <thread>

using win32_test::Message;
using win32_test::RecordingWindow;

namespace {

constexpr uint32_t kProgramMessage = 0x500;

// Wine makes windows only on a display; without one (no DISPLAY) these tests have nothing to
// look at.
class Win32WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RecordingWindow probe(*platform_);
        if (probe.Id() == 0) {
            GTEST_SKIP() << "the window system made no window: run under a display (Xvfb)";
        }
    }

    std::unique_ptr<Platform> platform_ = MakeWin32Platform();
};

// The handler paints the whole client into the off-screen frame, and the frame is what the
// screen shows.
TEST_F(Win32WindowTest, ShowsWhatTheHandlerPaintedInTheClientArea) {
    RecordingWindow window(*platform_, WindowKind::Main, {120, 110, 320, 260});
    ASSERT_NE(window.Id(), 0u);
    window.fill = 0x2040C0;
    platform_->Show(window.Id(), ShowCommand::Show);
    ASSERT_TRUE(window.RunUntil([&] {
        return window.paints > 0;
    }));
    // The run hid the window at its end; shown again, it shows the frame it painted.
    platform_->Show(window.Id(), ShowCommand::ShowNoActivate);
    EXPECT_EQ(window.paintedSize, (Size{200, 150}));
    EXPECT_EQ(platform_->ClientRect(window.Id()), (Rect{0, 0, 200, 150}));
    EXPECT_EQ(platform_->WindowRect(window.Id()), (Rect{120, 110, 320, 260}));
    EXPECT_EQ(platform_->ScreenPixel({220, 185}), Colour(0x2040C0));
    EXPECT_EQ(platform_->ClientToScreen(window.Id(), {5, 7}), (Point{125, 117}));
}

// Reader threads post; the handlers run on the UI thread in posting order, and a message for a
// window that has gone is dropped.
TEST_F(Win32WindowTest, PostedMessagesAndTasksRunOnTheUiThreadInOrder) {
    RecordingWindow window(*platform_);
    auto gone = std::make_unique<RecordingWindow>(*platform_);
    const WindowId goneId = gone->Id();
    gone.reset();
    std::vector<int> order;
    std::thread reader([&] {
        platform_->Post(window.Id(), kProgramMessage, 1, 10);
        platform_->PostTask([&] {
            order.push_back(2);
        });
        platform_->Post(goneId, kProgramMessage, 9, 9);
        platform_->Post(window.Id(), kProgramMessage, 3, 30);
    });
    reader.join();
    ASSERT_TRUE(window.RunUntil([&] {
        return window.messages.size() >= 2;
    }));
    ASSERT_EQ(window.messages.size(), 2u);
    EXPECT_EQ(window.messages[0], (Message{kProgramMessage, 1, 10, {}}));
    EXPECT_EQ(window.messages[1], (Message{kProgramMessage, 3, 30, {}}));
    EXPECT_EQ(window.messages[0].thread, std::this_thread::get_id());
    EXPECT_EQ(order, std::vector<int>{2});
}

// A send from another thread waits until the UI thread has run the handler and returns its
// answer.
TEST_F(Win32WindowTest, SendFromAnotherThreadReturnsTheHandlersAnswer) {
    RecordingWindow window(*platform_);
    window.answer = 42;
    intptr_t answer = 0;
    bool sent = false;
    std::thread reader([&] {
        answer = platform_->Send(window.Id(), kProgramMessage, 5, 6);
        sent = true;
    });
    const bool done = window.RunUntil([&] {
        return !window.messages.empty();
    });
    reader.join();
    ASSERT_TRUE(done);
    EXPECT_TRUE(sent);
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(window.messages.front().thread, std::this_thread::get_id());
}

// Timers repeat until killed; one set from another thread is armed on the UI thread.
TEST_F(Win32WindowTest, TimersRepeatUntilKilledAndCanBeSetFromAnyThread) {
    RecordingWindow window(*platform_);
    std::thread reader([&] {
        platform_->SetTimer(window.Id(), 30, 20);
    });
    reader.join();
    ASSERT_TRUE(window.RunUntil([&] {
        return window.timers.size() >= 3;
    }));
    EXPECT_TRUE(platform_->IsTimerArmed(window.Id(), 30));
    platform_->KillTimer(window.Id(), 30);
    EXPECT_FALSE(platform_->IsTimerArmed(window.Id(), 30));
    const size_t fired = window.timers.size();
    window.RunUntil(
        [] {
            return false;
        },
        150);
    EXPECT_EQ(window.timers.size(), fired);
    EXPECT_EQ(window.timers.front(), 30);
}

TEST_F(Win32WindowTest, ModalRunReturnsItsEndAlsoWhenEndedBeforeItStarted) {
    RecordingWindow main(*platform_);
    RecordingWindow dialog(*platform_, WindowKind::Dialog, {150, 150, 250, 220}, main.Id());
    EXPECT_EQ(platform_->Owner(dialog.Id()), main.Id());
    platform_->EndModal(dialog.Id(), 7);
    EXPECT_EQ(platform_->RunModal(dialog.Id()), 7);
    EXPECT_FALSE(platform_->IsVisible(dialog.Id()));

    platform_->SetTimer(dialog.Id(), 1, 10);
    platform_->PostTask([&] {
        platform_->DestroyWindow(dialog.Id());
    });
    EXPECT_EQ(platform_->RunModal(dialog.Id()), -1);
    EXPECT_FALSE(platform_->IsWindow(dialog.Id()));
}

// A second start of the program finds the first one's main window and hands over: the first's
// handler hears the message once, before the second's claim returns.
TEST_F(Win32WindowTest, ASecondInstanceHandsOverToTheFirstsMainWindow) {
    constexpr uint32_t kHandOver = 2999;
    const std::u16string name = u"Corvex test instance";
    std::unique_ptr<Platform> first = MakeWin32Platform({{}, {}, kHandOver});
    RecordingWindow window(*first);
    ASSERT_TRUE(first->ClaimSingleInstance(name));
    first->SetHandOverWindow(window.Id(), kHandOver);
    std::unique_ptr<Platform> second = MakeWin32Platform({{}, {}, kHandOver});
    EXPECT_FALSE(second->ClaimSingleInstance(name));
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages.front(), (Message{kHandOver, 0, 0, {}}));
}

// An edit field reports each change of its text to its window, and gives the text back.
TEST_F(Win32WindowTest, EditFieldReportsChangesToItsWindow) {
    RecordingWindow window(*platform_);
    const std::unique_ptr<Font> font = platform_->MakeFont({u"Tahoma", 16, 0, 0, 1, 0x20});
    EditStyle style;
    style.centred = true;
    style.maxLength = 3;
    std::unique_ptr<EditField> edit =
        platform_->CreateEdit(window.Id(), 2017, {10, 10, 100, 30}, *font, style);
    ASSERT_TRUE(edit);
    edit->SetText(u"255");
    EXPECT_EQ(edit->Text(), u"255");
    ASSERT_FALSE(window.messages.empty());
    EXPECT_EQ(window.messages.back(),
              (Message{Msg::Command, 2017u | uintptr_t(kEditChanged) << 16, 0, {}}));
}

} // namespace
