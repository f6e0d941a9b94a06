#pragma once

#include "device/DeviceEffects.h"
#include "device/DeviceStatus.h"
#include "device/DeviceSync.h"
#include "mainwnd/ButtonDialogs.h"
#include "mainwnd/ButtonMenuSession.h"
#include "mainwnd/ButtonPage.h"
#include "mainwnd/DpiColourButtons.h"
#include "mainwnd/DpiPage.h"
#include "mainwnd/LightingPage.h"
#include "mainwnd/MacroPage.h"
#include "mainwnd/MainWindowLayout.h"
#include "mainwnd/PageValues.h"
#include "mainwnd/PerformancePage.h"
#include "mainwnd/ProfilePage.h"
#include "mainwnd/ServiceControls.h"
#include "settings/ButtonFunction.h"
#include "ui/CDlgBase.h"
#include "ui/CListPopup.h"

#include <functional>
#include <string>

class DeviceServices;
class MacroRecord;
class ProfileTable;
class SensorTables;
class SettingsStore;

// The main window: every control of the layout table, the right-hand column laid out at each
// paint, the collapsible sections and the button assignment page.
//
//     CCorvexDlg main(ui, {profiles, settings, sensor, sync.Pending()});
//     main.Create(); // or DoModal() for the whole run
class CCorvexDlg : public CDlgBase {
  public:
    // The process-wide state the pages edit; all of it outlives the window.
    struct Model {
        ProfileTable& profiles;
        SettingsStore& settings;
        SensorTables& sensor;
        PendingFlags& pending;
        // The maximum-rate class decides which polling controls the pages offer.
        const DeviceStatus& status;
        // The profile switch, pairing and factory reset; none in a window without a device link.
        DeviceServices* device = nullptr;
    };

    CCorvexDlg(UiContext& ui, Model model);

    // Sets the visible flag of every section's controls to its header's state.
    void ShowSections();
    // Shows the current profile in every control, then repaints.
    void RefreshPages();
    // Copies the switch, slider and radio values back into the current profile.
    void CollectPages();
    // After a scan: the icon of the connection in use, the polling header enabled or collapsed, the
    // receiver's polling radios enabled by its rate class.
    void ShowConnection(const ConnectionDisplay& display);
    // The sensor model changed: the value boxes take its step count, the lift-off header its page.
    void SensorChanged();
    bool IsSectionOpen(int header) const;
    // The DPI level the DPI page marks as current; RefreshPages takes it from the profile.
    int SelectedDpiLevel() const { return values_.selectedDpiLevel; }

    // A function chosen for a button control (a menu item or a dialog's result): stored on the
    // key of the current profile under the left-button rule; starts kTimerApply (buttons pending)
    // or kTimerLeftButtonWarning (the left button was restored; the timer handler warns the user).
    void AssignButton(int controlId, std::u16string name, const ButtonFunction& code,
                      const MacroRecord* macro = nullptr, std::u16string url = {});
    // Modal attention dialog with a numbered language text.
    void ShowNotice(int textNumber);
    // The macro dialogs; the owner gives them the library.
    MacroPage& Macros() { return macros_; }
    // Button 2062: the macro manager; true when it wrote the library to its file.
    bool RunMacroManager();
    // Receives every timer of the window after the one-shot timers have been killed (kTimerApply
    // applies the pending changes, kTimerLeftButtonWarning shows the left-button warning).
    void SetTimerHandler(std::function<void(int id)> handler) {
        timerHandler_ = std::move(handler);
    }

  protected:
    bool OnInitDialog() override;
    void CreateControls(int left, int top, int right, int bottom) override;
    void Draw(Surface& surface, const Rect& client) override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void OnTimer(int id) override;

  private:
    CControlBase* CreateControl(const ControlEntry& entry, const Rect& rect);
    CControlBase* CreateSlider(const ControlEntry& entry, const Rect& rect, ControlFlags flags);
    template <class Bar>
    CControlBase* CreateLevelBar(const ControlEntry& entry, const Rect& rect, ControlFlags flags);
    void HeaderReleased(int header);
    // An item of the function menu that opens a dialog (fire key, macro, shortcut, quick launch).
    void DialogItemChosen(uint32_t message);
    void ButtonNotified(int controlId, intptr_t code);
    void OpenFunctionMenu(int controlId);
    // A choice from the function menu or a sub-list.
    void MenuChosen(const PopupResult& chosen);
    void CloseFunctionMenu();
    // Opens the sub-list beside the function menu's row `item` (closing the one open).
    void ShowSubmenu(ButtonSubmenu submenu, int item);
    void SubmenuDismissed();
    void ApplyValues();
    void ShowDpiLevel(int level);
    void ReadValues();
    ProfileSettings& CurrentProfile();

    Model model_;
    ProfilePage profilePage_;
    PerformancePage performancePage_;
    ServiceControls serviceControls_;
    PageValues values_;
    ButtonPageHighlight highlight_;
    ButtonMenuSession menu_;
    ButtonDialogs buttonDialogs_;
    MacroPage macros_;
    DpiColourButtons dpiColours_;
    LightingPage lighting_;
    DpiPage dpiPage_;
    // The mouse seen from above and from the thumb side; the button page shows one of them.
    CControlBase* topView_ = nullptr;
    CControlBase* sideView_ = nullptr;
    Point clientOrigin_;
    std::function<void(int id)> timerHandler_;
};
