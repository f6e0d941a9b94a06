/*
 * Checks the key-combination dialog, which turns modifier boxes ticked by clicks and keys fed
 * through the platform's key capture into a name and three code bytes that OK sends to the owner.
 * Every case runs modally through the shared bench at three scales. The dialog holds the key
 * capture while open and always returns Cancel, so the tests judge it by what the owner received.
 * The disable box locks the modifier boxes, and the lock is checked through their label colours.
 */
#include "FunctionDialogTestSupport.h"
#include "dialogs/CShortcutDlg.h"
#include "ui/CCheckButton.h"

#include <array>

namespace {

using dialog_test::FunctionDialogBench;

struct ShortcutBench : FunctionDialogBench {
    void SetUp() override {
        FunctionDialogBench::SetUp();
        texts.Set(CShortcutDlg::kTitleText, u"Key combination");
        texts.Set(CShortcutDlg::kDisableText, u"Without modifiers");
        // Only the result is read; no path travels in wParam here.
        Listen(CShortcutDlg::kResultMessage);
    }
    // The boxes' pictures have no locked look: their names are dimmed instead.
    void ExpectLabels(const CShortcutDlg& dialog, Colour colour) {
        // Pumping first makes LastPaintOps reflect the latest state of the boxes.
        platform.Pump();
        for (const char16_t* label : {u"Shift", u"Ctrl", u"Alt", u"Win"}) {
            const PaintOp* op = TextOp(dialog.Window(), label);
            ASSERT_NE(op, nullptr);
            EXPECT_EQ(op->colour, colour);
        }
    }
};

struct Key {
    int vk;
    // A key press unless set; presses and releases are injected in the order given.
    bool release = false;
};

struct ShortcutCase {
    const char* what;
    std::vector<int> boxes; // ticked in this order
    std::vector<Key> keys;  // reported by the key capture
    std::u16string name;    // empty: nothing is sent
    std::array<uint8_t, 3> bytes;
};

// Cases whose name is empty expect no message, so their bytes stay empty. A left shift key alone
// makes no combination. In the Win case the later modifier and Windows keys do not replace A. The
// all-four case ticks Win first yet reads Ctrl+Shift+Alt+Win, so the ticking order never changes
// the name. Ctrl ticked before the disable box is still dropped.
const ShortcutCase kCases[] = {
    {"ctrl shift S",
     {CShortcutDlg::kShiftBox, CShortcutDlg::kCtrlBox},
     {{0x53}, {0x53, true}},
     u"Ctrl+Shift+S",
     {0x70, 0x03, 0x16}},
    {"alt alone", {CShortcutDlg::kAltBox}, {}, u"Alt", {0x70, 0x04, 0x00}},
    {"left shift key only", {}, {{0xA0}, {0xA0, true}}, u"", {}},
    {"nothing", {}, {}, u"", {}},
    {"modifier and windows keys are never the key",
     {CShortcutDlg::kWinBox},
     {{0x41}, {0xA3}, {0x5B}, {0x12}, {0xA5, true}},
     u"Win+A",
     {0x70, 0x08, 0x04}},
    {"the last key wins", {}, {{0x53}, {0x44}, {0x44, true}}, u"D", {0x70, 0x00, 0x07}},
    {"a key without usage keeps its name", {}, {{0x7C}}, u"F13", {0x70, 0x00, 0x00}},
    {"all four in name order",
     {CShortcutDlg::kWinBox, CShortcutDlg::kAltBox, CShortcutDlg::kShiftBox,
      CShortcutDlg::kCtrlBox},
     {{0x70}},
     u"Ctrl+Shift+Alt+Win+F1",
     {0x70, 0x0F, 0x3A}},
    {"the disable box ignores the modifiers",
     {CShortcutDlg::kCtrlBox, CShortcutDlg::kDisableBox},
     {{0x41}},
     u"A",
     {0x70, 0x00, 0x04}},
};

} // namespace

TEST_P(ShortcutBench, OkSendsTheCombinationOfTheBoxesAndTheCapturedKey) {
    for (const ShortcutCase& c : kCases) {
        SCOPED_TRACE(c.what);
        received.clear();
        CShortcutDlg dialog(ui, owner);
        user = [&](WindowId w) {
            // The dialog takes the key capture as soon as it is shown.
            EXPECT_EQ(platform.KeyCaptureWindow(), w);
            for (int box : c.boxes)
                ClickControl(dialog, box);
            for (const Key& key : c.keys)
                platform.InjectCapturedKey(key.vk, key.release);
            ClickControl(dialog, CShortcutDlg::kOkButton);
        };
        // A result comes only through the message; DoModal gives Cancel even after OK.
        EXPECT_EQ(dialog.DoModal(), DialogResult::Cancel) << "the dialog always ends cancelled";
        EXPECT_EQ(platform.KeyCaptureWindow(), 0u) << "the capture ends with the dialog";
        // An empty name marks a case where OK must send nothing.
        if (c.name.empty()) {
            EXPECT_TRUE(received.empty());
            continue;
        }
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].result.name, c.name);
        EXPECT_EQ(received[0].result.code.bytes, c.bytes);
    }
}

