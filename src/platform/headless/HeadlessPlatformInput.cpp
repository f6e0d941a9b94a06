/*
 * Routes injected mouse and keyboard input to window handlers and keeps the pointer state (cursor,
 * pointer window, capture, hover tracking, last-move time) that hover timing reads. Each mouse
 * injection first moves the pointer with PointerAt, which may send a leave to the window it left.
 * RouteMouse then picks the target: the capture window if one is set, with the point converted
 * through screen coordinates. Events for a window disabled by a modal run are dropped. Each
 * injection ends with Pump so posted work and repaints happen before the test looks. HoverDue and
 * FireHover let the clock advance fire a hover once the pointer has rested on a tracked window.
 */
#include "platform/headless/HeadlessPlatform.h"

// Input injection and the pointer's state: capture, tracking, hover.

std::optional<HeadlessPlatform::MouseTarget> HeadlessPlatform::RouteMouse(WindowId window,
                                                                          Point client) {
    WindowId target = window;
    Point point = client;
    // A capture that names a window already destroyed is ignored, so the event falls back to the
    // window it was aimed at.
    if (capture_ != 0 && capture_ != window && IsWindow(capture_)) {
        target = capture_;
        // The client point goes to screen coordinates of the aimed window and back into the
        // capturing window's client coordinates, so the handler always sees its own coordinates.
        point = ScreenToClient(capture_, ClientToScreen(window, client));
    }
    WindowHandler* handler = HandlerOf(target);
    if (!handler || IsDisabledByModal(target)) {
        return std::nullopt;
    }
    // leftDown_ is set or cleared before routing, so LeftDown reports LeftButton and LeftUp
    // reports no button.
    return MouseTarget{handler, target, point, leftDown_ ? MouseFlag::LeftButton : 0u};
}

void HeadlessPlatform::PointerAt(WindowId window, Point client, bool moved) {
    if (!IsWindow(window)) {
        return;
    }
    cursor_ = ClientToScreen(window, client);
    const WindowId left = pointerWindow_;
    pointerWindow_ = window;
    // A leave is sent only if the window being left asked for tracking; MouseLeave pumps, so its
    // posted work runs before the new event.
    if (left != window && tracking_.contains(left)) {
        MouseLeave(left);
    }
    // Only a move restarts the hover wait; clicks and wheel turns at the same spot leave it
    // running.
    if (moved) {
        lastMoveMs_ = now_.load();
    }
}

void HeadlessPlatform::MouseMove(WindowId window, Point client) {
    PointerAt(window, client, true);
    if (auto t = RouteMouse(window, client)) {
        t->handler->OnMouseMove(t->flags, t->client);
    }
    Pump();
}

void HeadlessPlatform::LeftDown(WindowId window, Point client) {
    PointerAt(window, client, false);
    leftDown_ = true;
    if (auto t = RouteMouse(window, client)) {
        t->handler->OnLButtonDown(t->flags, t->client);
    }
    Pump();
}

void HeadlessPlatform::LeftUp(WindowId window, Point client) {
    PointerAt(window, client, false);
    leftDown_ = false;
    if (auto t = RouteMouse(window, client)) {
        t->handler->OnLButtonUp(t->flags, t->client);
    }
    Pump();
}

void HeadlessPlatform::Click(WindowId window, Point client) {
    LeftDown(window, client);
    LeftUp(window, client);
}

void HeadlessPlatform::DoubleClick(WindowId window, Point client) {
    Click(window, client);
    // The second press is delivered as a double click, not as a button down, matching the down,
    // up, double click, up order.
    PointerAt(window, client, false);
    leftDown_ = true;
    if (auto t = RouteMouse(window, client)) {
        t->handler->OnLButtonDblClk(t->flags, t->client);
    }
    Pump();
    LeftUp(window, client);
}

void HeadlessPlatform::RightUp(WindowId window, Point client) {
    PointerAt(window, client, false);
    if (auto t = RouteMouse(window, client)) {
        t->handler->OnRButtonUp(t->flags, t->client);
    }
    Pump();
}

void HeadlessPlatform::Wheel(WindowId window, int delta, Point client) {
    PointerAt(window, client, false);
    if (auto t = RouteMouse(window, client)) {
        t->handler->OnMouseWheel(delta, t->client);
    }
    Pump();
}

HeadlessEdit* HeadlessPlatform::FocusedEditOf(WindowId window) const {
    HeadlessEdit* edit = edits_->focused;
    // The focused edit counts only when it belongs to this window and is enabled; otherwise the
    // key or character goes nowhere.
    return edit && edit->Parent() == window && edit->IsEnabled() ? edit : nullptr;
}

void HeadlessPlatform::KeyDown(WindowId window, int vk) {
    WindowHandler* handler = HandlerOf(window);
    if (!handler || IsDisabledByModal(window)) {
        return;
    }
    // A handler returning true swallows the key, so the edit field never sees it.
    if (!handler->OnKeyDown(vk)) {
        if (HeadlessEdit* edit = FocusedEditOf(window)) {
            edit->PressKey(vk);
        }
    }
    Pump();
}

