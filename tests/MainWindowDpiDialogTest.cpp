/*
 * Opens the single-value and the X/Y DPI dialogs modally over a value box with a five-step table,
 * at each of three interface scales. The tests drive them with typed text, keys, slider drags and
 * button clicks. The user lambda set before DoModal runs inside the modal loop, so the dialog's
 * working steps are checked there, and the box is checked after DoModal returns. OK must write the
 * working steps into the box, while Cancel and Close must leave it as it was.
 */
#include "FunctionDialogTestSupport.h"
#include "mainwnd/CDPIValueSettingDlg.h"
#include "mainwnd/CDPIValueSyncSettingDlg.h"
#include "mainwnd/DpiValueAxis.h"
#include "text/TextFormat.h"
#include "ui/CLevelBar.h"
#include "ui/CSliderControl.h"
#include "ui/CStaticText.h"

#include <array>
#include <string>
#include <vector>

// The two DPI value dialogs on their own, over a value box and a short step table, at each
// interface scale.
namespace {

using dialog_test::FunctionDialogBench;

// 100, 200, 1200, 1250 and 1300 DPI.
constexpr std::array<uint32_t, 5> kSteps{2, 4, 24, 25, 26};
// Index of the last entry of kSteps, which is the highest step a dialog can reach.
constexpr int kLastStep = 4;

// Turns a step index into the text the dialogs show: step 2 gives 24 * 50 = "1200".
std::u16string Dpi(int step) {
    return TextFormat::Dec(int64_t(kSteps[size_t(step)]) * 50);
}

struct DpiDialogBench : FunctionDialogBench {
    // The box has one level per entry of kSteps, so its levels and the dialogs' steps share
    // indices.
    CDPIValueShowControl box{ui, 0, 3300, {0, 0, 7, 132}, u"", int(kSteps.size()), 12, 12};

