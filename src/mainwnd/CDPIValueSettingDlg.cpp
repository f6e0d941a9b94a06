/*
 * Edits one DPI level's resolution through a single DpiValueAxis seeded from the value box's
 * level. The axis's slider, its edit field and the Left and Right keys all move the same working
 * step. OnInitDialog creates the edit field the axis drives, and CreateControls creates its slider
 * and text; both must run before the messages and keys below reach the axis. Only Confirm writes
 * the box, so any other way out leaves it as it was.
 */
#include "mainwnd/CDPIValueSettingDlg.h"

#include "dialogs/SecondaryWindowTable.h"
#include "ui/CLevelBar.h"
#include "ui/CSliderControl.h"
#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

namespace {

constexpr int kAxisTop = 30;
constexpr Rect kOkRect{260, 110, 329, 130};
constexpr Rect kCancelRect{350, 110, 419, 130};

} // namespace

CDPIValueSettingDlg::CDPIValueSettingDlg(UiContext& ui, WindowId owner, CLevelBar& box,
                                         std::span<const uint32_t> steps)
    : CDlgBase(ui, owner), box_(box), axis_(steps, box.Level()) {
    SetWindowSize(ui.Scale(kWidth), ui.Scale(kHeight));
}

bool CDPIValueSettingDlg::OnInitDialog() {
    CDlgBase::OnInitDialog();
    frame_.Load(Ui(), u"skins\\Frame_DPI.bmp");
    SecondaryWindows().Add(Window());
    editFont_ = MakeDpiEditFont(Ui());
    // The edit field is placed from the axis's own layout at kAxisTop, so it lines up with the
    // slider and text that CreateControls places at the same top.
    axis_.AttachEdit(CreateEditField(Ui().Scale(DpiValueAxis::EditRect(kAxisTop)), *editFont_,
                                     EditStyle{.centred = true}));
    if (EditField* edit = axis_.Edit())
        edit->Focus();
    return true;
}

void CDPIValueSettingDlg::CreateControls(int, int, int, int) {
    // This may be called more than once; the flag keeps a second call from adding duplicate
    // controls.
    if (ControlsCreated())
        return;
    SetControlsCreated();
    AddDpiDialogTitle(*this);
    axis_.Create(*this, kAxisTop, kValueText, kSlider, u"");
    AddDpiDialogButtons(*this, kOkRect, kCancelRect);
}

void CDPIValueSettingDlg::Draw(Surface& surface, const Rect& client) {
    FillSolid(surface, client, BackgroundColour());
    frame_.Draw(surface, Ui().Scale(Rect{0, 0, kWidth, kHeight}));
    DrawControls(surface, client);
}

intptr_t CDPIValueSettingDlg::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == kOkButton && lParam == NotifyCode::Released) {
        Confirm();
        return 0;
    }
    if (message == kSlider &&
        (lParam == NotifyCode::ValueChanged || lParam == NotifyCode::Released)) {
        axis_.Show(axis_.Slider()->GetPos());
        Invalidate();
        return 0;
    }
    return CDlgBase::OnMessage(message, wParam, lParam);
}

// Seen before the edit field: the arrows move the step rather than the caret.
bool CDPIValueSettingDlg::OnKeyDown(int vk) {
    switch (vk) {
    case VirtualKey::Return:
        axis_.CommitTyped();
        break;
    case VirtualKey::Left:
        axis_.StepBy(-1);
        break;
    case VirtualKey::Right:
        axis_.StepBy(1);
        break;
    case VirtualKey::Escape:
        return true;
    default:
        return false;
    }
    Invalidate();
    return true;
}

void CDPIValueSettingDlg::OnMouseMove(uint32_t flags, Point point) {
    CDlgBase::OnMouseMove(flags, point);
    axis_.FollowDrag(point);
}

void CDPIValueSettingDlg::OnDestroyed() {
    SecondaryWindows().Remove(Window());
    axis_.ReleaseEdit();
    CDlgBase::OnDestroyed();
}

void CDPIValueSettingDlg::Confirm() {
    // Text typed but not yet committed with Enter is snapped to a step first, so OK keeps what the
    // field shows.
    axis_.CommitTyped();
    box_.SetLevel(axis_.Step());
    EndDialog(DialogResult::Ok);
}
