/*
 * Raises the pending flag and sets the apply timer again, which restarts its period. A burst of
 * changes therefore keeps pushing the application back until the changes pause.
 */
#include "mainwnd/SettingsChange.h"

#include "device/DeviceSync.h"
#include "mainwnd/CCorvexDlg.h"
#include "mainwnd/MainWindowIds.h"
#include "ui/UiContext.h"

void SettingsChanged(CCorvexDlg& window, PendingFlags& pending) {
    pending.settings = true;
    window.Ui().GetPlatform().SetTimer(window.Window(), kTimerApply,
                                       int(DeviceSync::kApplyTimerMs));
    window.RefreshPages();
}
