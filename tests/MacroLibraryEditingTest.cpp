/*
 * Runs the macro manager dialog with scripted steps and checks how it edits the library: new
 * items, rename, delete, export, import and saving on close. Steps queued with Then, ThenType and
 * ThenConfirm answer, in order, the dialogs and messages the manager opens. Click, ChooseFromMenu
 * and ClickTreeRow act on the manager itself. seen records in order the texts shown; each manager
 * run begins with Text(191).
 */
#include "MacroUiTestSupport.h"
#include "macro/MacroExchange.h"
#include "settings/ButtonAssignment.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;
using macro_test::MacroDialogRun;

// Context menu commands, in the order of its items.
constexpr int kNewMacro = 0;
constexpr int kNewFolder = 1;
constexpr int kExportMacro = 2;
constexpr int kImportMacro = 3;
constexpr int kRename = 4;
constexpr int kDelete = 5;
constexpr int kImportGroup = 6;

// Names of the visible rows from top to bottom; children of closed folders are left out.
std::vector<std::u16string> Names(const MacroLibraryTree& tree) {
    std::vector<std::u16string> names;
    for (int row = 0; row < tree.VisibleRowCount(); ++row)
        names.push_back(tree.ItemAt(tree.RowToLocation(row))->name);
    return names;
}

TEST_F(MacroDialogRun, NewMacroAndFolderGoWhereTheSelectionSays) {
    AddMacro(u"Walk");
    RunManager([&](WindowId) {
        ThenType(u"Games");
        // Row 5 is below the only row, Walk, so the folder goes to the top level at At(1) and
        // becomes the selection.
        ChooseFromMenu(5, kNewFolder); // below the rows: nothing selected
        EXPECT_EQ(selection, MacroLocation::At(1));
        ThenType(u"Jump");
        // With a folder selected, the new macro goes inside it as its first child.
        Click(CMacroManagerDlg::kNewMacroButton); // inside the selected folder, which opens
        EXPECT_EQ(selection, MacroLocation::At(1, 0));
        EXPECT_EQ(manager->CurrentMacro(), library.ItemAt(selection)->macro.get());
        ThenType(u"");
        Click(CMacroManagerDlg::kNewMacroButton);
        ThenType(u"Jump");
        // After the empty name is refused (242), a second Jump in the same folder is refused too
        // (241); the next dialog is then cancelled.
        ChooseFromMenu(1, kNewMacro); // the folder again: a second Jump inside it
        Then([&](WindowId w) {
            ClickAt(w, {272, 81});
        }); // Cancel
        Click(CMacroManagerDlg::kNewMacroButton);
        Click(CDlgBase::kCloseButton);
    });
    EXPECT_EQ(Names(library), (std::vector<std::u16string>{u"Walk", u"Games", u"Jump"}));
    // Each macro-name dialog shows 239 and the folder dialog 243; the refusals follow the dialogs
    // they answer.
    EXPECT_EQ(seen,
              (std::vector<std::u16string>{Text(191), Text(243), Text(239), Text(239),
                                           Attention(242), Text(239), Attention(241), Text(239)}));
    EXPECT_EQ(selection, MacroLocation::None()) << "closing forgets the selection";
}

struct RenameCase {
    const char* name;
    std::u16string typed;
    std::vector<std::u16string> seenAfterDialog;
    std::u16string nameAfter;
};

// Retyping the old name shows no message. An empty name or a sibling's name shows a message and
// keeps Jump, and a new name is taken.
const RenameCase kRenameCases[] = {
    {"UnchangedCountsAsCancel", u"Jump", {}, u"Jump"},
    {"EmptyIsRefused", u"", {u"attention The name must not be empty."}, u"Jump"},
    {"SiblingNameIsRefused", u"Walk", {u"attention The name already exists."}, u"Jump"},
    {"NewNameIsTaken", u"Hop", {}, u"Hop"},
};

class Renaming : public MacroDialogRun, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(Renaming, TheRenameDialogsResult) {
    const RenameCase& c = GetParam();
    AddMacro(u"Jump");
    AddMacro(u"Walk");
    RunManager([&](WindowId) {
        Then([&](WindowId w) {
            EXPECT_EQ(platform.FindEdit(w, 2017)->Text(), u"Jump");
            platform.FindEdit(w, 2017)->SelectAll();
            // An empty string types nothing, so a backspace clears the selected text instead.
            if (c.typed.empty())
                platform.Char(w, u'\b');
            platform.Type(w, c.typed);
            platform.KeyDown(w, 13);
        });
        ThenConfirm();
        ChooseFromMenu(0, kRename);
        Click(CDlgBase::kCloseButton);
    });
    // Each run shows 191 and the rename dialog's 238 before any message.
    std::vector<std::u16string> expected{Text(191), Text(238)};
    expected.insert(expected.end(), c.seenAfterDialog.begin(), c.seenAfterDialog.end());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(library.ItemAt(MacroLocation::At(0))->name, c.nameAfter);
}

INSTANTIATE_TEST_SUITE_P(Names, Renaming, ::testing::ValuesIn(kRenameCases), [](const auto& info) {
    return std::string(info.param.name);
});

