/*
 * Maps dialog controls to fields of PageValues through one fixed table, and moves values between
 * the two in either direction. Each table row names a control identifier, a kind and a member
 * pointer. ShowBoundValues walks the table and pushes each field into its control. ReadBoundValues
 * walks the same table and pulls the values back from the controls. Show and Read look up the
 * control as the type its kind implies and skip any row whose control that lookup does not return.
 * PageBindings exposes the table read-only to other code.
 */
#include "mainwnd/PageBindings.h"

#include "ui/CCheckButton.h"
#include "ui/CComboButton.h"
#include "ui/CDlgBase.h"
#include "ui/CPowerManageButton.h"
#include "ui/CSliderControl.h"
#include "ui/CStaticText.h"

#include <array>

namespace {

using V = PageValues;

// Each helper sets control and kind and points exactly one of flag, number or text at the field,
// leaving the other two null. Show and Read depend on this: each dereferences only the pointer
// that matches the row's kind.
constexpr PageBinding Switch(int control, bool V::*field) {
    return {.control = control, .kind = BindingKind::Switch, .flag = field};
}
constexpr PageBinding Slider(int control, int V::*field) {
    return {.control = control, .kind = BindingKind::Slider, .number = field};
}
constexpr PageBinding Dial(int control, int V::*field) {
    return {.control = control, .kind = BindingKind::Dial, .number = field};
}
constexpr PageBinding ValueText(int control, std::u16string V::*field) {
    return {.control = control, .kind = BindingKind::ValueText, .text = field};
}
constexpr PageBinding Label(int control, std::u16string V::*field) {
    return {.control = control, .kind = BindingKind::Label, .text = field};
}

// Seventeen rows: six switches, six sliders, the power dial, the effect selector's text and three
// value labels. Read writes back only the first thirteen of these.
constexpr std::array<PageBinding, 17> kBindings{{
    Switch(kMotionLightingSwitch, &V::motionLighting),
    Switch(kMotionWakeupSwitch, &V::motionWakeup),
    Switch(kAngleSnapSwitch, &V::angleSnap),
    Switch(kMotionSyncSwitch, &V::motionSync),
    Switch(kRippleSwitch, &V::rippleControl),
    Switch(kAccelerationSwitch, &V::acceleration),
    Slider(kSpeedSlider, &V::speedStop),
    Slider(kBrightnessSlider, &V::brightnessStop),
    Slider(kDebounceSlider, &V::debounceStop),
    Slider(kWheelSpeedSlider, &V::wheelSpeedStop),
    Slider(kPointerSpeedSlider, &V::pointerSpeedStop),
    Slider(kDoubleClickSlider, &V::doubleClickStop),
    Dial(kPowerDial, &V::powerValue),
    ValueText(kEffectSelector, &V::effectName),
    Label(kSpeedValue, &V::speedLabel),
    Label(kBrightnessValue, &V::brightnessLabel),
    Label(kPowerLabel, &V::powerLabel),
}};

// The kind decides both the control type looked up and the member pointer dereferenced, so a row
// whose kind and pointer disagree would dereference a null member pointer.
void Show(const CDlgBase& dialog, const PageBinding& b, const PageValues& v) {
    switch (b.kind) {
    case BindingKind::Switch:
        // A null result from ControlAs skips the row, so a dialog without this control leaves the
        // value unshown.
        if (auto* check = dialog.ControlAs<CCheckButton>(b.control))
            check->SetCheck(v.*b.flag);
        break;
    case BindingKind::Slider:
        if (auto* slider = dialog.ControlAs<CSliderControl>(b.control))
            slider->SetPos(v.*b.number);
        break;
    case BindingKind::Dial:
        if (auto* dial = dialog.ControlAs<CPowerManageButton>(b.control))
            dial->SelectValue(v.*b.number);
        break;
    case BindingKind::ValueText:
        if (auto* combo = dialog.ControlAs<CComboButton>(b.control))
            combo->SetValueText(v.*b.text);
        break;
    case BindingKind::Label:
        if (auto* label = dialog.ControlAs<CStaticText>(b.control))
            label->SetDisplayText(v.*b.text);
        break;
    }
}

// Mirrors Show for the kinds a user can change. The two text kinds are left alone, so effectName
// and the labels keep what RefreshPageValues put in them.
void Read(const CDlgBase& dialog, const PageBinding& b, PageValues& v) {
    switch (b.kind) {
    case BindingKind::Switch:
        if (auto* check = dialog.ControlAs<CCheckButton>(b.control))
            v.*b.flag = check->GetCheck();
        break;
    case BindingKind::Slider:
        if (auto* slider = dialog.ControlAs<CSliderControl>(b.control))
            v.*b.number = slider->GetPos();
        break;
    case BindingKind::Dial:
        if (auto* dial = dialog.ControlAs<CPowerManageButton>(b.control))
            v.*b.number = dial->Value();
        break;
    case BindingKind::ValueText:
    case BindingKind::Label:
        break; // shown only
    }
}

} // namespace

// The span views the static table, so it stays valid for the whole program.
std::span<const PageBinding> PageBindings() {
    return kBindings;
}

void ShowBoundValues(const CDlgBase& dialog, const PageValues& values) {
    for (const PageBinding& binding : kBindings)
        Show(dialog, binding, values);
}

void ReadBoundValues(const CDlgBase& dialog, PageValues& values) {
    for (const PageBinding& binding : kBindings)
        Read(dialog, binding, values);
}
