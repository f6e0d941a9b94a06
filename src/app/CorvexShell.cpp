/*
 * Runs the main window as an application: Start, once the window exists, makes the on-screen
 * display, places and shows the window, resets the run state, adds the tray icon, starts the
 * device session and arms the first offline-notice timer. OnMessage, OnTimer and OnKeyDown return
 * true when they consumed the event, so the window handles it only otherwise. Most device timers
 * are one-shot and are killed before they act; the display countdown and the battery timer keep
 * running. Shutdown writes any pending save before the tray icon goes, and noticeState_ is the
 * state that OfflineNoticeShown reports to the session.
 */
#include "app/CorvexShell.h"

#include "app/ScreenScale.h"
#include "app/TrayMenuStyle.h"
#include "device/DeviceAccess.h"
#include "dialogs/SecondaryWindowTable.h"
#include "mainwnd/MainWindowIds.h"
#include "ui/CDlgBase.h"

#include <iostream>
#include <string>

namespace {

// The close and minimise buttons of the title area: the window goes, the program stays in the
// tray.
bool IsHideButton(uint32_t message) {
    // All three only hide the window; exiting happens through the tray menu's exit command.
    return message == kExitButton || message == kMinimiseButton || message == kHideButton;
}

// model.settings and model.profileFiles are dereferenced here, so both must be set before the
// shell is built.
DeviceContext ContextOf(AppModel& model) {
    return {*model.settings, model.profiles, *model.profileFiles,
            model.texts,     model.sensor,   model.library};
}

} // namespace

// queue_ and clock_ are declared before session_, so both exist when the session receives
// references to them.
CorvexShell::CorvexShell(Platform& platform, AppModel& model, MainWindowView& view,
                         NoticeDialogs& dialogs, HidBus& bus)
    : platform_(platform), model_(model), view_(view), dialogs_(dialogs), queue_(platform),
      clock_(platform), session_(bus, queue_, *this, clock_, ContextOf(model)) {}

void CorvexShell::Start() {
    const WindowId window = Window();
    // The display belongs to the main window, which exists only from here on.
    const auto& font = model_.texts.GetFont();
    // The callback reads the current profile's first setting pair each time it is called, not once
    // at start.
    osd_ = std::make_unique<OnScreenDisplay>(
        platform_, window, COSDDialog::Style{model_.uiScale, font.face, font.charset}, [this] {
            return model_.CurrentProfile().SettingPairs[0].value;
        });
    platform_.SetWindowRect(
        window, ScreenScale::MainWindowRect(platform_.FullScreenSize(), model_.uiScale));
    platform_.Show(window, ShowCommand::Show);

    // A fresh run: no secondary windows, a reset session, and a notice state of 0, so the next
    // check always updates the view.
    SecondaryWindows().Clear();
    session_.Reset();
    noticeState_ = 0;

    platform_.AddTrayIcon(window, kTrayIconId, CDlgBase::kWindowTitle, kTrayMessage);
    platform_.SetMenuStyle(TrayMenuStyle(font));
    view_.RefreshPages();
    session_.Start();
    // A second refresh, so that a device found by the first scan shows on the pages.
    if (session_.Link().AnyPresent())
        view_.RefreshPages();
    // One-shot: after kStartNoticeTimerMs (2000 ms) OnTimer kills it and runs UpdateOfflineNotice.
    platform_.SetTimer(window, static_cast<int>(DeviceTimer::OfflineNotice), kStartNoticeTimerMs);
    platform_.SetHandOverWindow(window, kMsgHandOver);
}

