/*
 * Binds the main dialog to the app shell. Dialog start-up, messages, destruction and timers are
 * passed to the shell, and the window supplies the display actions the shell calls: battery,
 * offline notice, notices, progress and profile switching. The dialog's model is given the shell
 * session's pending-changes record and status, so shell_ must be built before dialog_.
 */
#include "app/CMainWindow.h"

#include "dialogs/CAttentionDlg.h"
#include "dialogs/CProgressBarDlg.h"
#include "macro/MacroLibraryFile.h"
#include "mainwnd/ButtonChoice.h"
#include "settings/ButtonAssignment.h"
#include "ui/CBattery.h"
#include "ui/CStaticText.h"
#include "ui/UiContext.h"

CMainWindow::CMainWindow(UiContext& ui, AppModel& model, HidBus& bus)
    : model_(model), shell_(ui.GetPlatform(), model, *this, *this, bus),
      dialog_(ui,
              CCorvexDlg::Model{model.profiles, *model.settings, model.sensor,
                                shell_.Session().Sync().Pending(), shell_.Session().Status(), this},
              *this) {
    // Every timer of the dialog comes to OnAnyTimer, which picks the tick, the left-button warning
    // or the shell.
    dialog_.SetTimerHandler([this](int id) {
        OnAnyTimer(id);
    });
    dialog_.Macros().SetLibrary(model.library, LibraryFilePath(model.folders.data));
}

namespace {

// Heading and body of the modal dialog that ShowSupportContact opens.
constexpr const char16_t* kSupportHeading = u"\u6280\u672F\u652F\u6301:";
constexpr const char16_t* kSupportContact =
    u"Technical support: write to support@corvex.example or visit https://corvex.example/.";

} // namespace

CMainWindow::~CMainWindow() = default;

bool CMainWindow::Pages::OnInitDialog() {
    if (!CCorvexDlg::OnInitDialog())
        return false;
    // The shell starts only on a dialog whose own initialisation succeeded; the tick timer is set
    // only when tick_ holds a function.
    window_.shell_.Start();
    if (window_.tick_)
        SetTimer(kTickTimer, kTickMs);
    return true;
}

intptr_t CMainWindow::Pages::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    intptr_t result = 0;
    // The shell sees each message first; when it claims one, its result is returned and the dialog
    // never sees the message.
    if (window_.shell_.OnMessage(message, wParam, lParam, result))
        return result;
    // The macro manager opens when its button is released, not when it is pressed.
    if (message == kMacroManagerButton && lParam == NotifyCode::Released) {
        window_.OnMacroManagerButton();
        return 0;
    }
    return CCorvexDlg::OnMessage(message, wParam, lParam);
}

void CMainWindow::Pages::OnDestroyed() {
    // The shell is shut down before the base dialog's teardown runs.
    window_.shell_.Shutdown();
    CCorvexDlg::OnDestroyed();
}

void CMainWindow::OnMacroManagerButton() {
    // A library that could not be written stays as edited rather than read back stale.
    if (dialog_.RunMacroManager())
        LoadUserLibrary(model_.folders.data, model_.library);
    // The library reload comes first, so macro copies and pending changes are computed from the
    // library as it now stands.
    DeviceSync& sync = shell_.Session().Sync();
    // The manager may have edited the macros the buttons hold copies of.
    if (sync.MouseReachable())
        sync.Macros().SetMacroCopy();
    // Pending changes are applied only when MacroManagerClosed reports that the current profile
    // needs it.
    if (MacroManagerClosed(model_.CurrentProfile(), sync.Pending()))
        sync.ApplyPendingChanges();
    dialog_.RefreshPages();
}

void CMainWindow::OnAnyTimer(int id) {
    // A tick timer arriving while tick_ is empty falls through to the shell.
    if (id == kTickTimer && tick_) {
        tick_(kTickMs);
        return;
    }
    if (id == kTimerLeftButtonWarning) {
        ShowAttention(kLeftButtonWarningTextNumber);
        return;
    }
    shell_.OnTimer(id);
}

void CMainWindow::ShowOfflineNotice(bool shown) {
    if (CControlBase* notice = dialog_.FindControl(kOfflineNotice)) {
        notice->SetShown(shown);
        dialog_.Invalidate(notice->GetRect());
    }
}

// A tray utility ticks this every second all day: only a control whose picture changes is
// repainted, and the animation step counts only while it is drawn (charging).
void CMainWindow::ShowBattery(const BatteryView& battery) {
    if (auto* gauge = dialog_.ControlAs<CBattery>(kBatteryGauge)) {
        // Compared before the setters below overwrite the values being compared. The animation
        // step only counts while the gauge shows charging.
        const bool changed = gauge->GetLevel() != battery.level ||
                             gauge->GetMode() != battery.charge ||
                             (battery.charge == CBattery::Charging &&
                              gauge->ChargingLevel() != battery.animationStep);
        gauge->SetChargingLevel(battery.animationStep);
        gauge->SetLevel(uint8_t(battery.level));
        gauge->SetMode(battery.charge);
        if (changed)
            dialog_.Invalidate(gauge->GetRect());
    }
    if (auto* text = dialog_.ControlAs<CStaticText>(kBatteryText)) {
        const bool changed =
            text->DisplayText() != battery.text || text->IsShown() != battery.textVisible;
        text->SetText(battery.text);
        text->SetDisplayText(battery.text);
        text->SetShown(battery.textVisible);
        if (changed)
            dialog_.Invalidate(text->GetRect());
    }
}

void CMainWindow::SwitchProfile(unsigned index) {
    // The index is narrowed to uint8_t for the session.
    shell_.Session().SwitchProfile(uint8_t(index));
}

void CMainWindow::ShowProgress(int textNumber) {
    CProgressBarDlg progress(dialog_.Ui(), dialog_.Ui().Text(size_t(textNumber)));
    progress.DoModal();
}

void CMainWindow::ShowAttention(int textNumber) {
    dialog_.ShowNotice(textNumber);
}

void CMainWindow::OpenAttention(int textNumber) {
    // Closed notices are pruned first, so notices_ does not grow with every call.
    ForgetClosedNotices();
    UiContext& ui = dialog_.Ui();
    auto notice = std::make_unique<CAttentionDlg>(ui, u"", ui.Text(size_t(textNumber)), 0,
                                                  WindowKind::Notice);
    // A notice that fails to open is dropped at once.
    if (notice->Open())
        notices_.push_back(std::move(notice));
}

void CMainWindow::ShowSupportContact() {
    CAttentionDlg contact(dialog_.Ui(), kSupportHeading, kSupportContact, Window());
    contact.DoModal();
}

std::vector<const CAttentionDlg*> CMainWindow::OpenNotices() const {
    std::vector<const CAttentionDlg*> open;
    // A notice whose Window() is 0 counts as closed.
    for (const auto& notice : notices_)
        if (notice->Window() != 0)
            open.push_back(notice.get());
    return open;
}

void CMainWindow::ForgetClosedNotices() {
    std::erase_if(notices_, [](const auto& notice) {
        return notice->Window() == 0;
    });
}
