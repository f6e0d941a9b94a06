#pragma once

#include "platform/win32/Win32Image.h"

#include <windows.h>

// A memory DC with the picture's bitmap selected into it, for as long as it lives: GDI paints
// into the picture through it, or copies from it.
class Win32MemoryDc {
  public:
    Win32MemoryDc(HDC compatible, const Win32Image& image)
        : dc_(CreateCompatibleDC(compatible)), previous_(SelectObject(dc_, image.Bitmap())) {}
    ~Win32MemoryDc() {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    Win32MemoryDc(const Win32MemoryDc&) = delete;
    Win32MemoryDc& operator=(const Win32MemoryDc&) = delete;

    HDC Get() const { return dc_; }

  private:
    HDC dc_;
    HGDIOBJ previous_;
};
