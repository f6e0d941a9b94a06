#pragma once

#include "app/AppModel.h"
#include "app/CorvexShell.h"
#include "app/MainWindowView.h"
#include "app/NoticeDialogs.h"
#include "mainwnd/CCorvexDlg.h"
#include "mainwnd/DeviceServices.h"

#include <functional>
#include <memory>
#include <vector>

class CAttentionDlg;
class HidBus;

// The program's main window: the pages of CCorvexDlg driven by the application shell, which
// sees their messages, timers and keys first. The shell, with the device session whose status
// and pending flags the pages show, is built before the pages.
class CMainWindow : public MainWindowView, public NoticeDialogs, public DeviceServices {
  public:
    CMainWindow(UiContext& ui, AppModel& model, HidBus& bus);
    ~CMainWindow() override;
    CMainWindow(const CMainWindow&) = delete;
    CMainWindow& operator=(const CMainWindow&) = delete;

    // Called every kTickMs on the UI thread while the window runs (the demo's emulated mouse).
    static constexpr int kTickTimer = 9001;
    static constexpr uint32_t kTickMs = 100;
    void SetTick(std::function<void(uint32_t ms)> tick) { tick_ = std::move(tick); }

    // The whole run, modal; or the window shown without a modal run.
    int DoModal() { return dialog_.DoModal(); }
    bool Create() { return dialog_.Create(); }

    CCorvexDlg& Dialog() { return dialog_; }
    CorvexShell& Shell() { return shell_; }
    // The non-modal attention dialogs whose windows are still open, oldest first.
    std::vector<const CAttentionDlg*> OpenNotices() const;

    // ---- MainWindowView ----
    WindowId Window() const override { return dialog_.Window(); }
    void RefreshPages() override { dialog_.RefreshPages(); }
    void ShowConnection(const ConnectionDisplay& display) override {
        dialog_.ShowConnection(display);
    }
    void SensorChanged() override { dialog_.SensorChanged(); }
    void ShowOfflineNotice(bool shown) override;
    void ShowBattery(const BatteryView& battery) override;
    void EndMainDialog() override { dialog_.EndDialog(DialogResult::Ok); }

    // ---- NoticeDialogs ----
    void ShowAttention(int textNumber) override;
    void OpenAttention(int textNumber) override;
    void ShowSupportContact() override;
    void ShowProgress(int textNumber) override;

    // ---- DeviceServices (OpenAttention and ShowProgress above serve both) ----
    void SwitchProfile(unsigned index) override;
    bool DeviceOnline() override { return shell_.Session().Status().deviceOnline; }
    bool MouseReachable() override { return shell_.Session().Sync().MouseReachable(); }
    void RequestPairing() override { shell_.Session().RequestPairing(); }
    void SendFactoryReset() override { shell_.Session().SendFactoryReset(); }
    void PrimeCaches() override { shell_.Session().Sync().PrimeCaches(); }

  private:
    // The pages with the window's own handling in front of theirs.
    class Pages : public CCorvexDlg {
      public:
        Pages(UiContext& ui, Model model, CMainWindow& window)
            : CCorvexDlg(ui, model), window_(window) {}
        using CCorvexDlg::Invalidate;

      protected:
        bool OnInitDialog() override;
        intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
        bool OnKeyDown(int vk) override { return window_.shell_.OnKeyDown(vk); }
        void OnDestroyed() override;

      private:
        CMainWindow& window_;
    };

    void OnAnyTimer(int id);
    // Button 2062: the macro manager; then the library is read again from the file it wrote,
    // and the buttons go to the mouse again, with fresh macro copies, when one holds a macro.
    void OnMacroManagerButton();

    void ForgetClosedNotices();

    AppModel& model_;
    CorvexShell shell_;
    Pages dialog_;
    std::function<void(uint32_t)> tick_;
    // Non-modal notices live until their window goes; the next opening drops the closed ones.
    std::vector<std::unique_ptr<CAttentionDlg>> notices_;
};
