#pragma once

#include "platform/Platform.h"
#include "platform/win32/Win32Surface.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <set>

class Win32Image;
class Win32MemoryDc;

// One top-level window: frameless, painted from an off-screen frame its handler draws, passing
// the window system's input on to the handler as client-pixel callbacks. Popup lists are
// layered windows shown with UpdateLayeredWindow and never get WM_PAINT.
class Win32Window {
  public:
    // The window class of the main window, by which a second instance finds the first.
    static constexpr const wchar_t* kMainClass = L"Corvex_QLN";

    // Registers the window classes once per process.
    static void RegisterClasses();
    // Nothing when the window system refused the window.
    static Win32Window* Create(WindowHandler& handler, WindowKind kind, WindowId id, HWND owner,
                               const Rect& rect, Win32Surface::IconSource icons);
    // The program's window behind a handle, or null.
    static Win32Window* FromHwnd(HWND hwnd);
    // Destroys the window; the object goes when none of its callbacks runs any more, so a
    // handler that destroys its own window returns into a live object.
    static void Retire(Win32Window* window);

    HWND Hwnd() const { return hwnd_; }
    WindowId Id() const { return id_; }
    WindowKind Kind() const { return kind_; }
    WindowHandler* Handler() const { return handler_; }
    bool IsLayered() const { return kind_ == WindowKind::PopupList; }

    void Invalidate(const Rect* rect);
    void UpdateNow();
    // A layered window has no picture until it is rendered: done before it shows.
    void PrepareShow();
    void SetOpacity(uint8_t alpha);
    // The colour at a client point as last painted; nothing outside the frame.
    std::optional<Colour> FramePixel(Point client) const;

    void SetTimer(int id, int ms);
    void KillTimer(int id);
    bool IsTimerArmed(int id) const { return armed_.count(id) != 0; }
    bool TrackMouse(int hoverMs);

    // The key's pre-translation: OnKeyDown for WM_KEYDOWN, OnChar for WM_CHAR. True when the
    // handler swallowed it.
    bool Translate(const MSG& message);

  private:
    class Busy;

    Win32Window(WindowHandler& handler, WindowKind kind, WindowId id,
                Win32Surface::IconSource icons);
    ~Win32Window();

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool HandleMouse(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT EditColours(UINT message, HWND edit, HDC dc);
    // The handler paints the whole client into the frame selected into the DC.
    void PaintFrame(const Win32MemoryDc& memory, Size size);
    void Paint();
    void Render();
    // The frame of the client size, made again when the size changed; cleared to black.
    Win32Image* Frame(Size size);

    WindowHandler* handler_;
    WindowKind kind_;
    WindowId id_;
    Win32Surface::IconSource icons_;
    HWND hwnd_ = nullptr;
    std::unique_ptr<Win32Image> frame_;
    std::set<int> armed_;
    uint8_t alpha_ = 255;
    bool renderPosted_ = false;
    int busy_ = 0;
    bool retired_ = false;
};
