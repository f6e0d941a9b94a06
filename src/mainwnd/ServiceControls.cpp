/*
 * Handles the main window's pair button, reset button and web link, each acting only on a release
 * notification, and passes the pairing request message to the device. The factory reset runs in a
 * fixed order: reachability check, modal confirmation, the reset command, the first three profile
 * records reset under their own names and written to their slot files, profile 0 made current,
 * caches primed, pages refreshed, then the progress dialog.
 */
#include "mainwnd/ServiceControls.h"

#include "device/DeviceSync.h"
#include "dialogs/CFirmwareResetDlg.h"
#include "dialogs/CParingDlg.h"
#include "mainwnd/CCorvexDlg.h"
#include "mainwnd/DeviceServices.h"
#include "mainwnd/MainWindowIds.h"
#include "settings/ProfileFiles.h"
#include "settings/SettingsStore.h"
#include "ui/UiContext.h"

namespace {

constexpr size_t kProfileName = 0;
// The profiles the mouse resets with itself; the others keep what the user made of them.
constexpr size_t kFactoryProfiles = 3;

// The name is saved before ResetProfile and put back into the same table record before the file is
// written, so each reset slot keeps the name the user gave it.
void ResetFactoryProfiles(ProfileFiles& files, const SettingsStore& settings) {
    for (size_t index = 0; index < kFactoryProfiles; ++index) {
        ProfileSettings& profile = files.Table()[index];
        const std::u16string name = profile.SettingPairs[kProfileName].value;
        files.ResetProfile(index);
        profile.SettingPairs[kProfileName].value = name;
        files.WriteProfileFile(index, settings.ProfileSlotPath(index));
    }
}

} // namespace

ServiceControls::ServiceControls(CCorvexDlg& window, ProfileTable& profiles,
                                 SettingsStore& settings, DeviceServices* device)
    : window_(window), profiles_(profiles), settings_(settings), device_(device) {}

bool ServiceControls::OnMessage(uint32_t message, uintptr_t, intptr_t lParam) {
    // Presses and other notifications of these controls are still claimed by returning true; they
    // just do nothing.
    const bool released = lParam == NotifyCode::Released;
    switch (message) {
    case kPairButton:
        if (released)
            OpenPairing();
        return true;
    case kFactoryResetButton:
        if (released)
            OfferFactoryReset();
        return true;
    case kWebLink:
        if (released)
            if (const CControlBase* link = window_.FindControl(kWebLink))
                window_.Ui().GetPlatform().ShellOpen(link->GetText());
        return true;
    case kMsgPairingRequest:
        if (device_)
            device_->RequestPairing();
        return true;
    default:
        return false;
    }
}

void ServiceControls::OpenPairing() {
    if (!device_)
        return;
    // The dialog polls the online state through this callback; device_ was checked for null just
    // above.
    CParingDlg pairing(window_.Ui(), window_.Window(), [this] {
        return device_->DeviceOnline();
    });
    pairing.DoModal();
}

// The reachability rule of the apply step: the online flag alone says nothing when no command
// handle is open at all, and a reset that reaches nobody must not reset the profiles.
void ServiceControls::OfferFactoryReset() {
    if (!device_)
        return;
    if (!device_->MouseReachable()) {
        device_->OpenAttention(DeviceSync::kOfflineText);
        return;
    }
    CFirmwareResetDlg confirm(window_.Ui(), window_.Window());
    if (confirm.DoModal() != DialogResult::Ok)
        return;
    device_->SendFactoryReset();
    ProfileFiles files(profiles_, settings_, window_.Ui().Texts());
    ResetFactoryProfiles(files, settings_);
    settings_.SetCurrentProfile(0);
    device_->PrimeCaches();
    window_.RefreshPages();
    device_->ShowProgress(DeviceSync::kProgressText);
}
