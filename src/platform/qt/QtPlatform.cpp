/*
 * Implements the window, input, message, timer and modal-run calls of the Qt platform over a
 * WindowTable that maps each WindowId to its QtWindow widget. Most calls look the widget up by id
 * and do nothing, or return an empty value, once that id has gone. Calls that can come off the UI
 * thread are moved onto it through the task queue: Send waits for the handler, while Post and the
 * timer calls queue and return. Destruction runs Forget for each window of a tree, clearing every
 * member that names the window before its handler hears OnDestroyed.
 */
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtPlatformBackend.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>

// Windows, painting, input state, messages, timers and modal runs.

std::unique_ptr<Platform> MakeQtPlatform(int& argc, char** argv, QtPlatformOptions options) {
    // When a QApplication already exists, app stays null and the platform owns none.
    std::unique_ptr<QApplication> app;
    if (!QCoreApplication::instance()) {
        app = MakeQtApplication(argc, argv);
    }
    return std::make_unique<QtPlatform>(std::move(options), std::move(app));
}

QtWindow* QtPlatform::Widget(WindowId window) const {
    return windows_.NativeOf(window);
}

bool QtPlatform::OnUiThread() const {
    // The UI thread is taken to be the thread the task queue's object belongs to.
    return QThread::currentThread() == tasks_->thread();
}

void QtPlatform::CloseAllWindows() {
    // Closes are posted rather than sent, so they run from the event loop after this returns;
    // walking the table backwards queues the newest window's close first.
    for (auto it = windows_.All().rbegin(); it != windows_.All().rend(); ++it) {
        Post(it->first, Msg::Close, 0, 0);
    }
}

// ---- Windows ----

WindowId QtPlatform::MakeWindow(WindowHandler& handler, WindowKind kind, WindowId owner,
                                const Rect& rect) {
    const WindowId id = windows_.NewId();
    QtWindow* ownerWidget = kind == WindowKind::Osd ? nullptr : Widget(owner);
    auto* widget = new QtWindow(handler, kind, ownerWidget, [this](int iconId) {
        return Icon(iconId);
    });
    widget->setGeometry(ToQRect(rect));
    windows_.Add(id, widget, ownerWidget ? owner : 0);
    return id;
}

void QtPlatform::DestroyWindow(WindowId window) {
    // DestroyTree calls Forget once for each window of the tree.
    windows_.DestroyTree(window, [this](WindowId id) {
        Forget(id);
    });
}

void QtPlatform::Forget(WindowId window) {
    QtWindow* widget = Widget(window);
    // The handler is read before Detach so that OnDestroyed can still reach it at the end.
    WindowHandler* handler = widget->Handler();
    windows_.Erase(window);
    modals_.Forget(window);
    if (capture_ == window) {
        ReleaseMouse();
    }
    if (keyCaptureWindow_ == window) {
        StopKeyCapture();
    }
    RemoveTrayIcon(window);
    if (handOverWindow_ == window) {
        handOverWindow_ = 0;
    }
    // The widget is hidden and retired, not deleted here; retired_ holds a QPointer to it that
    // turns null once the event loop has deleted it, and each Forget drops such null entries.
    widget->Detach();
    widget->hide();
    widget->Retire();
    retired_.emplace_back(widget);
    std::erase_if(retired_, [](const QPointer<QtWindow>& w) {
        return w.isNull();
    });
    // OnDestroyed comes last, when the capture, key capture, tray icon, hand-over and modal state
    // no longer name the window.
    if (handler) {
        handler->OnDestroyed();
    }
}

bool QtPlatform::IsWindow(WindowId window) const {
    return windows_.Contains(window);
}

WindowId QtPlatform::Owner(WindowId window) const {
    return windows_.Owner(window);
}

void QtPlatform::Show(WindowId window, ShowCommand command) {
    QtWindow* widget = Widget(window);
    if (!widget) {
        return;
    }
    // When the table reports the window parked, Hide minimizes it instead of hiding it; the last
    // argument tells the table whether this is the main window. IsVisible counts a parked window
    // as hidden.
    const bool parked = windows_.ParkOnShow(window, command, widget->Kind() == WindowKind::Main);
    switch (command) {
    case ShowCommand::Hide:
        if (parked) {
            widget->showMinimized();
        } else {
            widget->hide();
        }
        break;
    case ShowCommand::Show:
        widget->show();
        // A popup list is raised and activated at once, so it comes up above its owner with the
        // keyboard.
        if (widget->Kind() == WindowKind::PopupList) {
            widget->raise();
            widget->activateWindow();
        }
        break;
    case ShowCommand::ShowNoActivate: {
        // The attribute holds only for this show and is then put back, so a later plain Show still
        // activates the window.
        const bool quiet = widget->testAttribute(Qt::WA_ShowWithoutActivating);
        widget->setAttribute(Qt::WA_ShowWithoutActivating, true);
        widget->show();
        widget->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
        break;
    }
    case ShowCommand::Foreground:
        // A minimized window needs showNormal to come back; show keeps its minimized state.
        if (widget->isMinimized()) {
            widget->showNormal();
        } else {
            widget->show();
        }
        widget->raise();
        widget->activateWindow();
        break;
    }
}

