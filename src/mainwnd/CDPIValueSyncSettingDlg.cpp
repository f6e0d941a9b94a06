/*
 * Edits one DPI level's X and Y resolutions with two DpiValueAxis objects: X is seeded from the
 * box's level and Y from its second value. Each axis has its own edit field, slider and text, and
 * the X = Y switch links them. Every change to one axis goes through Sync, which copies its step
 * to the other axis while the switch is checked. Keys act on whichever axis's edit field has the
 * focus, and pressing a slider moves the focus to that axis's field. Confirm is the only place
 * that writes the box, and it writes both values at once.
 */
#include "mainwnd/CDPIValueSyncSettingDlg.h"

#include "dialogs/SecondaryWindowTable.h"
#include "ui/CCheckButton.h"
#include "ui/CLevelBar.h"
#include "ui/CSliderControl.h"
#include "ui/CStaticText.h"
#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

namespace {

constexpr int kXTop = 28;
constexpr int kYTop = 104;
constexpr Rect kSyncRect{20, 189, 35, 204};
constexpr Rect kSyncCaptionRect{41, 187, 140, 206};
// No language text names the switch; the equation reads the same in every language.
constexpr char16_t kSyncCaption[] = u"X = Y";
constexpr unsigned kSyncCaptionId = 2012;
constexpr Colour kGrey = 0xB4B4B4;
constexpr Rect kOkRect{260, 187, 329, 207};
constexpr Rect kCancelRect{350, 187, 419, 207};

} // namespace

CDPIValueSyncSettingDlg::CDPIValueSyncSettingDlg(UiContext& ui, WindowId owner, CLevelBar& box,
                                                 std::span<const uint32_t> steps)
    : CDlgBase(ui, owner), box_(box), x_(steps, box.Level()), y_(steps, box.SecondValue()) {
    SetWindowSize(ui.Scale(kWidth), ui.Scale(kHeight));
}

bool CDPIValueSyncSettingDlg::OnInitDialog() {
    CDlgBase::OnInitDialog();
    UiContext& ui = Ui();
    frame_.Load(ui, u"skins\\Frame_DPI_Sync.bmp");
    SecondaryWindows().Add(Window());
    editFont_ = MakeDpiEditFont(ui);
    const EditStyle centred{.centred = true};
    x_.AttachEdit(CreateEditField(ui.Scale(DpiValueAxis::EditRect(kXTop)), *editFont_, centred));
    y_.AttachEdit(CreateEditField(ui.Scale(DpiValueAxis::EditRect(kYTop)), *editFont_, centred));
    if (EditField* edit = x_.Edit())
        edit->Focus();
    return true;
}

void CDPIValueSyncSettingDlg::CreateControls(int, int, int, int) {
    if (ControlsCreated())
        return;
    SetControlsCreated();
    UiContext& ui = Ui();
    AddDpiDialogTitle(*this);
    x_.Create(*this, kXTop, kXValueText, kXSlider, u"X:");
    y_.Create(*this, kYTop, kYValueText, kYSlider, u"Y:");
    auto* sync = Add<CCheckButton>(0, unsigned(kSyncSwitch), ui.Scale(kSyncRect), u"", 0);
    sync->LoadImages(u"skins\\check_nr.png", u"skins\\check_ov.png", u"skins\\check_dn.png");
    Add<CStaticText>(0, kSyncCaptionId, ui.Scale(kSyncCaptionRect), kSyncCaption, kGrey,
                     TextFlag::Left | TextFlag::VCenter | TextFlag::SingleLine);
    AddDpiDialogButtons(*this, kOkRect, kCancelRect);
}

void CDPIValueSyncSettingDlg::Draw(Surface& surface, const Rect& client) {
    FillSolid(surface, client, BackgroundColour());
    frame_.Draw(surface, Ui().Scale(Rect{0, 0, kWidth, kHeight}));
    DrawControls(surface, client);
}

bool CDPIValueSyncSettingDlg::Synced() const {
    const auto* sync = ControlAs<CCheckButton>(unsigned(kSyncSwitch));
    return sync && sync->GetCheck();
}

DpiValueAxis* CDPIValueSyncSettingDlg::AxisOfSlider(uint32_t message) {
    if (message == kXSlider)
        return &x_;
    if (message == kYSlider)
        return &y_;
    return nullptr;
}

intptr_t CDPIValueSyncSettingDlg::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const bool released = lParam == NotifyCode::Released;
    if (message == kOkButton && released) {
        Confirm();
        return 0;
    }
    if (message == kSyncSwitch && released) {
        // Releasing the switch always syncs from X, so if Synced then reads it as checked, Y jumps
        // to X's step.
        Sync(x_);
        Invalidate();
        return 0;
    }
    if (DpiValueAxis* axis = AxisOfSlider(message)) {
        SliderNotified(*axis, lParam);
        return 0;
    }
    return CDlgBase::OnMessage(message, wParam, lParam);
}

void CDPIValueSyncSettingDlg::SliderNotified(DpiValueAxis& axis, intptr_t code) {
    // Pressing a slider focuses its axis's edit field, so OnKeyDown then routes Enter and the
    // arrows to that axis.
    if (code == NotifyCode::Pressed) {
        if (EditField* edit = axis.Edit())
            edit->Focus();
        return;
    }
    if (code != NotifyCode::ValueChanged && code != NotifyCode::Released)
        return;
    axis.Show(axis.Slider()->GetPos());
    Sync(axis);
    Invalidate();
}

void CDPIValueSyncSettingDlg::Sync(const DpiValueAxis& from) {
    DpiValueAxis& to = Other(from);
    // Only a synced pair with differing steps changes. For example, X moved to step 32 with Y on
    // 16 makes Y show 32, while equal steps skip the redundant Show.
    if (Synced() && to.Step() != from.Step())
        to.Show(from.Step());
}

// Seen before the edit fields: Enter and the arrows act on the axis whose edit has the focus.
bool CDPIValueSyncSettingDlg::OnKeyDown(int vk) {
    if (vk == VirtualKey::Escape)
        return true;
    if (vk != VirtualKey::Return && vk != VirtualKey::Left && vk != VirtualKey::Right)
        return false;
    DpiValueAxis* axis = x_.HasFocus() ? &x_ : y_.HasFocus() ? &y_ : nullptr;
    // With neither field focused, Return is consumed and the arrows are passed on unhandled.
    if (!axis)
        return vk == VirtualKey::Return;
    if (vk == VirtualKey::Return)
        axis->CommitTyped();
    else
        axis->StepBy(vk == VirtualKey::Left ? -1 : 1);
    // Syncing after the change lets a typed or stepped value on either axis carry over to the
    // other.
    Sync(*axis);
    Invalidate();
    return true;
}

void CDPIValueSyncSettingDlg::OnMouseMove(uint32_t flags, Point point) {
    CDlgBase::OnMouseMove(flags, point);
    x_.FollowDrag(point);
    y_.FollowDrag(point);
}

void CDPIValueSyncSettingDlg::OnDestroyed() {
    SecondaryWindows().Remove(Window());
    x_.ReleaseEdit();
    // Both edit fields are released after the window leaves the secondary-window table and before
    // the base finishes destroying it.
    y_.ReleaseEdit();
    CDlgBase::OnDestroyed();
}

void CDPIValueSyncSettingDlg::Confirm() {
    x_.CommitTyped();
    y_.CommitTyped();
    // X goes to the box's level and Y to its second value, matching how the constructor seeded the
    // two axes.
    box_.SetLevel(x_.Step());
    box_.SetSecondValue(y_.Step());
    EndDialog(DialogResult::Ok);
}
