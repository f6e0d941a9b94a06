#pragma once

#include "platform/Platform.h"

#include <cstdint>
#include <optional>

class CCorvexDlg;
struct PopupResult;
class DeviceServices;
class ProfileTable;
class SettingsStore;

// The profile list of the main window: button 3502 opens the list of shown profiles below
// itself; a left choice switches to the profile, a right choice opens the action menu beside
// the row, and the action chosen there (import, export, edit, delete) runs from timer 60, after
// the popups have gone.
class ProfilePage {
  public:
    // The window owns the page; `device` may be null (a window without a device link switches
    // the settings only).
    ProfilePage(CCorvexDlg& window, ProfileTable& profiles, SettingsStore& settings,
                DeviceServices* device);

    // True when the message was the page's.
    bool OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // Timer 60 (already stopped): the stored action on its profile.
    void RunPendingAction();

  private:
    enum class Action { Import, Export, Edit, Delete };
    struct Pending {
        Action action;
        unsigned target;
    };

    void ButtonNotified(intptr_t code);
    // A left choice of the profile at that position of the show list.
    void SwitchTo(size_t position);
    void Run(Action action, unsigned target);
    void OpenList();
    bool ListOpen() const;
    void ListDismissed();
    void OpenActionMenu(int item);
    void ActionChosen(unsigned profile, const PopupResult& chosen);
    void MenuDismissed();
    void CloseAll();

    void Import(unsigned target);
    void Export(unsigned target);
    void Edit(unsigned target);
    void Delete(unsigned target);
    void SaveAndRefresh();
    FileDialogRequest FileRequest(int titleText) const;

    CCorvexDlg& window_;
    ProfileTable& profiles_;
    SettingsStore& settings_;
    DeviceServices* device_;
    // The list lost the activation to a press on button 3502, which arrives after it.
    bool listClosedByPress_ = false;
    // The press on button 3502 found the list open, or closed it: its release only closes it.
    bool pressClosesList_ = false;
    std::optional<Pending> pending_;
};