// A macro that a button of the current profile plays stays; an unused one goes after the
// question is confirmed.
TEST_F(MacroDialogRun, DeleteAsksAndRefusesAMacroInUse) {
    AddMacro(u"Walk");
    const MacroRecord& used = AddMacro(u"Jump");
    // Key 3 plays Jump, so Jump is in use.
    profile.Keys[3].Value = kMacroCode;
    profile.Keys[3].MacroKeyIndex = used.MacroKeyIndex;
    RunManager([&](WindowId) {
        ThenConfirm();
        // With nothing selected, only message 233 appears.
        Click(CMacroManagerDlg::kDeleteItemButton); // nothing selected
        ClickTreeRow(1);
        ThenConfirm();
        ThenConfirm();
        // With Jump selected, the question 232 is confirmed, and then 257 refuses the macro in
        // use.
        Click(CMacroManagerDlg::kDeleteItemButton);
        Then([&](WindowId w) {
            ClickAt(w, {303, 15});
        }); // the question closed: no
        // Walk is on row 0. The first question is closed without confirming, so Walk stays; the
        // second is confirmed and removes it, leaving no current macro.
        ChooseFromMenu(0, kDelete);
        ThenConfirm();
        ChooseFromMenu(0, kDelete);
        EXPECT_EQ(manager->CurrentMacro(), nullptr);
        Click(CDlgBase::kCloseButton);
    });
    EXPECT_EQ(Names(library), std::vector<std::u16string>{u"Jump"});
    EXPECT_EQ(seen, (std::vector<std::u16string>{Text(191), Attention(233), Attention(232),
                                                 Attention(257), Attention(232), Attention(232)}));
}

// The third of five macros exported as a macro file and imported as a group into another
// library brings the third, fourth and fifth, with fresh identifiers.
TEST_F(MacroDialogRun, ExportingTheThirdOfFiveAndImportingTakesTheRest) {
    for (auto name : {u"m1", u"m2", u"m3", u"m4", u"m5"})
        AddMacro(name);
    // The save dialog's answer is set before the run.
    const fs::path exported = base / "m3.mkf";
    platform.SetSaveFileAnswer(exported.u16string());
    RunManager([&](WindowId) {
        ChooseFromMenu(2, kExportMacro);
        Click(CDlgBase::kCloseButton);
    });
    ASSERT_EQ(platform.FileDialogs().size(), 1u);
    EXPECT_EQ(platform.FileDialogs()[0].request.initialName, u"m3.mkf");
    EXPECT_EQ(platform.FileDialogs()[0].request.title, Text(253));

    library.ClearLibrary();
    // mine takes 40, so the imported m3 gets 41.
    library.NextMacroIndex = 40;
    AddMacro(u"mine");
    platform.SetOpenFileAnswer(exported.u16string());
    RunManager([&](WindowId) {
        // Row 5 is below the only row, so nothing is selected and the items follow mine at the top
        // level.
        ChooseFromMenu(5, kImportGroup);
        EXPECT_EQ(selection, MacroLocation::At(3)) << "the last imported item is selected";
        Click(CDlgBase::kCloseButton);
    });
    EXPECT_EQ(Names(library), (std::vector<std::u16string>{u"mine", u"m3", u"m4", u"m5"}));
    EXPECT_EQ(library.ItemAt(MacroLocation::At(1))->macro->MacroKeyIndex, 41u);
    EXPECT_EQ(seen, (std::vector<std::u16string>{Text(191), Text(191)}));
}

// A file that cannot be written, cannot be read or is no library file is named as such, and
// the library stays as it was.
TEST_F(MacroDialogRun, FileFaultsAreToldAndChangeNothing) {
    AddMacro(u"Jump");
    const fs::path foreign = base / "notes.mkf";
    std::ofstream(foreign) << "shopping list";
    RunManager([&](WindowId) {
        // A path inside a folder that does not exist cannot be written: 226. An absent file gives
        // 227, and a foreign one 228.
        platform.SetSaveFileAnswer((base / "missing" / "x.mkf").u16string());
        ThenConfirm();
        ChooseFromMenu(0, kExportMacro);
        platform.SetOpenFileAnswer((base / "absent.mkf").u16string());
        ThenConfirm();
        ChooseFromMenu(0, kImportMacro);
        platform.SetOpenFileAnswer(foreign.u16string());
        ThenConfirm();
        ChooseFromMenu(5, kImportGroup);
        Click(CDlgBase::kCloseButton);
    });
    EXPECT_EQ(seen, (std::vector<std::u16string>{Text(191), Attention(226), Attention(227),
                                                 Attention(228)}));
    EXPECT_EQ(Names(library), std::vector<std::u16string>{u"Jump"});
}

// Closing writes the library; a file that cannot be written is told, and the manager says so
// to its caller.
TEST_F(MacroDialogRun, ClosingSavesTheLibraryOrTellsItCouldNot) {
    AddMacro(u"Jump");
    RunManager([&](WindowId) {
        Click(CDlgBase::kCloseButton);
    });
    MacroLibraryTree saved;
    // Closing wrote the library to the fixture's file.
    ASSERT_TRUE(LoadLibraryFile(file, saved));
    EXPECT_EQ(Names(saved), std::vector<std::u16string>{u"Jump"});

    file = base / "missing" / "MacroLibraryFile.mlf";
    steps.push_back([&](WindowId w) {
        ThenConfirm();
        platform.RequestClose(w); // the window system's close writes as well
    });
    CMacroManagerDlg dialog(ui, 0, library, selection, file, {});
    dialog.DoModal();
    // After message 229, LibrarySaved reports that the write failed.
    EXPECT_FALSE(dialog.LibrarySaved());
    EXPECT_EQ(seen.back(), Attention(229));
}

} // namespace
