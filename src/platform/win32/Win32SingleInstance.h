#pragma once

#include <windows.h>

#include <string>

// A named kernel mutex per session: the first process creates it; a later one finds it there,
// looks for the first's main window by its class and sends it the hand-over message, which
// returns once the first has handled it. Before the first has its window the later one just
// ends.
class Win32SingleInstance {
  public:
    Win32SingleInstance() = default;
    // The mutex would go with the process anyway; closing it lets a test claim the name again.
    ~Win32SingleInstance();
    Win32SingleInstance(const Win32SingleInstance&) = delete;
    Win32SingleInstance& operator=(const Win32SingleInstance&) = delete;

    // True when this process is the first of that name.
    bool Claim(const std::u16string& name, const wchar_t* windowClass, UINT handOverMessage);

  private:
    HANDLE mutex_ = nullptr;
};
