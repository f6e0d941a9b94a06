/*
 * Drives the macro manager's step list through MacroDialogRun. It covers inserting each kind of
 * item, the limit on non-delay steps, delays merging with a delay before them, cancelled
 * insertions, editing a step in its dialog, the key dialog's Enter, Escape and name list, the move
 * and delete buttons, and the loop settings. Actions inside a dialog are queued with Then,
 * ThenType or ThenConfirm before the click that opens it. Results are checked through Steps,
 * MacroCommandActionNum and the texts in seen.
 */
#include "MacroUiTestSupport.h"

#include <optional>

namespace {

using macro_test::MacroDialogRun;
using macro_test::Steps;

constexpr int kB = 0x42;
// OK and Cancel of the small dialogs.
constexpr Point kOk{202, 81};
constexpr Point kCancel{272, 81};

struct InsertCase {
    const char* name;
    // Position in the manager's insert list, 0 to 8 in the order of the table below.
    int item;
    std::optional<std::u16string> typed; // into the item's dialog
    std::optional<int> key;              // pressed in the key dialog
    std::vector<std::string> steps;
    // Step row selected after the insertion: the last step it added.
    int selected;
    // Expected MacroCommandActionNum: clicks and keys count 2 (press and release), moves 1, delays
    // 0.
    int commands;
};

// Click and key items add a press, a 50 ms delay (00 32) and a release, and a delay of 250 is 00
// FA. Moves keep a signed offset in the last byte: left 5 is FB and right 5 is 05. Up 300 is
// limited to 127 and stored as 81, and down 0 is raised to 1.
const InsertCase kInsertCases[] = {
    {"LeftClick", 0, {}, {}, {"E0 00 00 00", "03 00 00 32", "E0 80 00 00"}, 2, 2},
    {"RightClick", 1, {}, {}, {"E1 00 00 00", "03 00 00 32", "E1 80 00 00"}, 2, 2},
    {"MiddleClick", 2, {}, {}, {"E2 00 00 00", "03 00 00 32", "E2 80 00 00"}, 2, 2},
    {"Delay", 3, u"250", {}, {"03 00 00 FA"}, 0, 0},
    {"Key", 4, {}, kB, {"42 00 00 00", "03 00 00 32", "42 80 00 00"}, 2, 2},
    {"MoveLeft", 5, u"5", {}, {"E5 00 00 FB"}, 0, 1},
    {"MoveRight", 6, u"5", {}, {"E5 00 00 05"}, 0, 1},
    {"MoveUpLimitedTo127", 7, u"300", {}, {"E6 00 00 81"}, 0, 1},
    {"MoveDownAtLeastOne", 8, u"0", {}, {"E6 00 00 01"}, 0, 1},
};

class Inserting : public MacroDialogRun, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(Inserting, EachItemPutsItsStepsIntoAnEmptyMacro) {
    const InsertCase& c = GetParam();
    MacroRecord& macro = AddMacro(u"Jump");
    RunManager([&](WindowId) {
        ClickTreeRow(0);
        // Only items that take a typed value or a key get a queued dialog step.
        if (c.typed)
            ThenType(*c.typed);
        if (c.key)
            Then([&](WindowId w) {
                platform.InjectCapturedKey(*c.key, false);
                ClickAt(w, kOk);
            });
        Insert(c.item);
        EXPECT_EQ(static_cast<CImageShowList*>(manager->FindControl(2020))->SelectedRow(),
                  c.selected);
        Click(CDlgBase::kCloseButton);
    });
    EXPECT_EQ(Steps(macro), c.steps);
    EXPECT_EQ(macro.MacroCommandActionNum, c.commands);
    EXPECT_TRUE(steps.empty()) << "every expected dialog opened";
}

INSTANTIATE_TEST_SUITE_P(Items, Inserting, ::testing::ValuesIn(kInsertCases), [](const auto& info) {
    return std::string(info.param.name);
});

// At 124 non-delay steps a click or a key (two steps) no longer fits but a move does; a delay
// always fits; at 125 nothing but delays does.
TEST_F(MacroDialogRun, InsertionsStopAtTheNonDelayLimit) {
    MacroRecord& macro = AddMacro(u"Full");
    // 124 alternating key steps leave room for exactly one more non-delay step.
    for (int i = 0; i < 124; ++i)
        Fill(macro, {MacroAction::Key(0x41, i % 2 == 1)});
    RunManager([&](WindowId) {
        ClickTreeRow(0);
        // Click and key items need two steps each, so both are refused with notice 237. Move right
        // 3 fits and reaches 125, the delay of 10 still fits, and move down is refused. That
        // leaves 124 + 1 + 1 = 126 steps ending in 03 00 00 0A.
        ThenConfirm();
        Insert(0);
        ThenConfirm();
        Insert(4);
        ThenType(u"3");
        Insert(6);
        EXPECT_EQ(macro.MacroCommandActionNum, 125);
        ThenType(u"10");
        Insert(3);
        ThenConfirm();
        Insert(8);
        Click(CDlgBase::kCloseButton);
    });
    EXPECT_EQ(seen, (std::vector<std::u16string>{Text(191), Attention(237), Attention(237),
                                                 Text(223), Text(220), Attention(237)}));
    EXPECT_EQ(macro.ActionCount(), 126u);
    EXPECT_EQ(Steps(macro).back(), "03 00 00 0A");
}

// A delay inserted right after a delay edits that one: two delays never follow each other.
TEST_F(MacroDialogRun, ADelayAfterADelayEditsIt) {
    MacroRecord& macro = AddMacro(u"Jump");
    Fill(macro,
         {MacroAction::Key(0x41, false), MacroAction::Delay(50), MacroAction::Key(0x41, true)});
    RunManager([&](WindowId) {
        ClickTreeRow(0);
        // Step 1 is the 50 ms delay, so inserting a delay opens its dialog on the existing 50.
        // Typing 75 stores 00 4B in place, and no second delay appears.
        ClickStep(1);
        Then([&](WindowId w) {
            EXPECT_EQ(platform.FindEdit(w, 2017)->Text(), u"50");
            platform.FindEdit(w, 2017)->SelectAll();
            platform.Type(w, u"75");
            ClickAt(w, kOk);
        });
        Insert(3);
        Click(CDlgBase::kCloseButton);
    });
    EXPECT_EQ(Steps(macro),
              (std::vector<std::string>{"41 00 00 00", "03 00 00 4B", "41 80 00 00"}));
}

TEST_F(MacroDialogRun, CancellingAnInsertionTakesItsStepsOutAgain) {
    MacroRecord& macro = AddMacro(u"Jump");
    Fill(macro, {MacroAction::Key(0x41, false)});
    RunManager([&](WindowId) {
        ClickTreeRow(0);
        // Items 3, 4 and 5 are each cancelled in their dialog. Whatever each insertion added is
        // removed, leaving the single A press and a count of 1.
        for (int item : {3, 4, 5}) {
            Then([&](WindowId w) {
                ClickAt(w, kCancel);
            });
            Insert(item);
        }
        Click(CDlgBase::kCloseButton);
    });
    EXPECT_EQ(Steps(macro), std::vector<std::string>{"41 00 00 00"});
    EXPECT_EQ(macro.MacroCommandActionNum, 1);
}

struct EditCase {
    const char* name;
    MacroAction before;
    std::optional<std::u16string> shown; // in the dialog's edit
    std::optional<std::u16string> typed;
    std::optional<int> key;
    // Opens the step's dialog by double-clicking its row instead of pressing the edit button.
    bool byDoubleClick;
    // Expected step as four hex bytes.
    std::string after;
};

// A new key keeps the old step's release flag, so A's release becomes 42 80. 20000000 ms is
// limited to E9 75 A0, that is 15300000, and an emptied delay reads as 0. A move stored as FF
// shows 1, and 500 is limited to 81. The click step opens no dialog and stays unchanged.
const EditCase kEditCases[] = {
    {"KeyKeepsItsRelease", MacroAction::Key(0x41, true), {}, {}, kB, false, "42 80 00 00"},
    {"DelayIsLimited", MacroAction::Delay(50), u"50", u"20000000", {}, true, "03 E9 75 A0"},
    {"EmptyDelayIsZero", MacroAction::Delay(50), u"50", u"", {}, false, "03 00 00 00"},
    {"MoveUp", MacroAction{{0xE6, 0, 0, 0xFF}}, u"1", u"500", {}, true, "E6 00 00 81"},
    {"MoveRight", MacroAction{{0xE5, 0, 0, 0x05}}, u"5", u"9", {}, false, "E5 00 00 09"},
    {"ClickHasNoDialog", MacroAction::Key(0xE0, false), {}, {}, {}, false, "E0 00 00 00"},
};

class Editing : public MacroDialogRun, public ::testing::WithParamInterface<EditCase> {};

// seen gets one entry for the step's dialog, so it holds two entries when a typed value or key is
// given and one otherwise.
TEST_P(Editing, TheStepsDialogChangesIt) {
    const EditCase& c = GetParam();
    MacroRecord& macro = AddMacro(u"Jump");
    Fill(macro, {c.before});
    RunManager([&](WindowId) {
        ClickTreeRow(0);
        ClickStep(0);
        if (c.typed)
            Then([&](WindowId w) {
                HeadlessEdit* edit = platform.FindEdit(w, 2017);
                ASSERT_NE(edit, nullptr);
                EXPECT_EQ(edit->Text(), *c.shown);
                edit->SelectAll();
                // For an empty value a backspace clears the selected text, leaving the edit empty
                // before Enter.
                if (c.typed->empty())
                    platform.Char(w, u'\b');
                platform.Type(w, *c.typed);
                // Enter closes the dialog and keeps the typed value.
                platform.KeyDown(w, 13);
            });
        if (c.key)
            Then([&](WindowId w) {
                platform.InjectCapturedKey(*c.key, false);
                ClickAt(w, kOk);
            });
        if (c.byDoubleClick) {
            const Point at = RowPoint(*manager, 2020, 0);
            platform.DoubleClick(manager->Window(), at);
        } else {
            Click(CMacroManagerDlg::kEditActionButton);
        }
        Click(CDlgBase::kCloseButton);
    });
    EXPECT_EQ(Steps(macro), std::vector<std::string>{c.after});
    EXPECT_EQ(seen.size(), c.typed || c.key ? 2u : 1u);
    EXPECT_TRUE(steps.empty()) << "every expected dialog opened";
}

INSTANTIATE_TEST_SUITE_P(Steps, Editing, ::testing::ValuesIn(kEditCases), [](const auto& info) {
    return std::string(info.param.name);
});

// Enter in the key dialog ends it with OK but keeps the key; Escape cancels.
TEST_F(MacroDialogRun, TheKeyDialogsEnterKeepsTheStep) {
    MacroRecord& macro = AddMacro(u"Jump");
    Fill(macro, {MacroAction::Key(0x41, false)});
    RunManager([&](WindowId) {
        ClickTreeRow(0);
        ClickStep(0);
        Then([&](WindowId w) {
            platform.InjectCapturedKey(kB, false);
            platform.KeyDown(w, 13);
        });
        Click(CMacroManagerDlg::kEditActionButton);
        Then([&](WindowId w) {
            platform.InjectCapturedKey(kB, false);
            platform.KeyDown(w, 27);
        });
        Click(CMacroManagerDlg::kEditActionButton);
        Click(CDlgBase::kCloseButton);
    });
    EXPECT_EQ(Steps(macro), std::vector<std::string>{"41 00 00 00"});
    // Each of the two key dialogs adds one entry to seen, after the one already there.
    EXPECT_EQ(seen.size(), 3u);
}

// Keys a keyboard lacks or the dialog keys themselves are picked from the list by name.
TEST_F(MacroDialogRun, TheKeyDialogOffersKeysByName) {
    MacroRecord& macro = AddMacro(u"Jump");
    Fill(macro, {MacroAction::Key(0x41, true)});
    RunManager([&](WindowId) {
        ClickTreeRow(0);
        ClickStep(0);
        Then([&](WindowId w) {
            // Clicking By name makes the dialog taller to show the key list; 30 wheel notches up
            // bring the list to its top.
            const Rect before = platform.WindowRect(w);
            ClickAt(w, {43, 81}); // "By name"
            EXPECT_GT(platform.WindowRect(w).Height(), before.Height());
            // The list scrolled to the chosen key, A; Enter lies near the top.
            for (int i = 0; i < 30; ++i)
                platform.Wheel(w, 120, {100, 150});
            ClickAt(w, {100, 70 + 2 * 20 + 10}); // the third key: Enter
            ClickAt(w, {202, 311});              // OK, below the list
        });
        Click(CMacroManagerDlg::kEditActionButton);
        Click(CDlgBase::kCloseButton);
    });
    // The key picked by name replaces the code but keeps the step's release flag, giving 0D 80.
    EXPECT_EQ(Steps(macro), std::vector<std::string>{"0D 80 00 00"});
}

TEST_F(MacroDialogRun, StepButtonsDeleteAndMoveTheSelectedStep) {
    MacroRecord& macro = AddMacro(u"Jump");
    Fill(macro,
         {MacroAction::Key(0x41, false), MacroAction::Delay(50), MacroAction::Key(0x42, false)});
    auto list = [&] {
        return static_cast<CImageShowList*>(manager->FindControl(2020));
    };
    RunManager([&](WindowId) {
        ClickTreeRow(0);
        // Step 2, the B press, moves above the delay and stays selected at row 1; moving it down
        // returns it to row 2. Deleting the last row selects the one before it, and emptying the
        // list leaves no selection (-1) and a count of 0.
        ClickStep(2);
        Click(CMacroManagerDlg::kMoveUpButton);
        EXPECT_EQ(Steps(macro),
                  (std::vector<std::string>{"41 00 00 00", "42 00 00 00", "03 00 00 32"}));
        EXPECT_EQ(list()->SelectedRow(), 1);
        Click(CMacroManagerDlg::kMoveDownButton);
        EXPECT_EQ(list()->SelectedRow(), 2);
        Click(CMacroManagerDlg::kDeleteActionButton);
        EXPECT_EQ(list()->SelectedRow(), 1) << "the last step went, the one before is selected";
        Click(CMacroManagerDlg::kDeleteActionButton);
        Click(CMacroManagerDlg::kDeleteActionButton);
        EXPECT_EQ(list()->SelectedRow(), -1);
        Click(CDlgBase::kCloseButton);
    });
    EXPECT_EQ(macro.ActionCount(), 0u);
    EXPECT_EQ(macro.MacroCommandActionNum, 0);
}

TEST_F(MacroDialogRun, LoopSettingsFollowTheRadiosAndTheCount) {
    MacroRecord& macro = AddMacro(u"Jump");
    RunManager([&](WindowId w) {
        ClickTreeRow(0);
        HeadlessEdit* count = platform.FindEdit(w, CMacroManagerDlg::kLoopCountEdit);
        ASSERT_NE(count, nullptr);
        // The count edit starts shown with 1. The repeat-held radio sets type 1 and hides it,
        // toggle sets 4, and count sets 2 and shows and focuses the edit. Typed counts are clamped
        // to 255 and an emptied edit falls back to 1. A non-digit raises notice 175 and leaves the
        // stored 12.
        EXPECT_TRUE(count->IsShown());
        EXPECT_EQ(count->Text(), u"1");
        Click(CMacroManagerDlg::kLoopRepeatHeld);
        EXPECT_EQ(macro.MacroKeyLoopType, 1);
        EXPECT_FALSE(count->IsShown());
        Click(CMacroManagerDlg::kLoopToggle);
        EXPECT_EQ(macro.MacroKeyLoopType, 4);
        Click(CMacroManagerDlg::kLoopCount);
        EXPECT_EQ(macro.MacroKeyLoopType, 2);
        EXPECT_TRUE(count->IsShown());
        EXPECT_TRUE(count->HasFocus());
        platform.Type(w, u"300");
        EXPECT_EQ(macro.MacroKeyLoopNum, 255);
        EXPECT_EQ(count->Text(), u"255");
        count->SelectAll();
        platform.Char(w, u'\b');
        EXPECT_EQ(macro.MacroKeyLoopNum, 1);
        EXPECT_EQ(count->Text(), u"1");
        count->SelectAll();
        platform.Type(w, u"12");
        EXPECT_EQ(macro.MacroKeyLoopNum, 12);
        ThenConfirm();
        platform.Char(w, u'x');
        platform.KeyDown(w, 13); // swallowed: the manager stays open
        Click(CDlgBase::kCloseButton);
    });
    EXPECT_EQ(seen, (std::vector<std::u16string>{Text(191), Attention(175)}));
    EXPECT_EQ(macro.MacroKeyLoopNum, 12);
}

} // namespace
