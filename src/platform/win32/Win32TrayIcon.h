#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>

// The notification-area icon of one window: mouse events come to the window as the callback
// message, wParam the icon id and lParam the mouse message (WM_LBUTTONUP, WM_RBUTTONUP).
class Win32TrayIcon {
  public:
    Win32TrayIcon() = default;
    ~Win32TrayIcon();
    Win32TrayIcon(const Win32TrayIcon&) = delete;
    Win32TrayIcon& operator=(const Win32TrayIcon&) = delete;

    // Replaces an icon added before; false when the shell refused it.
    bool Add(HWND window, int iconId, HICON icon, const std::u16string& tip, UINT callbackMessage);
    void Remove();
    bool IsShown() const { return added_; }

  private:
    NOTIFYICONDATAW data_{};
    bool added_ = false;
};
