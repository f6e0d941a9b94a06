#pragma once

#include "platform/Platform.h"

#include <cstdint>
#include <memory>
#include <string>

// Where the Win32 backend looks for the program's pictures and keeps the user's data, and what
// a later instance sends the first.
struct Win32PlatformOptions {
    // Empty: the folder of the .exe.
    std::u16string programFolder;
    // Empty: the shell's per-user application data folder.
    std::u16string userDataBase;
    // The message a later instance sends the first one's main window (window class
    // "Corvex_QLN"); the first forwards it to the window's handler like any numbered message.
    uint32_t handOverMessage = 0;
};

// The Windows desktop backend (Win32, GDI and GDI+). Starts GDI+ and keeps it until the
// platform goes; the program's message loop is RunModal of its main window, Quit ends it. Make
// one on the thread that runs the windows.
std::unique_ptr<Platform> MakeWin32Platform(Win32PlatformOptions options = {});
