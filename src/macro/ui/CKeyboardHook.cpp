/*
 * Tracks whether the platform capture started, so StopHook ends only a capture this hook began.
 */
#include "macro/ui/CKeyboardHook.h"

bool CKeyboardHook::StartHook(WindowId window) {
    running_ = platform_.StartKeyCapture(window);
    return running_;
}

void CKeyboardHook::StopHook() {
    if (running_)
        platform_.StopKeyCapture();
    running_ = false;
}
