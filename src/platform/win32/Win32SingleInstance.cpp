/*
 * Decides whether this process is the first holder of a named mutex: the first keeps the handle
 * until destruction, and any later one sends the first's window the hand-over message and returns
 * false.
 */
#include "platform/win32/Win32SingleInstance.h"

#include "platform/win32/Win32Strings.h"

Win32SingleInstance::~Win32SingleInstance() {
    if (mutex_) {
        CloseHandle(mutex_);
    }
}

bool Win32SingleInstance::Claim(const std::u16string& name, const wchar_t* windowClass,
                                UINT handOverMessage) {
    if (mutex_) {
        return true;
    }
    HANDLE mutex = CreateMutexW(nullptr, FALSE, Wide(name));
    // GetLastError is read right after CreateMutexW because an existing mutex still comes back as
    // a valid handle, flagged only by ERROR_ALREADY_EXISTS.
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    if (mutex && !existed) {
        mutex_ = mutex;
        return true;
    }
    if (mutex) {
        CloseHandle(mutex);
    }
    if (HWND first = FindWindowW(windowClass, nullptr)) {
        SendMessageW(first, handOverMessage, 0, 0);
    }
    return false;
}
