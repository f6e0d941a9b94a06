/*
 * Provides a window handler for tests. RecordingWindow makes its window through Platform when it
 * is built and destroys it when it goes away, and it keeps what reached it in public counters and
 * vectors for tests to inspect. RunUntil drives the window's modal loop with a poll timer: each
 * tick checks the caller's condition and the deadline, and ends the modal run once either is met.
 * Each Message also records the thread that handled it, so tests can check the work ran on the UI
 * thread.
 */
#pragma once

#include "platform/Platform.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace win32_test {

struct Message {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    std::thread::id thread;
    // The thread is left out of the comparison. Expected values can then be written with an empty
    // thread id, and the thread is checked on its own.
    friend bool operator==(const Message& a, const Message& b) {
        return a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam;
    }
};

// A window handler that records what reached it, and lets a test run the message loop until
// what it waits for has happened.
class RecordingWindow : public WindowHandler {
  public:
    // A timer id reserved for polling. OnTimer keeps its ticks out of `timers`, so a test's own
    // timer must use another id.
    static constexpr int kPollTimer = 999;
    static constexpr int kPollMs = 10;

    // platform_ is declared before id_, so it is set before MakeWindow uses it. The window is
    // given *this as its handler.
    explicit RecordingWindow(Platform& platform, WindowKind kind = WindowKind::Main,
                             Rect rect = {100, 100, 300, 250}, WindowId owner = 0)
        : platform_(platform), id_(platform.MakeWindow(*this, kind, owner, rect)) {}
    // Destroys the window while the handler's members still exist.
    ~RecordingWindow() override { platform_.DestroyWindow(id_); }

    WindowId Id() const { return id_; }

    // Runs the window's message loop until `done` holds or the time is up; whether it held.
    bool RunUntil(const std::function<bool()>& done, int limitMs = 3000) {
        done_ = done;
        deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        // The poll timer is armed before the modal run and killed after it, so a later RunUntil
        // starts without a stale timer.
        platform_.SetTimer(id_, kPollTimer, kPollMs);
        platform_.RunModal(id_);
        platform_.KillTimer(id_, kPollTimer);
        // Evaluates the condition again after the run, so a timeout returns false unless the
        // condition held by then.
        return done();
    }

    void OnPaint(Surface& surface, const Rect& client) override {
        paintedSize = surface.GetSize();
        ++paints;
        // Fills the whole client area with `fill`, so a test can read that colour back from the
        // screen.
        surface.Fill(client, fill);
    }
    void OnTimer(int id) override {
        if (id != kPollTimer) {
            timers.push_back(id);
            return;
        }
        // The deadline is only checked on poll ticks, so a run can last up to about kPollMs past
        // its limit.
        if ((done_ && done_()) || std::chrono::steady_clock::now() > deadline_) {
            platform_.EndModal(id_, 1);
        }
    }
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        messages.push_back({message, wParam, lParam, std::this_thread::get_id()});
        // Every message gets the same `answer`, which is how a send test reads a known value back.
        return answer;
    }
    bool OnKeyDown(int vk) override {
        keys.push_back(vk);
        return false;
    }

    Colour fill = 0x000000;
    intptr_t answer = 0;
    int paints = 0;
    Size paintedSize;
    std::vector<int> timers;
    std::vector<Message> messages;
    std::vector<int> keys;

  private:
    Platform& platform_;
    WindowId id_;
    std::function<bool()> done_;
    std::chrono::steady_clock::time_point deadline_;
};

} // namespace win32_test