bool QtPlatform::IsVisible(WindowId window) const {
    const QtWindow* widget = Widget(window);
    return widget && widget->isVisible() && !windows_.IsParked(window);
}

void QtPlatform::SetTopmost(WindowId window, bool topmost) {
    QtWindow* widget = Widget(window);
    // When the flag already matches, nothing is done, which also spares the hide and show that
    // setWindowFlag causes.
    if (!widget || widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topmost) {
        return;
    }
    // Changing the flags hides the window; it comes back where it was, without taking focus.
    const bool visible = widget->isVisible();
    widget->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (visible) {
        const bool quiet = widget->testAttribute(Qt::WA_ShowWithoutActivating);
        widget->setAttribute(Qt::WA_ShowWithoutActivating, true);
        widget->show();
        widget->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    }
}

void QtPlatform::SetWindowRect(WindowId window, const Rect& rect) {
    if (QtWindow* widget = Widget(window)) {
        widget->setGeometry(ToQRect(rect));
    }
}

Rect QtPlatform::WindowRect(WindowId window) const {
    const QtWindow* widget = Widget(window);
    return widget ? FromQRect(widget->geometry()) : Rect{};
}

Rect QtPlatform::ClientRect(WindowId window) const {
    const QtWindow* widget = Widget(window);
    // Client coordinates start at the widget's top-left: a 300 by 200 window gives {0, 0, 300,
    // 200}.
    return widget ? Rect{0, 0, widget->width(), widget->height()} : Rect{};
}

Point QtPlatform::ClientToScreen(WindowId window, Point point) const {
    const QtWindow* widget = Widget(window);
    return widget ? FromQPoint(widget->mapToGlobal(ToQPoint(point))) : point;
}

Point QtPlatform::ScreenToClient(WindowId window, Point point) const {
    const QtWindow* widget = Widget(window);
    return widget ? FromQPoint(widget->mapFromGlobal(ToQPoint(point))) : point;
}

void QtPlatform::SetTitle(WindowId window, const std::u16string& title) {
    if (QtWindow* widget = Widget(window)) {
        widget->setWindowTitle(ToQString(title));
    }
}

// The window's own paint does not show its icon, and reading and handing it over costs the first
// paint a few milliseconds.
void QtPlatform::SetIcon(WindowId window, int iconId) {
    QtWindow* widget = Widget(window);
    if (!widget) {
        return;
    }
    // The icon is looked up inside the deferred call, so reading it also waits for the first
    // paint; an unknown icon id leaves the window's icon as it was.
    widget->AfterFirstPaint([this, widget, iconId] {
        if (const QImage* icon = Icon(iconId)) {
            widget->setWindowIcon(QIcon(QPixmap::fromImage(*icon)));
        }
    });
}

bool QtPlatform::IsMinimized(WindowId window) const {
    const QtWindow* widget = Widget(window);
    return widget && widget->isMinimized();
}

bool QtPlatform::IsMaximized(WindowId window) const {
    const QtWindow* widget = Widget(window);
    return widget && widget->isMaximized();
}

void QtPlatform::SetOpacity(WindowId window, uint8_t alpha) {
    if (QtWindow* widget = Widget(window)) {
        // 255 is fully opaque; 128 gives about 0.50.
        widget->setWindowOpacity(alpha / 255.0);
    }
}

void QtPlatform::Invalidate(WindowId window, std::optional<Rect> rect) {
    if (QtWindow* widget = Widget(window)) {
        // Without a rect, the whole client area is repainted.
        widget->Invalidate(rect ? ToQRect(*rect) : widget->rect());
    }
}

void QtPlatform::UpdateNow(WindowId window) {
    if (QtWindow* widget = Widget(window)) {
        widget->UpdateNow();
    }
}

// ---- Input ----

// The window system moves the window when it can; otherwise the window follows the pointer.
void QtPlatform::BeginWindowDrag(WindowId window) {
    QtWindow* widget = Widget(window);
    if (!widget) {
        return;
    }
    QWindow* handle = widget->windowHandle();
    if (!handle || !handle->startSystemMove()) {
        widget->BeginDrag();
    }
}

void QtPlatform::CaptureMouse(WindowId window) {
    QtWindow* widget = Widget(window);
    if (!widget) {
        return;
    }
    // Only one window holds the grab: a different earlier holder lets go first, while grabbing the
    // same window again keeps its grab.
    if (QtWindow* previous = Widget(capture_); previous && previous != widget) {
        previous->releaseMouse();
    }
    widget->grabMouse();
    capture_ = window;
}

