#include "platform/win32/Win32Convert.h"
#include "platform/win32/Win32PlatformBackend.h"
#include "platform/win32/Win32Strings.h"

// Windows, painting, input state, messages, timers and modal runs.

std::unique_ptr<Platform> MakeWin32Platform(Win32PlatformOptions options) {
    return std::make_unique<Win32Platform>(std::move(options));
}

Win32Window* Win32Platform::Window(WindowId window) const {
    return windows_.NativeOf(window);
}

HWND Win32Platform::Handle(WindowId window) const {
    const Win32Window* found = Window(window);
    return found ? found->Hwnd() : nullptr;
}

// ---- Windows ----

WindowId Win32Platform::MakeWindow(WindowHandler& handler, WindowKind kind, WindowId owner,
                                   const Rect& rect) {
    const WindowId id = windows_.NewId();
    Win32Window* ownerWindow = kind == WindowKind::Osd ? nullptr : Window(owner);
    Win32Window* window = Win32Window::Create(
        handler, kind, id, ownerWindow ? ownerWindow->Hwnd() : nullptr, rect, [this](int iconId) {
            return Icon(iconId, 0);
        });
    if (!window) {
        return 0;
    }
    windows_.Add(id, window, ownerWindow ? owner : 0);
    return id;
}

// Wine on an X server without a compositor does not always repaint what a window that went away
// had covered; the program's own windows beneath are asked to.
void Win32Platform::RepaintBeneath(WindowId gone) {
    HWND goneHwnd = Handle(gone);
    RECT covered{};
    if (!goneHwnd || !IsWindowVisible(goneHwnd) || !GetWindowRect(goneHwnd, &covered)) {
        return;
    }
    for (const auto& [id, entry] : windows_.All()) {
        HWND hwnd = entry.native->Hwnd();
        RECT bounds{};
        if (id == gone || !IsWindowVisible(hwnd) || !GetWindowRect(hwnd, &bounds)) {
            continue;
        }
        const Rect area = FromRECT(covered).Intersect(FromRECT(bounds));
        if (!area.IsEmpty()) {
            const Rect client = area.Offset(-bounds.left, -bounds.top);
            entry.native->Invalidate(&client);
        }
    }
}

void Win32Platform::DestroyWindow(WindowId window) {
    windows_.DestroyTree(window, [this](WindowId id) {
        Forget(id);
    });
}

void Win32Platform::Forget(WindowId window) {
    RepaintBeneath(window);
    Win32Window* native = Window(window);
    WindowHandler* handler = native->Handler();
    windows_.Erase(window);
    modals_.Forget(window);
    if (keyCaptureWindow_ == window) {
        StopKeyCapture();
    }
    RemoveTrayIcon(window);
    Win32Window::Retire(native);
    if (handler) {
        handler->OnDestroyed();
    }
}

bool Win32Platform::IsWindow(WindowId window) const {
    return windows_.Contains(window);
}

WindowId Win32Platform::Owner(WindowId window) const {
    return windows_.Owner(window);
}

void Win32Platform::Show(WindowId window, ShowCommand command) {
    Win32Window* native = Window(window);
    if (!native) {
        return;
    }
    HWND hwnd = native->Hwnd();
    const bool parked = windows_.ParkOnShow(window, command, native->Kind() == WindowKind::Main);
    if (command != ShowCommand::Hide) {
        native->PrepareShow();
    }
    switch (command) {
    case ShowCommand::Hide:
        RepaintBeneath(window);
        ShowWindow(hwnd, parked ? SW_MINIMIZE : SW_HIDE);
        break;
    case ShowCommand::Show:
        ShowWindow(hwnd, native->Kind() == WindowKind::Osd ? SW_SHOWNOACTIVATE : SW_SHOW);
        if (native->Kind() == WindowKind::PopupList) {
            SetForegroundWindow(hwnd);
        }
        break;
    case ShowCommand::ShowNoActivate:
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        break;
    case ShowCommand::Foreground:
        ShowWindow(hwnd, IsIconic(hwnd) ? SW_RESTORE : SW_SHOW);
        SetForegroundWindow(hwnd);
        break;
    }
}

