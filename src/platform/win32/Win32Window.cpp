/*
 * Wraps a top-level window in an object that forwards its messages to a WindowHandler. Create
 * makes the window with the default procedure, then attaches the object and swaps in Proc. Proc
 * wraps each message in a Busy guard, so Retire, which clears the handler and destroys the window,
 * frees the object only once no callback is on the stack. Painting goes through a reusable
 * off-screen frame: ordinary windows copy the invalid part in WM_PAINT, and layered ones render
 * the whole frame through UpdateLayeredWindow on a posted message. Timers are recorded in armed_
 * so that stale WM_TIMER messages are ignored.
 */
#include "platform/win32/Win32Window.h"

#include "platform/Messages.h"
#include "platform/win32/Win32Convert.h"
#include "platform/win32/Win32Edit.h"
#include "platform/win32/Win32Image.h"
#include "platform/win32/Win32MemoryDc.h"

#include <algorithm>

namespace {

constexpr const wchar_t* kWindowClass = L"CorvexWindow";
// Asks a layered window to render what was invalidated; outside the program's own numbers.
constexpr UINT kRenderMessage = WM_APP + 1;

struct KindStyle {
    DWORD style;
    DWORD extended;
    bool owned;
};

// Only Dialog and PopupList windows take the owner passed to Create, and PopupList is the only
// kind created with WS_EX_LAYERED; SetOpacity can add that style to other kinds later.
KindStyle StyleOf(WindowKind kind) {
    switch (kind) {
    case WindowKind::Main:
        return {WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, WS_EX_APPWINDOW, false};
    case WindowKind::Dialog:
        return {WS_POPUP | WS_SYSMENU, 0, true};
    case WindowKind::PopupList:
        return {WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED, true};
    case WindowKind::Osd:
        return {WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, false};
    case WindowKind::Notice:
        return {WS_POPUP | WS_SYSMENU, WS_EX_TOPMOST, false};
    }
    return {WS_POPUP, 0, false};
}

void Register(const wchar_t* name) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive at all.
    windowClass.style = CS_DBLCLKS;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    windowClass.lpfnWndProc = DefWindowProcW;
    RegisterClassExW(&windowClass);
}

// Only edit fields notify their window; menus answer through PopupMenu's return.
bool IsEditChange(WPARAM wParam, LPARAM lParam) {
    // Control notifications carry the control's handle in lParam, while menu and accelerator
    // commands have zero there and are ignored.
    return lParam != 0 && HIWORD(wParam) == kEditChanged;
}

} // namespace

// One callback of the window, for as long as it runs.
class Win32Window::Busy {
  public:
    // busy_ counts nested callbacks; a handler can pump messages or call Retire from inside a
    // callback, so the object may be deleted only when the outermost guard unwinds.
    explicit Busy(Win32Window& window) : window_(window) { ++window_.busy_; }
    ~Busy() {
        // For example, Retire called inside WM_TIMER raises busy_ to 2. Retire's guard drops it to
        // 1, and the WM_TIMER guard then drops it to 0 and deletes the window.
        if (--window_.busy_ == 0 && window_.retired_) {
            delete &window_;
        }
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

  private:
    Win32Window& window_;
};

void Win32Window::RegisterClasses() {
    // The function-local static runs the registration once per process, thread-safely.
    static const bool registered = [] {
        Register(kMainClass);
        Register(kWindowClass);
        return true;
    }();
    (void)registered;
}

Win32Window::Win32Window(WindowHandler& handler, WindowKind kind, WindowId id,
                         Win32Surface::IconSource icons)
    : handler_(&handler), kind_(kind), id_(id), icons_(std::move(icons)) {}

Win32Window::~Win32Window() = default;

Win32Window* Win32Window::Create(WindowHandler& handler, WindowKind kind, WindowId id, HWND owner,
                                 const Rect& rect, Win32Surface::IconSource icons) {
    RegisterClasses();
    const KindStyle style = StyleOf(kind);
    // The object is made first and deleted again if the window cannot be created.
    auto* window = new Win32Window(handler, kind, id, std::move(icons));
    HWND hwnd =
        CreateWindowExW(style.extended, kind == WindowKind::Main ? kMainClass : kWindowClass, L"",
                        style.style, rect.left, rect.top, rect.Width(), rect.Height(),
                        style.owned ? owner : nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) {
        delete window;
        return nullptr;
    }
    // The class procedure is the default one, so creation needs no object; the window's own
    // procedure takes over once the object is attached, and marks the window as the program's.
    window->hwnd_ = hwnd;
    // USERDATA is set before the procedure is swapped because Proc reads it on the very next
    // message.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(window));
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, LONG_PTR(&Win32Window::Proc));
    return window;
}

