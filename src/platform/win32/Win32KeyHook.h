#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

// A low-level keyboard hook: every key press and release of the session, also while another
// program has the focus, with its virtual-key code (the sided codes of Shift, Ctrl and Alt) and
// the event time. The keys still go where they were going. The hook runs on the thread that
// started it, through that thread's message loop; one hook is on per process at a time.
class Win32KeyHook {
  public:
    using Report = std::function<void(int vk, bool release, uint32_t timeMs)>;

    explicit Win32KeyHook(Report report);
    ~Win32KeyHook();
    Win32KeyHook(const Win32KeyHook&) = delete;
    Win32KeyHook& operator=(const Win32KeyHook&) = delete;

    // False when the system refused the hook.
    bool Start();
    void Stop();
    bool IsOn() const { return hook_ != nullptr; }

  private:
    static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam);

    Report report_;
    HHOOK hook_ = nullptr;
};