void HeadlessPlatform::Char(WindowId window, char16_t ch) {
    WindowHandler* handler = HandlerOf(window);
    if (!handler || IsDisabledByModal(window)) {
        return;
    }
    if (!handler->OnChar(ch)) {
        if (HeadlessEdit* edit = FocusedEditOf(window)) {
            edit->TypeChar(ch);
        }
    }
    Pump();
}

// Each character goes through Char on its own, so the queue is pumped after every one.
void HeadlessPlatform::Type(WindowId window, const std::u16string& text) {
    for (char16_t ch : text) {
        Char(window, ch);
    }
}

void HeadlessPlatform::Activate(WindowId window) {
    if (WindowHandler* handler = HandlerOf(window)) {
        handler->OnActivate(true);
    }
    Pump();
}

void HeadlessPlatform::Deactivate(WindowId window) {
    if (WindowHandler* handler = HandlerOf(window)) {
        handler->OnActivate(false);
    }
    Pump();
}

void HeadlessPlatform::MouseLeave(WindowId window) {
    // Tracking ends and the pointer window is cleared, so HoverDue finds nothing until TrackMouse
    // arms it again.
    tracking_.erase(window);
    if (pointerWindow_ == window) {
        pointerWindow_ = 0;
    }
    if (WindowHandler* handler = HandlerOf(window)) {
        handler->OnMouseLeave();
    }
    Pump();
}

void HeadlessPlatform::Hover(WindowId window) {
    // A hover, whether injected or fired by the clock, disarms further hovers for that window
    // until TrackMouse re-arms it.
    if (auto found = tracking_.find(window); found != tracking_.end()) {
        found->second.hoverArmed = false;
    }
    if (WindowHandler* handler = HandlerOf(window)) {
        handler->OnMouseHover(ScreenToClient(window, cursor_));
    }
    Pump();
}

std::optional<uint64_t> HeadlessPlatform::HoverDue() const {
    const auto found = tracking_.find(pointerWindow_);
    if (found == tracking_.end() || !found->second.hoverArmed) {
        return std::nullopt;
    }
    // The wait is at least 1 ms: hoverMs 400 with the last move at 1000 gives 1400, and hoverMs 0
    // with the last move at 500 gives 501.
    return lastMoveMs_ + uint64_t(std::max(found->second.hoverMs, 1));
}

void HeadlessPlatform::FireHover() {
    const WindowId window = pointerWindow_;
    tracking_[window].hoverArmed = false;
    if (WindowHandler* handler = HandlerOf(window)) {
        handler->OnMouseHover(ScreenToClient(window, cursor_));
    }
}

bool HeadlessPlatform::TrackMouse(WindowId window, int hoverMs) {
    ++trackMouseCalls_;
    if (trackMouseFails_ || !IsWindow(window)) {
        return false;
    }
    // Re-tracking re-arms the hover and restarts the wait from the current clock, never moving the
    // last-move time backwards.
    tracking_[window] = {hoverMs, true};
    lastMoveMs_ = std::max(lastMoveMs_, now_.load());
    return true;
}

void HeadlessPlatform::BeginWindowDrag(WindowId window) {
    dragRequests_.push_back(window);
}

void HeadlessPlatform::CaptureMouse(WindowId window) {
    if (IsWindow(window)) {
        capture_ = window;
    }
}

void HeadlessPlatform::ReleaseMouse() {
    capture_ = 0;
}

bool HeadlessPlatform::StartKeyCapture(WindowId window) {
    if (!IsWindow(window)) {
        return false;
    }
    keyCaptureWindow_ = window;
    return true;
}

void HeadlessPlatform::InjectCapturedKey(int vk, bool release, std::optional<uint32_t> timeMs) {
    if (keyCaptureWindow_ == 0) {
        return;
    }
    // The time's release bit is cleared before the release flag is ORed in, and the key is cut to
    // its low byte, so vk 0x1A5 is sent as 0xA5.
    const uint32_t time = timeMs.value_or(NowMs()) & ~kKeyReleaseBit;
    const intptr_t lParam = intptr_t(time | (release ? kKeyReleaseBit : 0));
    Post(keyCaptureWindow_, Msg::CapturedKey, uintptr_t(vk & 0xFF), lParam);
    Pump();
}

void HeadlessPlatform::ClickTray(intptr_t trayEvent) {
    if (tray_) {
        Post(tray_->window, tray_->message, uintptr_t(tray_->iconId), trayEvent);
    }
    Pump();
}

void HeadlessPlatform::RequestClose(WindowId window) {
    // Send reaches the handler at once rather than through the queue; the Pump after it runs
    // whatever the close posted.
    Send(window, Msg::Close, 0, 0);
    Pump();
}