Win32Window* Win32Window::FromHwnd(HWND hwnd) {
    if (!hwnd) {
        return nullptr;
    }
    // Comparing the procedure with Proc separates the program's windows from other windows, whose
    // USERDATA means something else.
    if (WNDPROC(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) != &Win32Window::Proc) {
        return nullptr;
    }
    return reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

void Win32Window::Retire(Win32Window* window) {
    // The guard keeps the object alive through DestroyWindow, whose WM_DESTROY and WM_NCDESTROY
    // come back through Proc; the delete happens when this guard or an outer one ends.
    const Busy busy(*window);
    window->retired_ = true;
    // With handler_ null, messages that arrive during or after destruction reach no handler.
    window->handler_ = nullptr;
    for (int id : window->armed_) {
        ::KillTimer(window->hwnd_, UINT_PTR(id));
    }
    window->armed_.clear();
    if (GetCapture() == window->hwnd_) {
        ReleaseCapture();
    }
    ::DestroyWindow(window->hwnd_);
}

LRESULT CALLBACK Win32Window::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // USERDATA is null until Create attaches the object, and null again after WM_NCDESTROY clears
    // it.
    auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!window) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    const Busy busy(*window);
    if (message == WM_NCDESTROY) {
        // WM_NCDESTROY is the last message a window gets; clearing USERDATA keeps any later call
        // away from the object, which Busy may delete when this returns.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return window->Handle(message, wParam, lParam);
}

// ---- Messages ----

LRESULT Win32Window::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // Mouse messages are consumed here only while a handler exists; without one they fall through
    // to the switch and DefWindowProcW.
    if (HandleMouse(message, wParam, lParam)) {
        return 0;
    }
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Returning nonzero skips erasing; Paint covers the whole client area from the frame, so
        // erasing would only flicker.
        return 1;
    case kRenderMessage:
        // The flag is cleared before Render so that an Invalidate during painting posts a new
        // render.
        renderPosted_ = false;
        Render();
        return 0;
    case WM_ACTIVATE:
        if (handler_) {
            handler_->OnActivate(LOWORD(wParam) != WA_INACTIVE);
        }
        return 0;
    case WM_MOUSEACTIVATE:
        if (kind_ == WindowKind::Osd) {
            // Clicking an Osd window leaves the focus where it was.
            return MA_NOACTIVATE;
        }
        break;
    case WM_TIMER:
        // armed_ filters out WM_TIMER messages that were already queued when KillTimer ran.
        if (handler_ && armed_.count(int(wParam))) {
            handler_->OnTimer(int(wParam));
        }
        return 0;
    case WM_CLOSE:
        // The handler decides whether the window goes.
        if (handler_) {
            handler_->OnMessage(Msg::Close, 0, 0);
        }
        return 0;
    case WM_COMMAND:
        if (handler_ && IsEditChange(wParam, lParam)) {
            handler_->OnMessage(Msg::Command, wParam, 0);
        }
        return 0;
    case WM_DEVICECHANGE:
        if (handler_ &&
            (wParam == DeviceEvent::Arrival || wParam == DeviceEvent::RemovalComplete)) {
            handler_->OnMessage(Msg::DeviceChange, wParam, 0);
        }
        // TRUE grants any WM_DEVICECHANGE query; only arrival and removal-complete events are
        // passed on, with the event code as wParam.
        return TRUE;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        return EditColours(message, reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
    default:
        break;
    }
    // The program's own numbered messages: tray callbacks, the hand-over of a second instance.
    if (message >= WM_USER && message < WM_APP && handler_) {
        return LRESULT(handler_->OnMessage(message, wParam, lParam));
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

bool Win32Window::HandleMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!handler_) {
        return false;
    }
    // Only the two button bits are kept; Shift, Ctrl and the other MK_ bits are dropped.
    const auto flags = uint32_t(wParam & (MK_LBUTTON | MK_RBUTTON));
    switch (message) {
    case WM_MOUSEMOVE:
        handler_->OnMouseMove(flags, PointOfLParam(lParam));
        return true;
    case WM_MOUSELEAVE:
        handler_->OnMouseLeave();
        return true;
    case WM_MOUSEHOVER:
        handler_->OnMouseHover(PointOfLParam(lParam));
        return true;
    case WM_LBUTTONDOWN:
        handler_->OnLButtonDown(flags, PointOfLParam(lParam));
        return true;
    case WM_LBUTTONUP:
        handler_->OnLButtonUp(flags, PointOfLParam(lParam));
        return true;
    case WM_LBUTTONDBLCLK:
        handler_->OnLButtonDblClk(flags, PointOfLParam(lParam));
        return true;
    case WM_RBUTTONUP:
        handler_->OnRButtonUp(flags, PointOfLParam(lParam));
        return true;
    case WM_MOUSEWHEEL: {
        // Unlike the other mouse messages, WM_MOUSEWHEEL carries screen coordinates, so the point
        // is converted to client coordinates.
        POINT at = ToPOINT(PointOfLParam(lParam));
        ScreenToClient(hwnd_, &at);
        handler_->OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), FromPOINT(at));
        return true;
    }
    default:
        return false;
    }
}

