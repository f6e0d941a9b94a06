/*
 * Keeps the NOTIFYICONDATAW record of one shell icon so the same record can delete it later;
 * added_ records whether the shell accepted the icon, so Remove and the destructor act only once.
 */
#include "platform/win32/Win32TrayIcon.h"

#include <algorithm>

Win32TrayIcon::~Win32TrayIcon() {
    Remove();
}

bool Win32TrayIcon::Add(HWND window, int iconId, HICON icon, const std::u16string& tip,
                        UINT callbackMessage) {
    // Removing first makes a second Add replace the icon rather than add another.
    Remove();
    data_ = {};
    data_.cbSize = sizeof data_;
    data_.hWnd = window;
    data_.uID = UINT(iconId);
    data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data_.uCallbackMessage = callbackMessage;
    data_.hIcon = icon;
    // The tip is cut to what the record holds, keeping its terminator.
    const size_t length = std::min(tip.size(), std::size(data_.szTip) - 1);
    std::copy_n(tip.begin(), length, data_.szTip);
    added_ = Shell_NotifyIconW(NIM_ADD, &data_) != FALSE;
    return added_;
}

void Win32TrayIcon::Remove() {
    if (added_) {
        Shell_NotifyIconW(NIM_DELETE, &data_);
        added_ = false;
    }
}
