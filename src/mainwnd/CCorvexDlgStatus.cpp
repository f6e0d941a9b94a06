// The main window's side of the device link: connection icon, polling header, sensor page.
#include "mainwnd/CCorvexDlg.h"
#include "mainwnd/MainWindowIds.h"
#include "sensor/SensorTable.h"
#include "ui/CCheckButton.h"
#include "ui/CLevelBar.h"

namespace {

struct ConnectionIcon {
    ConnectionKind kind;
    int control;
};
constexpr std::array<ConnectionIcon, 3> kConnectionIcons{{
    {ConnectionKind::Wired, kIconWired},
    {ConnectionKind::Receiver, kIconReceiver},
    {ConnectionKind::Ble, kIconBle},
}};

// How many of the polling radios a receiver of this rate class offers; 0 leaves them as they are.
int ReceiverRadios(uint8_t rateClass) {
    return rateClass == 8 ? 7 : rateClass == 4 ? 6 : 0;
}

} // namespace

void CCorvexDlg::ShowConnection(const ConnectionDisplay& display) {
    Rect iconArea{};
    for (const ConnectionIcon& icon : kConnectionIcons)
        if (CControlBase* control = FindControl(icon.control)) {
            control->SetShown(display.icon == icon.kind);
            iconArea = control->GetRect();
        }
    for (int i = 0; i < ReceiverRadios(display.receiverRateClass); ++i)
        if (CControlBase* radio = FindControl(kFirstPollingRadio + i))
            radio->SetDisabled(false);
    auto* header = ControlAs<CCheckButton>(kHeaderPolling);
    if (header && display.collapsePerformanceHeader && header->GetCheck()) {
        header->SetCheck(false);
        ShowSections();
        Invalidate();
    }
    if (header)
        header->SetDisabled(!display.performanceHeaderEnabled);
    Invalidate(iconArea);
}

// The lift-off header follows the sensor at the next paint, which the refresh asks for.
void CCorvexDlg::SensorChanged() {
    const int steps = int(model_.sensor.DpiStepCount());
    for (int i = 0; i < kDpiLevels; ++i)
        if (auto* box = ControlAs<CLevelBar>(kFirstDpiValueBox + i))
            box->SetLevelCount(steps);
    RefreshPages();
}
