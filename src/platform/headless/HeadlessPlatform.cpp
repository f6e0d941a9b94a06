/*
 * Implements the platform for tests without a screen. Windows live in a WindowTable by id,
 * messages and tasks wait in a queue, timers run on a clock that moves only through AdvanceMs, and
 * painting is recorded instead of shown. Pump delivers each queued item, then paints every visible
 * window with an invalid area, and repeats until the queue stays empty. Each paint draws the whole
 * client area into a RecordingSurface, copies only the invalid part into the window's pixel buffer
 * and keeps the operations. Forget clears every reference to a destroyed window.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "platform/headless/RecordingSurface.h"

#include <algorithm>

namespace {

// Gives the bounding rectangle rather than an exact union: {0,0,10,10} and {20,20,30,30} give
// {0,0,30,30}. With no earlier rectangle, b is returned alone.
Rect Union(const std::optional<Rect>& a, const Rect& b) {
    if (!a) {
        return b;
    }
    return {std::min(a->left, b.left), std::min(a->top, b.top), std::max(a->right, b.right),
            std::max(a->bottom, b.bottom)};
}

} // namespace

// When no registry is given, registry_ binds to *ownRegistry_, which needs ownRegistry_
// initialised first. An edit change becomes a Command message sent synchronously to the edit's
// parent.
HeadlessPlatform::HeadlessPlatform(HeadlessSetup setup, SingleInstanceRegistry* registry)
    : setup_(std::move(setup)),
      ownRegistry_(registry ? nullptr : std::make_unique<SingleInstanceRegistry>()),
      registry_(registry ? *registry : *ownRegistry_), edits_(std::make_shared<EditBoard>()) {
    SetFolders(setup_.programFolder, setup_.userDataBase, setup_.currentFolder);
    edits_->notify = [this](WindowId parent, uintptr_t wParam) {
        Send(parent, Msg::Command, wParam, 0);
    };
}

// Handlers are the test's objects and may be gone already, so nothing is called here.
HeadlessPlatform::~HeadlessPlatform() {
    // Lets the registry drop whatever this backend holds in it.
    registry_.ReleaseAll(*this);
}

const HeadlessPlatform::WindowState* HeadlessPlatform::Find(WindowId window) const {
    const auto* entry = windows_.Find(window);
    return entry ? &entry->native : nullptr;
}

HeadlessPlatform::WindowState* HeadlessPlatform::Find(WindowId window) {
    auto* entry = windows_.Find(window);
    return entry ? &entry->native : nullptr;
}

WindowHandler* HeadlessPlatform::HandlerOf(WindowId window) const {
    const WindowState* w = Find(window);
    return w ? w->handler : nullptr;
}

// ---- Windows ----

WindowId HeadlessPlatform::MakeWindow(WindowHandler& handler, WindowKind kind, WindowId owner,
                                      const Rect& rect) {
    const WindowId id = windows_.NewId();
    // An owner that is not a live window is stored as 0.
    WindowState& w = windows_.Add(id, {}, IsWindow(owner) ? owner : 0).native;
    w.handler = &handler;
    w.kind = kind;
    w.rect = rect;
    // PopupList, Osd and Notice windows start topmost.
    w.topmost =
        kind == WindowKind::PopupList || kind == WindowKind::Osd || kind == WindowKind::Notice;
    return id;
}

void HeadlessPlatform::DestroyWindow(WindowId window) {
    // The handler is read before Forget erases the entry, and OnDestroyed runs afterwards, so the
    // handler already finds its window gone. DestroyTree forgets owned windows first.
    windows_.DestroyTree(window, [this](WindowId id) {
        WindowHandler* handler = HandlerOf(id);
        Forget(id);
        handler->OnDestroyed();
    });
}

void HeadlessPlatform::Forget(WindowId window) {
    // Clears each place that may hold the id, so no timer, queued message, capture, focus, tray or
    // hand-over acts on a window that has gone.
    windows_.Erase(window);
    timers_.DropWindow(window);
    queue_.DropWindow(window);
    tracking_.erase(window);
    if (capture_ == window) {
        capture_ = 0;
    }
    if (pointerWindow_ == window) {
        pointerWindow_ = 0;
    }
    if (edits_->focused && edits_->focused->Parent() == window) {
        edits_->focused = nullptr;
    }
    if (keyCaptureWindow_ == window) {
        keyCaptureWindow_ = 0;
    }
    if (tray_ && tray_->window == window) {
        tray_.reset();
    }
    if (handOverWindow_ == window) {
        handOverWindow_ = 0;
    }
}

bool HeadlessPlatform::IsWindow(WindowId window) const {
    return windows_.Contains(window);
}

WindowId HeadlessPlatform::Owner(WindowId window) const {
    return windows_.Owner(window);
}

void HeadlessPlatform::Show(WindowId window, ShowCommand command) {
    WindowState* w = Find(window);
    if (!w) {
        return;
    }
    // Every command is recorded for ShowHistory, even one that changes nothing. Only Foreground
    // clears minimized.
    w->shows.push_back(command);
    const bool visible = command != ShowCommand::Hide;
    if (command == ShowCommand::Foreground) {
        w->minimized = false;
    }
    // A window turning visible gets its whole client area invalid, so the next Pump paints it.
    if (visible && !w->visible) {
        w->invalid = ClientRect(window);
    }
    w->visible = visible;
}

bool HeadlessPlatform::IsVisible(WindowId window) const {
    const WindowState* w = Find(window);
    return w && w->visible;
}

void HeadlessPlatform::SetTopmost(WindowId window, bool topmost) {
    if (WindowState* w = Find(window)) {
        w->topmost = topmost;
    }
}

void HeadlessPlatform::SetWindowRect(WindowId window, const Rect& rect) {
    WindowState* w = Find(window);
    if (!w) {
        return;
    }
    // Only a change of size invalidates; a move keeps the pixels.
    const bool resized = rect.Width() != w->rect.Width() || rect.Height() != w->rect.Height();
    w->rect = rect;
    if (resized) {
        w->invalid = ClientRect(window);
    }
}

Rect HeadlessPlatform::WindowRect(WindowId window) const {
    const WindowState* w = Find(window);
    return w ? w->rect : Rect{};
}

Rect HeadlessPlatform::ClientRect(WindowId window) const {
    const WindowState* w = Find(window);
    // Client coordinates start at 0,0, and a negative width or height becomes 0.
    return w ? Rect{0, 0, std::max(w->rect.Width(), 0), std::max(w->rect.Height(), 0)} : Rect{};
}

Point HeadlessPlatform::ClientToScreen(WindowId window, Point point) const {
    // The client area covers the whole window rect, so conversion only shifts by its top-left
    // corner. A missing window gives a shift of 0.
    const Rect r = WindowRect(window);
    return {point.x + r.left, point.y + r.top};
}

Point HeadlessPlatform::ScreenToClient(WindowId window, Point point) const {
    const Rect r = WindowRect(window);
    return {point.x - r.left, point.y - r.top};
}

void HeadlessPlatform::SetTitle(WindowId window, const std::u16string& title) {
    if (WindowState* w = Find(window)) {
        w->title = title;
    }
}

void HeadlessPlatform::SetIcon(WindowId window, int iconId) {
    if (WindowState* w = Find(window)) {
        w->iconId = iconId;
    }
}

bool HeadlessPlatform::IsMinimized(WindowId window) const {
    const WindowState* w = Find(window);
    return w && w->minimized;
}

bool HeadlessPlatform::IsMaximized(WindowId window) const {
    const WindowState* w = Find(window);
    return w && w->maximized;
}

void HeadlessPlatform::SetMinimized(WindowId window, bool minimized) {
    if (WindowState* w = Find(window)) {
        w->minimized = minimized;
    }
}

void HeadlessPlatform::SetMaximized(WindowId window, bool maximized) {
    if (WindowState* w = Find(window)) {
        w->maximized = maximized;
    }
}

void HeadlessPlatform::SetOpacity(WindowId window, uint8_t alpha) {
    if (WindowState* w = Find(window)) {
        w->alpha = alpha;
    }
}

std::vector<WindowId> HeadlessPlatform::Windows() const {
    std::vector<WindowId> ids;
    for (const auto& entry : windows_.All()) {
        ids.push_back(entry.first);
    }
    return ids;
}

WindowKind HeadlessPlatform::Kind(WindowId window) const {
    const WindowState* w = Find(window);
    return w ? w->kind : WindowKind::Dialog;
}

std::u16string HeadlessPlatform::Title(WindowId window) const {
    const WindowState* w = Find(window);
    return w ? w->title : std::u16string();
}

int HeadlessPlatform::IconId(WindowId window) const {
    const WindowState* w = Find(window);
    return w ? w->iconId : 0;
}

uint8_t HeadlessPlatform::Opacity(WindowId window) const {
    const WindowState* w = Find(window);
    return w ? w->alpha : 0;
}

bool HeadlessPlatform::IsTopmost(WindowId window) const {
    const WindowState* w = Find(window);
    return w && w->topmost;
}

std::vector<ShowCommand> HeadlessPlatform::ShowHistory(WindowId window) const {
    const WindowState* w = Find(window);
    return w ? w->shows : std::vector<ShowCommand>{};
}

// ---- Painting ----

void HeadlessPlatform::Invalidate(WindowId window, std::optional<Rect> rect) {
    WindowState* w = Find(window);
    if (!w) {
        return;
    }
    // The area is clipped to the client rect. An empty result, such as a rect wholly outside it,
    // leaves the invalid area as it was.
    const Rect client = ClientRect(window);
    const Rect area = rect ? rect->Intersect(client) : client;
    if (!area.IsEmpty()) {
        w->invalid = Union(w->invalid, area);
    }
}

bool HeadlessPlatform::IsInvalid(WindowId window) const {
    const WindowState* w = Find(window);
    return w && w->invalid.has_value();
}

void HeadlessPlatform::UpdateNow(WindowId window) {
    const WindowState* w = Find(window);
    // A hidden window keeps its invalid area until it is shown and painted.
    if (w && w->visible && w->invalid) {
        Paint(window);
    }
}

void HeadlessPlatform::PaintPending() {
    // Ids are gathered first because painting may create or destroy windows and so change the map.
    // UpdateNow checks each window again.
    std::vector<WindowId> pending;
    for (const auto& [id, entry] : windows_.All()) {
        if (entry.native.visible && entry.native.invalid) {
            pending.push_back(id);
        }
    }
    for (WindowId id : pending) {
        UpdateNow(id);
    }
}

void HeadlessPlatform::Paint(WindowId window) {
    WindowState* w = Find(window);
    // Called only for a found window with an invalid area. The area is cleared before OnPaint, so
    // an Invalidate from the handler schedules another paint instead of being lost.
    const Rect invalid = *w->invalid;
    w->invalid.reset();
    const Rect client = ClientRect(window);
    RecordingSurface surface(Size{client.right, client.bottom});
    w->handler->OnPaint(surface, client);
    // Looked up again because the handler may have destroyed the window, which would leave w
    // pointing at an erased entry.
    w = Find(window);
    if (!w) {
        return; // destroyed while painting
    }
    // The pixel buffer is rebuilt when the client size changed. Only the invalid part of the
    // freshly drawn surface is copied into it.
    if (w->screen.GetSize() != surface.GetSize()) {
        w->screen = PixelBuffer(surface.GetSize());
    }
    w->screen.CopyFrom(surface.Pixels(), invalid);
    paints_[window].push_back({surface.GetSize(), invalid, surface.TakeOps()});
}

const std::vector<PaintRecord>& HeadlessPlatform::Paints(WindowId window) const {
    // A window that was never painted gets a shared empty list.
    static const std::vector<PaintRecord> none;
    const auto found = paints_.find(window);
    return found == paints_.end() ? none : found->second;
}

const std::vector<PaintOp>& HeadlessPlatform::LastPaintOps(WindowId window) const {
    static const std::vector<PaintOp> none;
    const std::vector<PaintRecord>& paints = Paints(window);
    return paints.empty() ? none : paints.back().ops;
}

void HeadlessPlatform::ClearPaints() {
    paints_.clear();
}

Colour HeadlessPlatform::Pixel(WindowId window, Point client) const {
    const WindowState* w = Find(window);
    return w ? w->screen.At(client) : 0;
}

bool HeadlessPlatform::SavePpm(WindowId window, const std::u16string& path) const {
    const WindowState* w = Find(window);
    return w && w->screen.SavePpm(path);
}

Colour HeadlessPlatform::ScreenPixel(Point screen) const {
    // Topmost windows are searched first, and within each pass higher ids come first, so the newer
    // of two overlapping windows is seen. The result is 0 where no visible window covers the
    // point.
    for (bool topmost : {true, false}) {
        for (auto it = windows_.All().rbegin(); it != windows_.All().rend(); ++it) {
            const WindowState& w = it->second.native;
            if (w.visible && w.topmost == topmost && w.rect.Contains(screen)) {
                return w.screen.At({screen.x - w.rect.left, screen.y - w.rect.top});
            }
        }
    }
    return 0;
}

// ---- Messages and timers ----

intptr_t HeadlessPlatform::Send(WindowId window, uint32_t message, uintptr_t wParam,
                                intptr_t lParam) {
    // Synchronous: the handler runs now and its result is returned; a window that has gone gives
    // 0.
    WindowHandler* handler = HandlerOf(window);
    return handler ? handler->OnMessage(message, wParam, lParam) : 0;
}

void HeadlessPlatform::Post(WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    queue_.Push({window, message, wParam, lParam, {}});
}

void HeadlessPlatform::PostTask(std::function<void()> task) {
    // An empty function is not queued. A task item carries window 0 and message 0.
    if (task) {
        queue_.Push({0, 0, 0, 0, std::move(task)});
    }
}

void HeadlessPlatform::Deliver(MessageQueue::Item& item) {
    if (item.task) {
        item.task();
    } else {
        Send(item.window, item.message, item.wParam, item.lParam);
    }
}

void HeadlessPlatform::Pump() {
    for (;;) {
        // Items posted while delivering are taken in the same loop.
        while (std::optional<MessageQueue::Item> item = queue_.Pop()) {
            Deliver(*item);
        }
        PaintPending();
        // Paints that post (or invalidate again) wait for the next round or the next Pump.
        if (queue_.Empty()) {
            return;
        }
    }
}

void HeadlessPlatform::SetTimer(WindowId window, int id, int ms) {
    // Timers count from the current virtual time.
    timers_.Set(window, id, ms, now_.load());
}

void HeadlessPlatform::KillTimer(WindowId window, int id) {
    timers_.Kill(window, id);
}

bool HeadlessPlatform::IsTimerArmed(WindowId window, int id) const {
    return timers_.IsArmed(window, id);
}

void HeadlessPlatform::AdvanceMs(uint32_t ms) {
    // Events run one at a time in time order up to target, with a Pump after each, so whatever a
    // timer posts is handled before the next event. From 100 with AdvanceMs(50), a timer at 120
    // and a hover at 130 fire in that order, then now becomes 150.
    const uint64_t target = now_.load() + ms;
    for (;;) {
        const std::optional<uint64_t> timerAt = timers_.NextAt();
        const std::optional<uint64_t> hoverAt = HoverDue();
        // On a tie the timer goes first.
        const bool timerFirst = timerAt && (!hoverAt || *timerAt <= *hoverAt);
        if (timerFirst && *timerAt <= target) {
            const std::optional<TimerTable::Due> due = timers_.TakeNext(target);
            // The clock never moves backwards.
            now_ = std::max(now_.load(), due->at);
            if (WindowHandler* handler = HandlerOf(due->window)) {
                handler->OnTimer(due->id);
            } else {
                // A timer whose window has no handler drops all that window's timers.
                timers_.DropWindow(due->window);
            }
        } else if (hoverAt && *hoverAt <= target) {
            now_ = std::max(now_.load(), *hoverAt);
            FireHover();
        } else {
            break;
        }
        Pump();
    }
    now_ = std::max(now_.load(), target);
    Pump();
}

// ---- Modal runs ----

int HeadlessPlatform::RunModal(WindowId window) {
    if (!IsWindow(window)) {
        return -1;
    }
    Show(window, ShowCommand::Show);
    modalStack_.push_back(window);
    if (modalHook_) {
        // Copied so the hook may replace or clear modalHook_ while it runs.
        const std::function<void(WindowId)> hook = modalHook_;
        hook(window);
    }
    // There is no nested loop that waits: one Pump handles what is queued, and the result is
    // whatever EndModal stored by then.
    Pump();
    std::erase(modalStack_, window);
    const auto ended = modalResults_.find(window);
    // The result is -1 when EndModal was not called for this window or quit_ is set. A stored
    // result is removed either way.
    const int result = ended != modalResults_.end() && !quit_ ? ended->second : -1;
    if (ended != modalResults_.end()) {
        modalResults_.erase(ended);
    }
    // The window is hidden, not destroyed.
    Show(window, ShowCommand::Hide);
    return result;
}

void HeadlessPlatform::EndModal(WindowId window, int result) {
    if (IsWindow(window)) {
        // A later call overwrites an earlier result.
        modalResults_[window] = result;
    }
}

bool HeadlessPlatform::OwnsIndirectly(WindowId owner, WindowId window) const {
    // Owners always have smaller ids, since MakeWindow keeps only a live owner and ids grow, so
    // the walk ends. A window never owns itself.
    for (WindowId w = Owner(window); w != 0; w = Owner(w)) {
        if (w == owner) {
            return true;
        }
    }
    return false;
}

bool HeadlessPlatform::IsDisabledByModal(WindowId window) const {
    // A window is disabled while a running modal is owned by it, directly or through others. The
    // modal itself stays enabled.
    return std::any_of(modalStack_.begin(), modalStack_.end(), [&](WindowId modal) {
        return OwnsIndirectly(window, modal);
    });
}

bool HeadlessPlatform::IsEnabled(WindowId window) const {
    return IsWindow(window) && !IsDisabledByModal(window);
}
