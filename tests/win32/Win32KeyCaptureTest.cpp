/*
 * Checks that the Win32 platform's key capture reports keystrokes made with SendInput to a
 * recording window as Msg::CapturedKey messages, carrying the virtual-key code in wParam and the
 * release bit in lParam. It also checks that no such message arrives after StopKeyCapture.
 */
#include "Win32TestWindow.h"
#include "platform/Messages.h"
#include "platform/win32/Win32Platform.h"

#include <windows.h>

#include <gtest/gtest.h>

using win32_test::RecordingWindow;

namespace {

// The virtual-key code of the A key.
constexpr WORD kKeyA = 0x41;

// SendInput returns how many events it inserted, so anything but 1 means the key was not sent.
bool Press(WORD vk, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    return SendInput(1, &input, sizeof input) == 1;
}

// Keeps only the captured-key messages, in the order they arrived.
std::vector<win32_test::Message> CapturedKeys(const RecordingWindow& window) {
    std::vector<win32_test::Message> keys;
    for (const auto& message : window.messages) {
        if (message.message == Msg::CapturedKey) {
            keys.push_back(message);
        }
    }
    return keys;
}

// The low-level hook sees the keyboard whichever window has the focus, and reports a press and
// a release with the virtual-key code and the release bit; after the stop it reports nothing.
TEST(Win32KeyCaptureTest, ReportsPressAndReleaseUntilStopped) {
    std::unique_ptr<Platform> platform = MakeWin32Platform();
    RecordingWindow window(*platform);
    // An id of 0 means no window was made, and the test is skipped.
    if (window.Id() == 0) {
        GTEST_SKIP() << "the window system made no window: run under a display (Xvfb)";
    }
    // Capture must start before the keys are sent, or the presses go unseen.
    ASSERT_TRUE(platform->StartKeyCapture(window.Id()));
    ASSERT_TRUE(Press(kKeyA, false));
    ASSERT_TRUE(Press(kKeyA, true));
    ASSERT_TRUE(window.RunUntil([&] {
        return CapturedKeys(window).size() >= 2;
    }));
    const auto keys = CapturedKeys(window);
    EXPECT_EQ(keys[0].wParam, kKeyA);
    // The press must not carry the release bit.
    EXPECT_EQ(uint32_t(keys[0].lParam) & kKeyReleaseBit, 0u);
    EXPECT_EQ(keys[1].wParam, kKeyA);
    EXPECT_EQ(uint32_t(keys[1].lParam) & kKeyReleaseBit, kKeyReleaseBit);

    platform->StopKeyCapture();
    window.messages.clear();
    ASSERT_TRUE(Press(kKeyA, false));
    ASSERT_TRUE(Press(kKeyA, true));
    // The predicate never holds, so this runs the window for the whole limit of 200, giving late
    // messages time to arrive.
    window.RunUntil(
        [] {
            return false;
        },
        200);
    EXPECT_TRUE(CapturedKeys(window).empty());
}

} // namespace