void QtPlatform::ReleaseMouse() {
    if (QtWindow* widget = Widget(capture_)) {
        widget->releaseMouse();
    }
    // capture_ is cleared even when the captured widget has gone, so MouseCapture then reports 0.
    capture_ = 0;
}

WindowId QtPlatform::MouseCapture() const {
    return capture_;
}

bool QtPlatform::TrackMouse(WindowId window, int hoverMs) {
    QtWindow* widget = Widget(window);
    if (!widget) {
        return false;
    }
    widget->TrackMouse(hoverMs);
    return true;
}

Point QtPlatform::CursorPos() const {
    return FromQPoint(QCursor::pos());
}

bool QtPlatform::IsLeftButtonDown() const {
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

// ---- Messages and timers ----

intptr_t QtPlatform::Send(WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!OnUiThread()) {
        intptr_t result = 0;
        // The call runs again on the task queue's thread while this thread blocks; result can be
        // captured by reference because the blocking connection does not return before the lambda
        // has run.
        QMetaObject::invokeMethod(
            tasks_.get(),
            [&] {
                result = Send(window, message, wParam, lParam);
            },
            Qt::BlockingQueuedConnection);
        return result;
    }
    const QtWindow* widget = Widget(window);
    WindowHandler* handler = widget ? widget->Handler() : nullptr;
    // An unknown window, or one without a handler, answers 0.
    return handler ? handler->OnMessage(message, wParam, lParam) : 0;
}

void QtPlatform::Post(WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Post goes through the queue even on the UI thread, so it returns before the handler runs and
    // keeps its order with other posted messages and tasks; the window is looked up only when the
    // task runs, so a window gone by then gets nothing.
    tasks_->Post([this, window, message, wParam, lParam] {
        Send(window, message, wParam, lParam);
    });
}

void QtPlatform::PostTask(std::function<void()> task) {
    tasks_->Post(std::move(task));
}

void QtPlatform::SetTimer(WindowId window, int id, int ms) {
    if (!OnUiThread()) {
        // Off the UI thread, the timer change is queued, not waited for, so IsTimerArmed may show
        // the old state until the queue has run.
        tasks_->Post([this, window, id, ms] {
            SetTimer(window, id, ms);
        });
        return;
    }
    if (QtWindow* widget = Widget(window)) {
        widget->SetTimer(id, ms);
    }
}

void QtPlatform::KillTimer(WindowId window, int id) {
    if (!OnUiThread()) {
        tasks_->Post([this, window, id] {
            KillTimer(window, id);
        });
        return;
    }
    if (QtWindow* widget = Widget(window)) {
        widget->KillTimer(id);
    }
}

bool QtPlatform::IsTimerArmed(WindowId window, int id) const {
    const QtWindow* widget = Widget(window);
    return widget && widget->IsTimerArmed(id);
}

// ---- Modal runs ----

int QtPlatform::RunModal(WindowId window) {
    QtWindow* widget = Widget(window);
    // Once Quit has been asked for, no new loop starts.
    if (!widget || modals_.Quitting()) {
        return -1;
    }
    // Modality takes effect when the window is shown.
    if (widget->isVisible()) {
        widget->hide();
    }
    // The modality ends when the run does: the window is hidden and made non-modal after the loop.
    widget->setWindowModality(Qt::WindowModal);
    Show(window, ShowCommand::Show);
    // As a dialog box does: it takes the keyboard, and gives it back to its owner at the end,
    // also where no window manager hands the focus around.
    widget->activateWindow();
    QEventLoop loop;
    ModalRuns::Run run;
    run.window = window;
    // ModalRuns ends the loop through stop; Begin can already end the run when EndModal came
    // before it, hence the check on ended before exec.
    run.stop = [&loop] {
        loop.quit();
    };
    modals_.Begin(run);
    if (!run.ended) {
        loop.exec();
    }
    // The window may have been destroyed during the loop, so it is looked up again before it is
    // hidden.
    modals_.Finish(run);
    if (QtWindow* still = Widget(window)) {
        still->hide();
        still->setWindowModality(Qt::NonModal);
    }
    // The owner gets the focus back only when it still exists and is visible.
    if (QtWindow* owner = Widget(Owner(window)); owner && owner->isVisible()) {
        owner->activateWindow();
    }
    return modals_.ResultOf(run);
}

// Before its run has started (while the dialog sets itself up) the end is kept for the run.
void QtPlatform::EndModal(WindowId window, int result) {
    // An id that is not a window is ignored, so no end is kept for it.
    if (IsWindow(window)) {
        modals_.End(window, result);
    }
}

void QtPlatform::Quit() {
    // RunModal checks Quitting, so after this call it returns -1 at once.
    modals_.Quit();
}
