/*
 * Runs the pairing dialog as a small state machine. Pair moves from Idle or Failed into Pairing
 * and starts a one-second timer. Each OnTimer tick either finds the device online (Paired), gives
 * up past kLastTick (Failed), or rotates the status text. The pair button and Space both reach
 * Pair, but only the move out of Idle sends kPairingRequest to the parent. ShowStatus is the one
 * place that rewrites the status control and repaints it.
 */
#include "dialogs/CParingDlg.h"

#include "ui/CImageButton.h"
#include "ui/CStaticText.h"
#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

namespace {

constexpr int kVkReturn = 0x0D;
constexpr int kVkEscape = 0x1B;
constexpr int kVkSpace = 0x20;
constexpr int kPairingTexts = 3;
constexpr Colour kStatusColour = 0xB4B4B4;

constexpr Rect kCloseRect{404, 8, 419, 23};
constexpr Rect kStatusRect{30, 74, 399, 150};
// Wide enough for "Start pairing".
constexpr Rect kPairRect{117, 160, 207, 180};
constexpr Rect kCancelRect{222, 160, 312, 180};

} // namespace

CParingDlg::CParingDlg(UiContext& ui, WindowId parent, std::function<bool()> deviceOnline)
    : CDlgBase(ui, parent), parent_(parent), deviceOnline_(std::move(deviceOnline)) {
    SetWindowSize(ui.Scale(kWidth), ui.Scale(kHeight));
}

bool CParingDlg::OnInitDialog() {
    CDlgBase::OnInitDialog();
    frame_.Load(Ui(), u"skins\\Frame_pairing.bmp");
    return true;
}

void CParingDlg::CreateControls(int, int, int, int) {
    // CreateControls can be called more than once; the flag keeps the controls from being added
    // twice.
    if (ControlsCreated())
        return;
    SetControlsCreated();
    UiContext& ui = Ui();
    const uint32_t centred = TextFlag::Center | kCaptionFormat;
    AddCloseButton(kCloseRect);
    auto* pair =
        Add<CImageButton>(0, kPairButton, ui.Scale(kPairRect), ui.Text(kPairText), centred);
    pair->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
    auto* cancel =
        Add<CImageButton>(0, kCancelButton, ui.Scale(kCancelRect), ui.Text(kCancelText), centred);
    cancel->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
    Add<CStaticText>(0, kStatus, ui.Scale(kStatusRect), ui.Text(kStartText), kStatusColour,
                     TextFlag::Center | TextFlag::WordBreak);
}

void CParingDlg::Draw(Surface& surface, const Rect& client) {
    FillSolid(surface, client, BackgroundColour());
    frame_.Draw(surface, client);
    DrawControls(surface, client);
}

intptr_t CParingDlg::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Only the pair button's release notification starts pairing; every other message goes to the
    // base dialog unchanged.
    if (message == kPairButton && lParam == NotifyCode::Released) {
        Pair(wParam);
        return 0;
    }
    return CDlgBase::OnMessage(message, wParam, lParam);
}

bool CParingDlg::OnKeyDown(int vk) {
    // Space passes wParam 0, so a request started from the keyboard reaches the parent with wParam
    // 0.
    if (vk == kVkSpace)
        Pair(0);
    else if (vk == kVkEscape)
        EndDialog(DialogResult::Cancel);
    // Enter is reported as handled while doing nothing, so it is consumed here like Space and
    // Escape.
    return vk == kVkSpace || vk == kVkEscape || vk == kVkReturn;
}

// Only the first wait sends the request: after a failure the receiver still listens.
void CParingDlg::Pair(uintptr_t wParam) {
    // Presses while waiting or after success are ignored, so the timer is never started twice.
    if (state_ == State::Pairing || state_ == State::Paired)
        return;
    const bool first = state_ == State::Idle;
    // ticks_ restarts from 0 on every wait, so a retry after a failure gets the full count again.
    ticks_ = 0;
    state_ = State::Pairing;
    ShowStatus(kFirstPairingText);
    if (first)
        Ui().GetPlatform().Send(parent_, kPairingRequest, wParam, 0);
    SetTimer(kTimer, kTickMs);
}

void CParingDlg::OnTimer(int id) {
    if (id != kTimer)
        return;
    // The online check comes before the tick count. The device is therefore still accepted on the
    // tick that would otherwise fail.
    if (deviceOnline_ && deviceOnline_()) {
        state_ = State::Paired;
        KillTimer(kTimer);
        ShowStatus(kPairedText);
        return;
    }
    // Example: ticks 1 to 25 keep waiting, and the 26th tick, about 26 s after Pair, sets Failed.
    if (++ticks_ > kLastTick) {
        state_ = State::Failed;
        KillTimer(kTimer);
        ShowStatus(kFailedText);
        return;
    }
    // The three texts cycle 278, 279, 280: Pair shows 278, tick 1 shows 279, tick 2 shows 280, and
    // tick 3 shows 278 again.
    ShowStatus(kFirstPairingText + ticks_ % kPairingTexts);
}

void CParingDlg::ShowStatus(int textNumber) {
    // A missing control, or one of another type, is skipped without an update.
    if (auto* status = dynamic_cast<CStaticText*>(FindControl(kStatus))) {
        status->SetDisplayText(Ui().Text(size_t(textNumber)));
        Invalidate(status->GetRect());
    }
}