bool Win32Platform::IsVisible(WindowId window) const {
    HWND hwnd = Handle(window);
    return hwnd && IsWindowVisible(hwnd) && !windows_.IsParked(window);
}

void Win32Platform::SetTopmost(WindowId window, bool topmost) {
    if (HWND hwnd = Handle(window)) {
        SetWindowPos(hwnd, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void Win32Platform::SetWindowRect(WindowId window, const Rect& rect) {
    Win32Window* native = Window(window);
    if (!native) {
        return;
    }
    SetWindowPos(native->Hwnd(), nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (native->IsLayered()) {
        native->Invalidate(nullptr);
    }
}

Rect Win32Platform::WindowRect(WindowId window) const {
    RECT rect{};
    HWND hwnd = Handle(window);
    return hwnd && GetWindowRect(hwnd, &rect) ? FromRECT(rect) : Rect{};
}

Rect Win32Platform::ClientRect(WindowId window) const {
    RECT rect{};
    HWND hwnd = Handle(window);
    return hwnd && GetClientRect(hwnd, &rect) ? FromRECT(rect) : Rect{};
}

Point Win32Platform::ClientToScreen(WindowId window, Point point) const {
    POINT at = ToPOINT(point);
    HWND hwnd = Handle(window);
    return hwnd && ::ClientToScreen(hwnd, &at) ? FromPOINT(at) : point;
}

Point Win32Platform::ScreenToClient(WindowId window, Point point) const {
    POINT at = ToPOINT(point);
    HWND hwnd = Handle(window);
    return hwnd && ::ScreenToClient(hwnd, &at) ? FromPOINT(at) : point;
}

void Win32Platform::SetTitle(WindowId window, const std::u16string& title) {
    if (HWND hwnd = Handle(window)) {
        SetWindowTextW(hwnd, Wide(title));
    }
}

void Win32Platform::SetIcon(WindowId window, int iconId) {
    HWND hwnd = Handle(window);
    if (!hwnd) {
        return;
    }
    if (HICON big = Icon(iconId, GetSystemMetrics(SM_CXICON))) {
        SendMessageW(hwnd, WM_SETICON, ICON_BIG, LPARAM(big));
    }
    if (HICON small = Icon(iconId, GetSystemMetrics(SM_CXSMICON))) {
        SendMessageW(hwnd, WM_SETICON, ICON_SMALL, LPARAM(small));
    }
}

bool Win32Platform::IsMinimized(WindowId window) const {
    HWND hwnd = Handle(window);
    return hwnd && IsIconic(hwnd);
}

bool Win32Platform::IsMaximized(WindowId window) const {
    HWND hwnd = Handle(window);
    return hwnd && IsZoomed(hwnd);
}

void Win32Platform::SetOpacity(WindowId window, uint8_t alpha) {
    if (Win32Window* native = Window(window)) {
        native->SetOpacity(alpha);
    }
}

void Win32Platform::Invalidate(WindowId window, std::optional<Rect> rect) {
    if (Win32Window* native = Window(window)) {
        native->Invalidate(rect ? &*rect : nullptr);
    }
}

void Win32Platform::UpdateNow(WindowId window) {
    if (Win32Window* native = Window(window)) {
        native->UpdateNow();
    }
}

// ---- Input ----

// As a press on a caption: the window system moves the window until the button is released.
void Win32Platform::BeginWindowDrag(WindowId window) {
    HWND hwnd = Handle(window);
    if (!hwnd) {
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    ReleaseCapture();
    PostMessageW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(cursor.x, cursor.y));
}

void Win32Platform::CaptureMouse(WindowId window) {
    if (HWND hwnd = Handle(window)) {
        SetCapture(hwnd);
    }
}

void Win32Platform::ReleaseMouse() {
    ReleaseCapture();
}

WindowId Win32Platform::MouseCapture() const {
    const Win32Window* native = Win32Window::FromHwnd(GetCapture());
    return native && IsWindow(native->Id()) ? native->Id() : 0;
}

bool Win32Platform::TrackMouse(WindowId window, int hoverMs) {
    Win32Window* native = Window(window);
    return native && native->TrackMouse(hoverMs);
}

Point Win32Platform::CursorPos() const {
    POINT cursor{};
    GetCursorPos(&cursor);
    return FromPOINT(cursor);
}

bool Win32Platform::IsLeftButtonDown() const {
    const int button = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return (GetAsyncKeyState(button) & 0x8000) != 0;
}

// ---- Messages and timers ----

intptr_t Win32Platform::Send(WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!tasks_->OnOwnThread()) {
        intptr_t result = 0;
        tasks_->Run([&] {
            result = Send(window, message, wParam, lParam);
        });
        return result;
    }
    const Win32Window* native = Window(window);
    WindowHandler* handler = native ? native->Handler() : nullptr;
    return handler ? handler->OnMessage(message, wParam, lParam) : 0;
}

void Win32Platform::Post(WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    tasks_->Post([this, window, message, wParam, lParam] {
        Send(window, message, wParam, lParam);
    });
}

void Win32Platform::PostTask(std::function<void()> task) {
    tasks_->Post(std::move(task));
}

// Window timers belong to the window's thread: a call from another thread is handed over.
void Win32Platform::SetTimer(WindowId window, int id, int ms) {
    if (!tasks_->OnOwnThread()) {
        tasks_->Post([this, window, id, ms] {
            SetTimer(window, id, ms);
        });
        return;
    }
    if (Win32Window* native = Window(window)) {
        native->SetTimer(id, ms);
    }
}

void Win32Platform::KillTimer(WindowId window, int id) {
    if (!tasks_->OnOwnThread()) {
        tasks_->Post([this, window, id] {
            KillTimer(window, id);
        });
        return;
    }
    if (Win32Window* native = Window(window)) {
        native->KillTimer(id);
    }
}

bool Win32Platform::IsTimerArmed(WindowId window, int id) const {
    const Win32Window* native = Window(window);
    return native && native->IsTimerArmed(id);
}

// ---- Modal runs ----

bool Win32Platform::PreTranslate(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_CHAR) {
        return false;
    }
    Win32Window* native = Win32Window::FromHwnd(GetAncestor(message.hwnd, GA_ROOT));
    return native && IsWindow(native->Id()) && native->Translate(message);
}

int Win32Platform::RunModal(WindowId window) {
    if (!IsWindow(window) || modals_.Quitting()) {
        return -1;
    }
    ModalRuns::Run run;
    run.window = window;
    run.stop = [this] {
        tasks_->Wake();
    };
    HWND owner = Handle(Owner(window));
    const bool ownerWasEnabled = owner && !EnableWindow(owner, FALSE);
    Show(window, ShowCommand::Foreground);
    modals_.Begin(run);
    MSG message{};
    while (!run.ended && !modals_.Quitting()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // WM_QUIT: the outer runs must see it too.
            modals_.Quit();
            PostQuitMessage(int(message.wParam));
            break;
        }
        if (got < 0) {
            break;
        }
        if (PreTranslate(message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    modals_.Finish(run);
    // The owner takes input again before the dialog hides, so activation returns to it.
    if (ownerWasEnabled) {
        EnableWindow(owner, TRUE);
    }
    if (HWND still = Handle(window)) {
        ShowWindow(still, SW_HIDE);
    }
    if (owner && ::IsWindow(owner) && IsWindowVisible(owner)) {
        SetActiveWindow(owner);
    }
    return modals_.ResultOf(run);
}

// Before its run has started (while the dialog sets itself up) the end is kept for the run.
void Win32Platform::EndModal(WindowId window, int result) {
    if (IsWindow(window)) {
        modals_.End(window, result);
    }
}

void Win32Platform::Quit() {
    modals_.Quit();
}