    void SetUp() override {
        FunctionDialogBench::SetUp();
        texts.Set(273, u"DPI value");
    }
    // Everything in the edit is selected first, so the typed text replaces the shown value rather
    // than being added to it.
    void TypeInto(WindowId dialog, EditField* edit, const std::u16string& text) {
        edit->Focus();
        edit->SelectAll();
        platform.Type(dialog, text);
    }
    // A control that is not static text gives "?", so the failure shows a wrong value instead of a
    // null dereference.
    std::u16string Shown(const CDlgBase& dialog, int id) const {
        const auto* text = dialog.ControlAs<CStaticText>(unsigned(id));
        return text ? text->DisplayText() : u"?";
    }
    int SliderPos(const CDlgBase& dialog, int id) const {
        return dialog.ControlAs<CSliderControl>(unsigned(id))->GetPos();
    }
    // Presses the slider's knob, drags it past the slider's right end (outside the control)
    // and lets go there.
    void DragKnobPastTheEnd(const CDlgBase& dialog, int slider) {
        // The press lands on the knob's centre. The pointer then passes just inside the slider's
        // right edge and goes on to 20 scaled pixels past it, where the button is released.
        // Scaling keeps that distance outside the control at 1.5 and 2.0.
        const auto* control = dialog.ControlAs<CSliderControl>(unsigned(slider));
        const Rect knob = control->ThumbRect();
        const Point from{(knob.left + knob.right) / 2, (knob.top + knob.bottom) / 2};
        const Point inside{control->GetRect().right - 2, from.y};
        const Point outside{control->GetRect().right + ui.Scale(20), from.y};
        platform.MouseMove(dialog.Window(), from);
        platform.LeftDown(dialog.Window(), from);
        platform.MouseMove(dialog.Window(), inside);
        platform.MouseMove(dialog.Window(), outside);
        platform.LeftUp(dialog.Window(), outside);
    }
};

// what labels failures, start is the box level before the dialog opens, typed is entered before
// the keys, keys are pressed in order, and step is the expected working step and box level.
struct KeyCase {
    const char* what;
    int start;
    std::u16string typed; // empty: nothing typed
    std::vector<int> keys;
    int step; // after the keys, and what OK writes
};

// Typed values snap up to the next step: "1234" lies between 1200 and 1250, so it gives step 3.
// "99999" clamps to the last step. Zero and letters both give step 0.
TEST_P(DpiDialogBench, SingleValueKeysAndTypedValuesChooseAStep) {
    const KeyCase cases[] = {
        {"a typed value snaps up to the next step", 0, u"1234", {VirtualKey::Return}, 3},
        {"an exact value stays", 0, u"1200", {VirtualKey::Return}, 2},
        {"zero gives the first step", 3, u"0", {VirtualKey::Return}, 0},
        {"letters give the first step", 3, u"abc", {VirtualKey::Return}, 0},
        {"above the top gives the last step", 0, u"99999", {VirtualKey::Return}, kLastStep},
        {"Left at the first step", 0, u"", {VirtualKey::Left}, 0},
        {"Right at the last step", kLastStep, u"", {VirtualKey::Right}, kLastStep},
        {"Left and Right move one step",
         2,
         u"",
         {VirtualKey::Right, VirtualKey::Right, VirtualKey::Left},
         3},
        {"Escape does nothing", 1, u"", {VirtualKey::Escape}, 1},
        {"OK takes what is typed", 0, u"1201", {}, 3},
    };
    for (const KeyCase& c : cases) {
        box.SetLevel(c.start);
        CDPIValueSettingDlg dialog(ui, owner, box, kSteps);
        bool stayedOpen = false;
        user = [&](WindowId w) {
            EXPECT_TRUE(dialog.Edit()->HasFocus()) << c.what;
            EXPECT_EQ(dialog.Edit()->Text(), Dpi(c.start)) << c.what;
            // An empty string means only keys are pressed, and the edit keeps the start value.
            if (!c.typed.empty())
                TypeInto(w, dialog.Edit(), c.typed);
            for (int vk : c.keys)
                platform.KeyDown(w, vk);
            // Recorded before OK is clicked, so it shows that none of the keys closed the dialog.
            stayedOpen = platform.IsWindow(w);
            // With no keys, the typed text has not been turned into a step yet. The case without
            // keys relies on OK doing that, since "1201" must still give step 3.
            if (!c.keys.empty()) {
                EXPECT_EQ(dialog.WorkingStep(), c.step) << c.what;
                EXPECT_EQ(dialog.Edit()->Text(), Dpi(c.step)) << c.what;
                EXPECT_EQ(Shown(dialog, CDPIValueSettingDlg::kValueText), Dpi(c.step)) << c.what;
                EXPECT_EQ(SliderPos(dialog, CDPIValueSettingDlg::kSlider), c.step) << c.what;
            }
            ClickControl(dialog, CDPIValueSettingDlg::kOkButton);
        };
        EXPECT_EQ(dialog.DoModal(), DialogResult::Ok) << c.what;
        EXPECT_TRUE(stayedOpen) << c.what << ": no key ends the dialog";
        EXPECT_EQ(box.Level(), c.step) << c.what;
    }
}

// Each pass drags the working step to the last step and then leaves through Cancel or Close. The
// box must keep level 1 either way.
TEST_P(DpiDialogBench, SingleValueSliderDragAndCancel) {
    for (const int button : {CDlgBase::kCancelButton, CDlgBase::kCloseButton}) {
        box.SetLevel(1);
        CDPIValueSettingDlg dialog(ui, owner, box, kSteps);
        user = [&](WindowId) {
            DragKnobPastTheEnd(dialog, CDPIValueSettingDlg::kSlider);
            EXPECT_EQ(dialog.WorkingStep(), kLastStep) << "the drag follows outside the slider";
            EXPECT_EQ(dialog.Edit()->Text(), Dpi(kLastStep));
            ClickControl(dialog, button);
        };
        EXPECT_EQ(dialog.DoModal(), DialogResult::Cancel);
        EXPECT_EQ(box.Level(), 1) << "cancel and close leave the box";
    }
}

// X starts at step 4 and Y at step 1. Turning on the switch copies X into Y, and from then on
// every change to one axis moves the other. OK still stores the two values as typed when they are
// typed separately.
TEST_P(DpiDialogBench, SyncSwitchTiesTheAxes) {
    box.SetLevel(4);
    box.SetSecondValue(1);
    CDPIValueSyncSettingDlg dialog(ui, owner, box, kSteps);
    user = [&](WindowId w) {
        EXPECT_EQ(dialog.XEdit()->Text(), Dpi(4));
        EXPECT_EQ(dialog.YEdit()->Text(), Dpi(1));
        EXPECT_EQ(Shown(dialog, CDPIValueSyncSettingDlg::kYValueText), Dpi(1));

        ClickControl(dialog, CDPIValueSyncSettingDlg::kSyncSwitch);
        EXPECT_EQ(dialog.WorkingY(), 4) << "checking the switch sets Y to X";
        EXPECT_EQ(dialog.YEdit()->Text(), Dpi(4));
        EXPECT_EQ(SliderPos(dialog, CDPIValueSyncSettingDlg::kYSlider), 4);

        // 150 lies between step 0 (100) and step 1 (200), so Enter snaps Y up to step 1, and X
        // follows.
        TypeInto(w, dialog.YEdit(), u"150");
        platform.KeyDown(w, VirtualKey::Return);
        EXPECT_EQ(dialog.WorkingY(), 1) << "Enter in the Y edit";
        EXPECT_EQ(dialog.WorkingX(), 1) << "and X follows";
        platform.KeyDown(w, VirtualKey::Right);
        EXPECT_EQ(dialog.WorkingY(), 2);
        EXPECT_EQ(dialog.WorkingX(), 2);
        EXPECT_EQ(Shown(dialog, CDPIValueSyncSettingDlg::kXValueText), Dpi(2));

        DragKnobPastTheEnd(dialog, CDPIValueSyncSettingDlg::kXSlider);
        EXPECT_EQ(dialog.WorkingX(), kLastStep);
        EXPECT_EQ(dialog.WorkingY(), kLastStep) << "dragging X moves Y along";
        EXPECT_EQ(SliderPos(dialog, CDPIValueSyncSettingDlg::kYSlider), kLastStep);
        EXPECT_TRUE(dialog.XEdit()->HasFocus()) << "a press on a slider focuses its edit";

        // Typed apart and confirmed with OK: stored as typed, the switch notwithstanding.
        TypeInto(w, dialog.XEdit(), u"1234");
        TypeInto(w, dialog.YEdit(), u"200");
        platform.KeyDown(w, VirtualKey::Escape);
        EXPECT_TRUE(platform.IsWindow(w)) << "Escape does nothing";
        ClickControl(dialog, CDPIValueSyncSettingDlg::kOkButton);
    };
    EXPECT_EQ(dialog.DoModal(), DialogResult::Ok);
    // "1234" snaps up to 1250, which is step 3, and "200" is exactly step 1.
    EXPECT_EQ(box.Level(), 3);
    EXPECT_EQ(box.SecondValue(), 1);
}

// With the switch off, dragging Y to the end leaves X at step 0. The drag also focuses the Y edit,
// so Left then moves only Y.
TEST_P(DpiDialogBench, WithoutSyncEachAxisKeepsItsOwnStep) {
    box.SetLevel(0);
    box.SetSecondValue(0);
    CDPIValueSyncSettingDlg dialog(ui, owner, box, kSteps);
    user = [&](WindowId w) {
        DragKnobPastTheEnd(dialog, CDPIValueSyncSettingDlg::kYSlider);
        EXPECT_EQ(dialog.WorkingY(), kLastStep);
        EXPECT_EQ(dialog.WorkingX(), 0);
        platform.KeyDown(w, VirtualKey::Left);
        EXPECT_EQ(dialog.WorkingY(), kLastStep - 1) << "the keys act on the focused Y edit";
        EXPECT_EQ(dialog.WorkingX(), 0);
        ClickControl(dialog, CDlgBase::kCancelButton);
    };
    EXPECT_EQ(dialog.DoModal(), DialogResult::Cancel);
    EXPECT_EQ(box.Level(), 0);
    EXPECT_EQ(box.SecondValue(), 0);
}

// The track lies under its slider on purpose.
TEST_P(DpiDialogBench, ControlsStayInsideAndApart) {
    CDPIValueSettingDlg single(ui, owner, box, kSteps);
    user = [&](WindowId) {
        ExpectInsideAndApart(single, {DpiValueAxis::kTrack});
        platform.EndModal(single.Window(), DialogResult::Cancel);
    };
    single.DoModal();
    CDPIValueSyncSettingDlg both(ui, owner, box, kSteps);
    user = [&](WindowId) {
        ExpectInsideAndApart(both, {DpiValueAxis::kTrack});
        platform.EndModal(both.Window(), DialogResult::Cancel);
    };
    both.DoModal();
}

// Every TEST_P above runs at interface scales 1.0, 1.5 and 2.0.
INSTANTIATE_TEST_SUITE_P(UiScales, DpiDialogBench, ::testing::Values(1.0f, 1.5f, 2.0f));

} // namespace