// Enter and Esc are keys a button may send: they are captured and end nothing.
TEST_P(ShortcutBench, EnterAndEscAreCapturedNotDialogKeys) {
    CShortcutDlg dialog(ui, owner);
    user = [&](WindowId w) {
        // Enter and Esc reach the window as plain keys and close nothing. Esc is never injected
        // into the capture, so the key stays Enter.
        platform.KeyDown(w, 0x0D);
        platform.InjectCapturedKey(0x0D, false);
        platform.KeyDown(w, 0x1B);
        EXPECT_TRUE(platform.IsWindow(w));
        EXPECT_EQ(dialog.KeyName(), u"Enter");
        EXPECT_EQ(dialog.KeyUsage(), 0x28);
        platform.Pump();
        EXPECT_NE(TextOp(w, u"Enter"), nullptr) << "the key's name is shown";
        ClickControl(dialog, CShortcutDlg::kOkButton);
    };
    dialog.DoModal();
    ASSERT_EQ(received.size(), 1u);
    // The last code byte is the usage that KeyUsage reported, 0x28.
    EXPECT_EQ(received[0].result.code.bytes, (std::array<uint8_t, 3>{0x70, 0x00, 0x28}));
}

TEST_P(ShortcutBench, CancelAndCloseSendNothing) {
    // 2011 and 2004 are the cancel and close controls; a captured key alone is never sent.
    for (int button : {2011, 2004}) {
        CShortcutDlg dialog(ui, owner);
        user = [&](WindowId) {
            platform.InjectCapturedKey(0x53, false);
            ClickControl(dialog, button);
        };
        EXPECT_EQ(dialog.DoModal(), DialogResult::Cancel);
    }
    // Checked once after both runs, so neither of them sent anything.
    EXPECT_TRUE(received.empty());
}

TEST_P(ShortcutBench, TheDisableBoxLocksTheModifierBoxes) {
    CShortcutDlg dialog(ui, owner);
    user = [&](WindowId) {
        ClickControl(dialog, CShortcutDlg::kDisableBox);
        for (int box : {CShortcutDlg::kCtrlBox, CShortcutDlg::kAltBox, CShortcutDlg::kShiftBox,
                        CShortcutDlg::kWinBox}) {
            // Clicking a locked box must leave it unticked.
            ClickControl(dialog, box);
            const auto* check =
                dynamic_cast<const CCheckButton*>(dialog.FindControl(unsigned(box)));
            EXPECT_TRUE(check->IsDisabled());
            EXPECT_FALSE(check->GetCheck()) << "a locked box does not tick";
        }
        ExpectLabels(dialog, CShortcutDlg::kLockedLabelColour);
        // Unticking the disable box unlocks the boxes and restores the label colour, after which
        // Ctrl ticks as usual.
        ClickControl(dialog, CShortcutDlg::kDisableBox);
        ExpectLabels(dialog, CShortcutDlg::kLabelColour);
        ClickControl(dialog, CShortcutDlg::kCtrlBox);
        // Combination() can be read while the dialog is open, before any result is sent.
        EXPECT_EQ(dialog.Combination().name, u"Ctrl");
        ClickControl(dialog, 2011);
    };
    dialog.DoModal();
}

TEST_P(ShortcutBench, LayoutFrameAndWhiteKeyField) {
    CShortcutDlg dialog(ui, owner);
    user = [&](WindowId w) {
        EXPECT_EQ(platform.WindowRect(w).Width(), ui.Scale(CShortcutDlg::kWidth));
        EXPECT_EQ(platform.WindowRect(w).Height(), ui.Scale(CShortcutDlg::kHeight));
        EXPECT_EQ(SecondaryWindows().Count(), 1u);
        // Every control, the disable box too, lies in sight and apart from the others.
        ExpectInsideAndApart(dialog);
        bool framed = false;
        for (const PaintOp& op : platform.LastPaintOps(w))
            framed |=
                op.kind == PaintKind::StretchBitmap && op.image.ends_with(u"Frame_common.bmp");
        EXPECT_TRUE(framed);
        // The key field's rectangle is scaled like the window; one pixel inside its top-left
        // corner must be white.
        const Rect field = ui.Scale(Rect{22, 35, 179, 57});
        EXPECT_EQ(platform.Pixel(w, {field.left + 1, field.top + 1}), 0xFFFFFFu);
        EXPECT_NE(TextOp(w, u"Key combination"), nullptr);
        for (const char16_t* label : {u"Shift", u"Ctrl", u"Alt", u"Win", u"Without modifiers"})
            EXPECT_NE(TextOp(w, label), nullptr);
        ClickControl(dialog, 2004);
    };
    dialog.DoModal();
    // Closing the dialog removes it from the secondary-window table.
    EXPECT_EQ(SecondaryWindows().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Scales, ShortcutBench, ::testing::Values(1.0f, 1.5f, 2.0f));
