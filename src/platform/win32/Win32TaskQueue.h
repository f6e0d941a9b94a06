#pragma once

#include <windows.h>

#include <functional>
#include <memory>

// Runs tasks on the thread that made the queue (the UI thread) through a hidden message-only
// window: posted tasks keep their order with the window messages posted to that thread, and
// posting is allowed from any thread. Tasks still queued when the queue goes are dropped.
class Win32TaskQueue {
  public:
    Win32TaskQueue();
    ~Win32TaskQueue();
    Win32TaskQueue(const Win32TaskQueue&) = delete;
    Win32TaskQueue& operator=(const Win32TaskQueue&) = delete;

    void Post(std::function<void()> task);
    // Runs the task on the UI thread and waits for it; at once when called there.
    void Run(const std::function<void()>& task);
    // A message that makes a waiting message loop look at its state again.
    void Wake();
    bool OnOwnThread() const { return GetCurrentThreadId() == thread_; }

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    DWORD thread_;
    HWND hwnd_ = nullptr;
};