LRESULT Win32Window::EditColours(UINT message, HWND edit, HDC dc) {
    if (const Win32Edit* field = Win32Edit::FromHwnd(edit)) {
        return LRESULT(field->ColoursFor(dc));
    }
    // Controls that are not the program's edit fields get the default colours.
    return DefWindowProcW(hwnd_, message, WPARAM(dc), LPARAM(edit));
}

bool Win32Window::Translate(const MSG& message) {
    // Translate runs from the message loop outside Proc, so it takes its own Busy to keep the
    // object alive if a key handler retires the window.
    const Busy busy(*this);
    if (!handler_) {
        return false;
    }
    if (message.message == WM_KEYDOWN) {
        return handler_->OnKeyDown(int(message.wParam));
    }
    if (message.message == WM_CHAR) {
        return handler_->OnChar(char16_t(message.wParam));
    }
    return false;
}

// ---- Painting ----

Win32Image* Win32Window::Frame(Size size) {
    // The frame is reused and only cleared while the size stays the same; a resize makes a new
    // frame.
    if (!frame_ || frame_->GetSize() != size) {
        frame_ = Win32Image::Make(size);
    } else {
        frame_->Clear();
    }
    return frame_.get();
}

void Win32Window::PaintFrame(const Win32MemoryDc& memory, Size size) {
    Win32Surface surface(memory.Get(), size, icons_);
    handler_->OnPaint(surface, {0, 0, size.width, size.height});
}

// The handler paints the whole client into the frame; the window system copies what is invalid.
void Win32Window::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd_, &paint);
    RECT client{};
    GetClientRect(hwnd_, &client);
    const Size size{client.right, client.bottom};
    // Nothing is painted when there is no handler or the window is minimized, but BeginPaint and
    // EndPaint still run so the region is validated.
    if (Win32Image* frame = handler_ && !IsIconic(hwnd_) ? Frame(size) : nullptr) {
        const Win32MemoryDc memory(dc, *frame);
        PaintFrame(memory, size);
        const RECT& area = paint.rcPaint;
        // Only the invalid rectangle is copied: for example, an rcPaint of {10,20,110,70} copies a
        // 100x50 block from the same spot in the frame.
        BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top,
               memory.Get(), area.left, area.top, SRCCOPY);
    }
    EndPaint(hwnd_, &paint);
}