bool CorvexShell::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t& result) {
    // Every message the shell handles answers 0.
    result = 0;
    // Only the Released notification hides the window; other notifications from these buttons
    // reach the switch and are left to the window.
    if (IsHideButton(message) && lParam == NotifyCode::Released) {
        platform_.Show(Window(), ShowCommand::Hide);
        return true;
    }
    switch (message) {
    case kMsgHandOver:
        BringForward();
        return true;
    case kTrayMessage:
        if (wParam == kTrayIconId)
            OnTray(lParam);
        return true;
    // wParam 1 is what ShowOnScreenDisplay posts; the message is dropped while osd_ does not exist
    // yet, that is, before Start.
    case kShowOsdMessage:
        if (wParam == 1 && osd_)
            osd_->Show(OsdLinesFor(model_.CurrentProfile(), model_.sensor));
        return true;
    case Msg::Command:
        // The low word of wParam holds the command id, here the ids of the tray popup menu items.
        if ((wParam & 0xFFFF) == kOpenCommand) {
            BringForward();
            return true;
        }
        if ((wParam & 0xFFFF) == kExitCommand) {
            Exit();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool CorvexShell::OnTimer(int id) {
    const WindowId window = Window();
    // An id that matches no case falls out of the switch and is returned as not handled.
    switch (static_cast<DeviceTimer>(id)) {
    case DeviceTimer::ApplyPending:
        // Killed first, so the pending changes are applied once for each arming.
        platform_.KillTimer(window, id);
        session_.Sync().ApplyPendingChanges();
        return true;
    case DeviceTimer::OsdCountdown:
        // The session is told only when the countdown reports that the display has closed.
        if (osd_ && osd_->OnTimer())
            session_.Sync().OnDisplayClosed();
        return true;
    case DeviceTimer::DeferredSave:
        platform_.KillTimer(window, id);
        session_.Sync().ClearDeferredSave();
        model_.SaveAll();
        return true;
    case DeviceTimer::OfflineNotice:
        platform_.KillTimer(window, id);
        UpdateOfflineNotice();
        return true;
    case DeviceTimer::BatteryDisplay:
        // Not killed: the battery view advances on every tick.
        UpdateBattery();
        return true;
    case DeviceTimer::BleRescan:
        platform_.KillTimer(window, id);
        session_.Link().RescanAfterBleLoss();
        return true;
    }
    return false;
}

bool CorvexShell::OnKeyDown(int vk) {
    // Return and Escape are swallowed and restart the support sequence; other keys feed the
    // sequence and always pass on to the window.
    if (vk == VirtualKey::Return || vk == VirtualKey::Escape) {
        support_.Reset();
        return true;
    }
    if (support_.OnKey(vk))
        dialogs_.ShowSupportContact();
    return false;
}

void CorvexShell::Shutdown() {
    const WindowId window = Window();
    // The timer check also covers a save that was scheduled but has not fired yet, so it is still
    // written on shutdown.
    if (platform_.IsTimerArmed(window, static_cast<int>(DeviceTimer::DeferredSave)) ||
        session_.Sync().DeferredSavePending()) {
        platform_.KillTimer(window, static_cast<int>(DeviceTimer::DeferredSave));
        session_.Sync().ClearDeferredSave();
        model_.SaveAll();
    }
    platform_.RemoveTrayIcon(window);
}

void CorvexShell::StartTimer(DeviceTimer timer, uint32_t ms) {
    // The enum value is the timer id, which OnTimer casts back.
    platform_.SetTimer(Window(), static_cast<int>(timer), static_cast<int>(ms));
}

void CorvexShell::ShowOnScreenDisplay() {
    // Posted rather than shown directly, so the display opens on a later pass of the message loop.
    platform_.Post(Window(), kShowOsdMessage, 1, 0);
}

void CorvexShell::CloseSecondaryWindows() {
    SecondaryWindows().CloseAll(platform_);
}

void CorvexShell::AccessDenied(const std::string& path) {
    // Once per shell: later denials are ignored.
    if (accessDeniedSaid_)
        return;
    accessDeniedSaid_ = true;
    std::cerr << AccessDeniedLine("corvex", path) << std::endl;
}

void CorvexShell::BringForward() {
    platform_.Show(Window(), ShowCommand::Foreground);
}

void CorvexShell::OnTray(intptr_t event) {
    if (event == TrayEvent::LeftUp) {
        BringForward();
    } else if (event == TrayEvent::RightUp) {
        // The middle entry, with id 0 and empty text, separates Open from Exit.
        platform_.PopupMenu(Window(),
                            {{kOpenCommand, model_.texts.Get(kTextOpen)},
                             {0, u""},
                             {kExitCommand, model_.texts.Get(kTextExit)}},
                            platform_.CursorPos());
    }
}

void CorvexShell::Exit() {
    // Secondary windows close before the main dialog ends.
    CloseSecondaryWindows();
    view_.EndMainDialog();
}

// Reachable mouse: hide the notice (state 1); receiver command channel open without the mouse:
// show it (state 2); neither: open the no-device attention dialog with the state left unchanged.
// The view changes only on a state transition.
void CorvexShell::UpdateOfflineNotice() {
    if (session_.Sync().MouseReachable()) {
        if (noticeState_ != 1) {
            noticeState_ = 1;
            view_.ShowOfflineNotice(false);
        }
    } else if (session_.Link().CommandOpen(ConnectionKind::Receiver)) {
        if (noticeState_ != 2) {
            noticeState_ = 2;
            view_.ShowOfflineNotice(true);
        }
    } else {
        session_.Link().SetAttentionPending();
        dialogs_.OpenAttention(DeviceLink::kNoDeviceText);
    }
}

void CorvexShell::UpdateBattery() {
    DeviceStatus& status = session_.Status();
    // A value above 100 is shown as 0 and stored back into the status.
    if (status.battery > 100)
        status.battery = 0;
    // The step cycles 25, 50, 75, 100, 25, and starts at 25 because it begins at 0.
    batteryStep_ += 25;
    if (batteryStep_ > 100)
        batteryStep_ = 25;
    // Only ASCII digits and '%', so widening each char gives the UTF-16 text.
    const std::string text = std::to_string(status.battery) + "%";
    // The last field is true unless charge equals 1.
    view_.ShowBattery({status.battery, status.charge, batteryStep_,
                       std::u16string(text.begin(), text.end()), status.charge != 1});
}
