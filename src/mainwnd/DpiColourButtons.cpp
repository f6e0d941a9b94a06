/*
 * Routes the DPI colour buttons' messages. OnMessage maps a control id to a level, and Edit opens
 * the palette on that level of the current profile. When the palette ends with OK, Edit calls
 * SettingsChanged with the window and the pending flags.
 */
#include "mainwnd/DpiColourButtons.h"

#include "mainwnd/CColorPaletteDlg.h"
#include "mainwnd/CCorvexDlg.h"
#include "mainwnd/MainWindowIds.h"
#include "mainwnd/SettingsChange.h"
#include "settings/ProfileTable.h"
#include "settings/SettingsStore.h"

DpiColourButtons::DpiColourButtons(CCorvexDlg& window, ProfileTable& profiles,
                                   SettingsStore& settings, PendingFlags& pending)
    : window_(window), profiles_(profiles), settings_(settings), pending_(pending) {}

bool DpiColourButtons::OnMessage(uint32_t message, uintptr_t, intptr_t lParam) {
    // Ids run from kFirstDpiColour, one per level; any other id belongs to another control.
    const int level = int(message) - kFirstDpiColour;
    if (level < 0 || level >= kDpiLevels)
        return false;
    // Other notifications from a colour button are claimed but ignored.
    if (lParam == NotifyCode::Released)
        Edit(level);
    return true;
}

void DpiColourButtons::Edit(int level) {
    ProfileSettings& profile = profiles_[settings_.GetCurrentProfile()];
    CColorPaletteDlg palette(window_.Ui(), profile, PaletteTarget::DpiLevel(size_t(level)),
                             window_.Window());
    if (palette.DoModal() == DialogResult::Ok)
        SettingsChanged(window_, pending_);
}