// Wine honours alpha in a layered window even when told the picture is opaque, and GDI leaves
// alpha 0 where it painted: the frame is made opaque before it goes to the screen.
void Win32Window::Render() {
    RECT bounds{};
    GetWindowRect(hwnd_, &bounds);
    // The size comes from the window rectangle because UpdateLayeredWindow replaces the image of
    // the whole window.
    const Size size{bounds.right - bounds.left, bounds.bottom - bounds.top};
    Win32Image* frame = handler_ ? Frame(size) : nullptr;
    if (!frame) {
        return;
    }
    // The screen DC is the DC the memory DC is made compatible with, and also the destination DC
    // that UpdateLayeredWindow takes.
    HDC screen = GetDC(nullptr);
    {
        const Win32MemoryDc memory(screen, *frame);
        PaintFrame(memory, size);
        frame->MakeOpaque();
        POINT position{bounds.left, bounds.top};
        SIZE extent{size.width, size.height};
        POINT origin{0, 0};
        // alpha_ scales the whole window. At 255, ULW_OPAQUE ignores per-pixel alpha; otherwise
        // AC_SRC_ALPHA uses the per-pixel alpha, which MakeOpaque has set to full.
        BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha_, AC_SRC_ALPHA};
        UpdateLayeredWindow(hwnd_, screen, &position, &extent, memory.Get(), &origin, 0, &blend,
                            alpha_ == 255 ? ULW_OPAQUE : ULW_ALPHA);
    }
    ReleaseDC(nullptr, screen);
}

void Win32Window::Invalidate(const Rect* rect) {
    if (IsLayered()) {
        if (!renderPosted_) {
            // renderPosted_ merges repeated invalidations into one render, and the rectangle is
            // ignored because the whole frame is drawn again.
            renderPosted_ = PostMessageW(hwnd_, kRenderMessage, 0, 0) != FALSE;
        }
        return;
    }
    if (rect) {
        const RECT area = ToRECT(*rect);
        InvalidateRect(hwnd_, &area, FALSE);
    } else {
        InvalidateRect(hwnd_, nullptr, FALSE);
    }
}

void Win32Window::UpdateNow() {
    if (!IsLayered()) {
        UpdateWindow(hwnd_);
    } else if (renderPosted_) {
        renderPosted_ = false;
        Render();
    }
}

void Win32Window::PrepareShow() {
    if (IsLayered()) {
        // A layered window shows nothing until UpdateLayeredWindow is called, so it is rendered
        // before it first appears.
        Render();
    }
}

std::optional<Colour> Win32Window::FramePixel(Point client) const {
    if (!frame_) {
        return std::nullopt;
    }
    const Size size = frame_->GetSize();
    if (!Rect{0, 0, size.width, size.height}.Contains(client)) {
        return std::nullopt;
    }
    // Pending GDI drawing is flushed so the pixel read from the frame's memory is up to date.
    GdiFlush();
    const uint32_t pixel =
        frame_->Pixels()[size_t(client.y) * size_t(size.width) + size_t(client.x)];
    return Rgb(uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel));
}

void Win32Window::SetOpacity(uint8_t alpha) {
    alpha_ = alpha;
    if (IsLayered()) {
        Invalidate(nullptr);
        return;
    }
    // A window that is not layered by kind becomes layered with a constant alpha; layered kinds
    // keep alpha_ for Render instead.
    const LONG_PTR extended = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
    if (!(extended & WS_EX_LAYERED)) {
        SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, extended | WS_EX_LAYERED);
    }
    SetLayeredWindowAttributes(hwnd_, 0, alpha, LWA_ALPHA);
}

// ---- Timers and tracking ----

void Win32Window::SetTimer(int id, int ms) {
    // A negative delay becomes 0, and the id is recorded only when the timer was actually set.
    if (::SetTimer(hwnd_, UINT_PTR(id), UINT(std::max(ms, 0)), nullptr) != 0) {
        armed_.insert(id);
    }
}

void Win32Window::KillTimer(int id) {
    if (armed_.erase(id) != 0) {
        ::KillTimer(hwnd_, UINT_PTR(id));
    }
}

bool Win32Window::TrackMouse(int hoverMs) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = hwnd_;
    // The hover time is at least 1 ms; TrackMouseEvent must be called again after each
    // WM_MOUSEHOVER or WM_MOUSELEAVE for tracking to continue.
    track.dwHoverTime = DWORD(std::max(hoverMs, 1));
    return TrackMouseEvent(&track) != FALSE;
}
