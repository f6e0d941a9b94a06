#pragma once

#include "platform/Platform.h"

// Reports every key press and release to a window while it runs: Msg::CapturedKey with the
// virtual-key code in wParam and, in lParam, the event time in ms with kKeyReleaseBit set for a
// release. Built on the platform's key capture, which on Linux sees the keys typed while a
// window of the program has the focus. Stopping a hook that does not run does nothing, so a
// hook never ends another one's capture.
class CKeyboardHook {
  public:
    explicit CKeyboardHook(Platform& platform) : platform_(platform) {}
    ~CKeyboardHook() { StopHook(); }
    CKeyboardHook(const CKeyboardHook&) = delete;
    CKeyboardHook& operator=(const CKeyboardHook&) = delete;

    bool StartHook(WindowId window);
    void StopHook();
    bool IsRunning() const { return running_; }

  private:
    Platform& platform_;
    bool running_ = false;
};
