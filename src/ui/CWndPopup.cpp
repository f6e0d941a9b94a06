/*
 * Implements a popup window that owns its object once opened: Open hands the object over to its
 * platform window. The object is then deleted by OnDestroyed, or, if the window dies while a
 * handler is still running, by the last Entry guard to leave. Every handler opens an Entry, so
 * depth_ counts nested calls and gone_ marks a destroyed window. The item drawing and mouse hooks
 * do nothing here, and the mouse handlers call Render only when a hook asks for it. Deactivation
 * sends the owner a message chosen by the popup's kind.
 */
#include "ui/CWndPopup.h"

#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

#include <iterator>

namespace {

struct KindMessage {
    int kind;
    uint32_t message;
};

// Kinds missing from this table get message 0 from DismissalMessage.
constexpr KindMessage kDismissal[] = {
    {0, 0x405},  {1, 0x408},  {2, 0x412},  {3, 0x415},  {7, 0x466},  {8, 0x470},  {9, 0x47A},
    {10, 0x484}, {11, 0x487}, {12, 0x48A}, {13, 0x48D}, {14, 0x490}, {15, 0x492},
};

constexpr int kHoverMs = 50;

} // namespace

class CWndPopup::Entry {
  public:
    explicit Entry(CWndPopup& popup) : popup_(popup) { ++popup_.depth_; }
    ~Entry() {
        // The guard that brings depth_ back to 0 after the window is gone performs the delete that
        // OnDestroyed deferred.
        if (--popup_.depth_ == 0 && popup_.gone_) {
            delete &popup_;
        }
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

  private:
    CWndPopup& popup_;
};

CWndPopup::CWndPopup(UiContext& ui, int kind)
    : ui_(ui), kind_(kind), font_(CreateControlFont(ui)) {}

CWndPopup::~CWndPopup() {
    if (!gone_ && window_ != 0) {
        // Deleted while its window lives: the window must not delete it a second time.
        ++depth_;
        ui_.GetPlatform().DestroyWindow(window_);
    }
}

uint32_t CWndPopup::DismissalMessage(int kind) {
    for (const KindMessage& entry : kDismissal) {
        if (entry.kind == kind) {
            return entry.message;
        }
    }
    return 0;
}

WindowId CWndPopup::Open(std::unique_ptr<CWndPopup> popup, WindowId owner, const Rect& rect,
                         uint32_t message, uintptr_t wParam) {
    // A null popup or a failed window creation returns 0. On failure the unique_ptr still owns the
    // object and deletes it, and because window_ is 0 no window is destroyed.
    if (!popup) {
        return 0;
    }
    Platform& platform = popup->ui_.GetPlatform();
    popup->position_ = {rect.left, rect.top};
    popup->message_ = message;
    popup->wParam_ = wParam;
    popup->window_ = platform.MakeWindow(*popup, WindowKind::PopupList, owner, rect);
    if (popup->window_ == 0) {
        return 0;
    }
    // From here on, the window is responsible for the object's lifetime.
    CWndPopup* raw = popup.release();
    const WindowId window = raw->window_;
    {
        // The guard keeps the object alive through InitItems and Render, even if the window is
        // destroyed during them.
        Entry entry(*raw);
        raw->InitItems();
        raw->Render();
        const Rect now = platform.WindowRect(window);
        // This moves the window so its top-left corner is back at the requested point, keeping
        // whatever size it has after InitItems.
        platform.SetWindowRect(window,
                               now.Offset(raw->position_.x - now.left, raw->position_.y - now.top));
        platform.Show(window, ShowCommand::Foreground);
    }
    // The window may have been destroyed while opening; 0 is then returned and raw must not be
    // used.
    return platform.IsWindow(window) ? window : 0;
}

void CWndPopup::Render() {
    // After destruction window_ is stale, so rendering stops.
    if (gone_) {
        return;
    }
    Platform& platform = ui_.GetPlatform();
    platform.Invalidate(window_);
    platform.UpdateNow(window_);
}

void CWndPopup::Resize(Size size) {
    Platform& platform = ui_.GetPlatform();
    const Rect now = platform.WindowRect(window_);
    platform.SetWindowRect(window_,
                           {now.left, now.top, now.left + size.width, now.top + size.height});
}

intptr_t CWndPopup::SendToOwner(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    Platform& platform = ui_.GetPlatform();
    // Without a live owner, nothing is sent and 0 is returned.
    return HasOwner() ? platform.Send(platform.Owner(window_), message, wParam, lParam) : 0;
}

bool CWndPopup::HasOwner() const {
    const Platform& platform = ui_.GetPlatform();
    // Once gone_ is set, the stale window id is never queried.
    const WindowId owner = gone_ ? 0 : platform.Owner(window_);
    return owner != 0 && platform.IsWindow(owner);
}

Point CWndPopup::CursorInClient() const {
    const Platform& platform = ui_.GetPlatform();
    return platform.ScreenToClient(window_, platform.CursorPos());
}

void CWndPopup::OnPaint(Surface& surface, const Rect& client) {
    Entry entry(*this);
    FillSolid(surface, client, 0x000000);
    FillSolid(surface, {client.left + 1, client.top + 1, client.right - 1, client.bottom - 1},
              0x000000);
    DrawItems(surface, client);
}

void CWndPopup::OnMouseMove(uint32_t, Point point) {
    Entry entry(*this);
    if (!tracking_) {
        // Tracking is requested once and armed again after each leave, because OnMouseLeave clears
        // tracking_.
        tracking_ = ui_.GetPlatform().TrackMouse(window_, kHoverMs);
    }
    // While the button is held, moves do not change the hover.
    if (!buttonDown_ && OnItemMouseMove(point)) {
        Render();
    }
}

void CWndPopup::OnMouseLeave() {
    Entry entry(*this);
    tracking_ = false;
    // On leave, the hover is recomputed from where the cursor is now, which may lie outside every
    // row.
    if (!buttonDown_ && OnItemMouseMove(CursorInClient())) {
        Render();
    }
}

void CWndPopup::OnMouseHover(Point) {
    Entry entry(*this);
    // The hook's repaint request is ignored here.
    OnItemMouseMove(CursorInClient());
}

void CWndPopup::OnLButtonDown(uint32_t, Point point) {
    Entry entry(*this);
    buttonDown_ = true;
    if (!captured_) {
        // Capture keeps the matching button-up coming to this window even when the release happens
        // outside the popup.
        ui_.GetPlatform().CaptureMouse(window_);
        captured_ = true;
    }
    if (OnItemLButtonDown(point)) {
        Render();
    }
}

void CWndPopup::OnLButtonUp(uint32_t, Point point) {
    Entry entry(*this);
    if (captured_) {
        captured_ = false;
        ui_.GetPlatform().ReleaseMouse();
    }
    buttonDown_ = false;
    if (OnItemLButtonUp(point)) {
        Render();
    }
}

void CWndPopup::OnRButtonUp(uint32_t, Point point) {
    Entry entry(*this);
    OnItemRButtonUp(point);
}

void CWndPopup::OnActivate(bool active) {
    Entry entry(*this);
    if (!active) {
        // Losing activation asks the owner to dismiss the popup, with the kind in lParam and the
        // wParam given to Open.
        SendToOwner(DismissalMessage(kind_), wParam_, kind_);
    }
}

intptr_t CWndPopup::OnMessage(uint32_t message, uintptr_t, intptr_t) {
    Entry entry(*this);
    // The gone_ check prevents a second Closed message and a second DestroyWindow.
    if (message == Msg::Close && !gone_) {
        SendToOwner(PopupMsg::Closed, 0, 0);
        ui_.GetPlatform().DestroyWindow(window_);
    }
    return 0;
}

void CWndPopup::OnDestroyed() {
    gone_ = true;
    // Inside a handler, deletion is deferred to the Entry destructor.
    if (depth_ == 0) {
        delete this;
    }
}

void CWndPopup::DrawItems(Surface&, const Rect&) {}

void CWndPopup::DrawIcons(Surface&, const Rect&) {}

void CWndPopup::InitItems() {}

bool CWndPopup::OnItemMouseMove(Point) {
    return false;
}

bool CWndPopup::OnItemLButtonDown(Point) {
    return false;
}

bool CWndPopup::OnItemLButtonUp(Point) {
    return false;
}

bool CWndPopup::OnItemRButtonUp(Point) {
    return false;
}
