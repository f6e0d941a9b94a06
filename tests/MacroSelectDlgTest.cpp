/*
 * Checks the modal macro selection dialog, which reports a chosen macro to its owner window
 * through a message and not through its result. SelectRun gives the dialog a logging owner window
 * and fills the library with a Games folder holding Jump, plus a root macro Walk. The owner's
 * handler records the fixture's selection each time the choice message arrives. RunSelect queues
 * the user's actions and then runs the dialog modally.
 */
#include "HeadlessTestWindow.h"
#include "MacroUiTestSupport.h"
#include "macro/ui/CMacroSelectDlg.h"

namespace {

using macro_test::MacroDialogRun;

struct SelectRun : MacroDialogRun {
    std::vector<std::string> log;
    headless_test::LogWindow owner{log, "main"};
    WindowId ownerWindow = 0;
    std::vector<MacroLocation> chosen; // the selection each choice message found

    void SetUp() override {
        MacroDialogRun::SetUp();
        ownerWindow = platform.MakeWindow(owner, WindowKind::Main, 0, {0, 0, 1000, 700});
        // The handler reads selection as it stands when the message arrives, so chosen shows what
        // OK reported.
        owner.onMessage = [this](uint32_t message, uintptr_t wParam, intptr_t) {
            if (message == CMacroSelectDlg::kMsgMacroChosen) {
                EXPECT_EQ(wParam, uintptr_t(CMacroSelectDlg::kOkButton));
                chosen.push_back(selection);
            }
            return intptr_t(0);
        };
        library.AddFolder(MacroLocation::None(), u"Games");
        AddMacro(u"Jump", MacroLocation::At(0));
        AddMacro(u"Walk");
        library.ItemAt(MacroLocation::At(0))->IsOpen = 1;
    }
    int RunSelect(Step user) {
        steps.push_front(std::move(user));
        CMacroSelectDlg dialog(ui, ownerWindow, library, selection);
        // select points at the dialog only while DoModal runs and is cleared afterwards, because
        // the dialog is a local.
        select = &dialog;
        const int result = dialog.DoModal();
        select = nullptr;
        return result;
    }
    void ClickSelectRow(int row) { ClickAt(select->Window(), RowPoint(*select, 2015, row)); }

    CMacroSelectDlg* select = nullptr;
};

// Folders are collapsed at opening; OK asks for a macro while nothing or a folder is selected,
// and reports the macro through the owner's message before it closes.
TEST_F(SelectRun, OkWantsAMacroAndReportsItToTheOwner) {
    // With Games collapsed, row 0 is the folder and row 1 is Walk. OK with nothing selected, and
    // OK on the folder, each raise notice 234; only OK on Walk sends the message, carrying (1).
    const int result = RunSelect([&](WindowId) {
        EXPECT_EQ(library.ItemAt(MacroLocation::At(0))->IsOpen, 0);
        ThenConfirm();
        Click(*select, CMacroSelectDlg::kOkButton);
        ClickSelectRow(0);
        ThenConfirm();
        Click(*select, CMacroSelectDlg::kOkButton);
        platform.KeyDown(select->Window(), 13); // swallowed
        platform.KeyDown(select->Window(), 27);
        EXPECT_TRUE(chosen.empty());
        ClickSelectRow(1);
        Click(*select, CMacroSelectDlg::kOkButton);
    });
    EXPECT_EQ(result, DialogResult::Cancel) << "the message is the only sign of a choice";
    EXPECT_EQ(chosen, std::vector<MacroLocation>{MacroLocation::At(1)});
    EXPECT_EQ(seen, (std::vector<std::u16string>{Text(191), Attention(234), Attention(234)}));
}

TEST_F(SelectRun, TheCloseButtonChoosesNothing) {
    RunSelect([&](WindowId) {
        ClickSelectRow(1);
        Click(*select, CDlgBase::kCloseButton);
    });
    EXPECT_TRUE(chosen.empty());
}

// The wheel and the scroll bar move a long library one row at a time.
TEST_F(SelectRun, ALongLibraryScrolls) {
    // Adds 30 macros named ma0 through mz0 and ma1 through md1, enough rows to need scrolling.
    for (int i = 0; i < 30; ++i)
        AddMacro(u"m" + std::u16string(1, char16_t(u'a' + i % 26)) + char16_t(u'0' + i / 26));
    RunSelect([&](WindowId w) {
        auto* tree = static_cast<CEditShowList*>(select->FindControl(2015));
        // A wheel delta of -360 is three notches down and moves three rows, and the bar's down
        // arrow adds one more. Wheeling far either way stops at row 0 and at RowCount -
        // VisibleRows.
        platform.Wheel(w, -3 * 120, RowPoint(*select, 2015, 2));
        EXPECT_EQ(tree->FirstVisibleRow(), 3);
        const Rect bar = select->FindControl(CMacroSelectDlg::kTreeBar)->GetRect();
        ClickAt(w, {bar.left + 5, bar.bottom - 5}); // the down arrow
        EXPECT_EQ(tree->FirstVisibleRow(), 4);
        platform.Wheel(w, 100 * 120, RowPoint(*select, 2015, 2));
        EXPECT_EQ(tree->FirstVisibleRow(), 0);
        platform.Wheel(w, -100 * 120, RowPoint(*select, 2015, 2));
        EXPECT_EQ(tree->FirstVisibleRow(), tree->RowCount() - tree->VisibleRows());
        Click(*select, CDlgBase::kCloseButton);
    });
}

} // namespace
