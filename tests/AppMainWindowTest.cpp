/*
 * Drives the whole program through the ProgramRun fixture: clicks on main-window controls and
 * popup menu rows, with dialogs answered by the `dialogUser` callback, and checks what the
 * emulated mouse records and what lands in the profile file. A change goes into the model at once,
 * reaches the mouse only after the 20 ms advance that fires the apply timer, and is written to the
 * profile file about ten seconds later. Other tests cover unplugging and replugging the mouse, the
 * battery gauge, reloading the macro library, and a mouse that refuses frames or falls silent.
 * `modals`, `Notices()` and `SentCommands()` are the fixture's records of what opened and what was
 * sent.
 */
#include "ProgramRun.h"
#include "macro/MacroLibraryFile.h"
#include "macro/ui/CMacroManagerDlg.h"
#include "settings/ButtonAssignment.h"
#include "settings/ProfileFile.h"
#include "text/TextFormat.h"
#include "ui/CBattery.h"
#include "ui/CComboButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

using apptest::ProgramRun;

// The file's write time is taken first, so an unchanged time at nine seconds shows that no save
// happened early.
TEST_F(ProgramRun, MenuChoiceGoesToTheMouseThenTheFilesTenSecondsLater) {
    const fs::path file = model.settings->ProfileSlotPath(model.settings->GetCurrentProfile());
    const auto writtenAtStart = fs::last_write_time(file);
    // Clearing the frame log makes `SentCommands()` list only the frames caused by this menu
    // choice.
    mouse.ClearFrames();

    ClickControl(2015);
    const auto windows = platform.Windows();
    ASSERT_EQ(platform.Kind(windows.back()), WindowKind::PopupList);
    const WindowId menu = windows.back();
    // Menu rows are 22 units tall and start 1 unit below the list's top, so row index 4 has its
    // centre at 1 + 4 × 22 + 11 = 100.
    const Point back{80, 1 + 4 * 22 + 11}; // the fifth row: Back
    platform.MouseMove(menu, back);
    platform.Click(menu, back);
    // The code is read back from the model rather than written out, so the test follows whatever
    // code the menu row stores.
    const ButtonFunction chosen = model.CurrentProfile().Keys[2].Value;
    EXPECT_EQ(model.CurrentProfile().Keys[2].Name, model.texts.Get(24));
    EXPECT_TRUE(SentCommands().empty()) << "nothing before timer 30";

    platform.AdvanceMs(20);
    // The button table goes out as two SetButtonTable frames, and nothing else is sent.
    EXPECT_EQ(SentCommands(), (std::vector<std::string>{"SetButtonTable", "SetButtonTable"}));
    const auto firmware = mouse.Firmware();
    EXPECT_EQ(firmware.buttons[2],
              (std::array<uint8_t, 3>{chosen.bytes[0], chosen.bytes[1], chosen.bytes[2]}));
    EXPECT_EQ(modals, std::vector<std::u16string>{u"progress"});

    // 20 ms has already passed, so this reaches 9020 ms, short of ten seconds; the next 1500 ms
    // reaches 10520 ms, past the save.
    platform.AdvanceMs(9000);
    EXPECT_EQ(fs::last_write_time(file), writtenAtStart) << "the save waits 10 s";
    platform.AdvanceMs(1500);
    ProfileSettings saved;
    ASSERT_TRUE(ProfileFile::Read(saved, file));
    EXPECT_EQ(saved.Keys[2].Value, chosen);
    EXPECT_EQ(saved.Keys[2].Name, model.texts.Get(24));
}

TEST_F(ProgramRun, TheOnlyLeftButtonIsKeptAndTheUserWarned) {
    // Keys 1 to 15 are given a non-left code, so key 0 is the only left button when the test
    // assigns a new function to it through control 2013.
    for (int key = 1; key < 16; ++key)
        model.CurrentProfile().Keys[size_t(key)].Value = ButtonFunction{{0x10, 0x04, 0x00}};
    main->Dialog().AssignButton(2013, u"Copy", ButtonFunction{{0x70, 0x01, 0x06}});
    EXPECT_EQ(model.CurrentProfile().Keys[0].Value, kLeftButtonCode);
    // The warning is not shown during the assignment itself; it opens only after the next 100 ms
    // of timers.
    EXPECT_TRUE(modals.empty());
    platform.AdvanceMs(100);
    EXPECT_EQ(modals, std::vector<std::u16string>{Attention(kLeftButtonWarningTextNumber)});
}

TEST_F(ProgramRun, RemovingTheMouseClosesSecondaryWindowsAndOpensANoticeEachTime) {
    // This dialog is owned by the main window and is open before the removal; its `Window()`
    // returning 0 afterwards shows that the removal closed it.
    CAttentionDlg open(*ui, u"", u"left open", main->Window(), WindowKind::Dialog);
    ASSERT_TRUE(open.Create());
    ASSERT_TRUE(mouse.Unplug(MouseConnection::Cable));
    // Removal is handled through the pumped message loop, so the test polls until the notice
    // exists.
    ASSERT_TRUE(PumpUntil([&] {
        return Notices().size() == 1;
    }));
    EXPECT_EQ(open.Window(), 0u) << "the dialog open before was closed";
    const WindowId first = Notices()[0];
    // The notice is topmost and has no owner, so it does not depend on the main window.
    EXPECT_TRUE(platform.IsTopmost(first));
    EXPECT_EQ(platform.Owner(first), 0u);
    ASSERT_EQ(main->OpenNotices().size(), 1u);
    EXPECT_EQ(main->OpenNotices()[0]->Message(), model.texts.Get(155));

    // Plugged and pulled again before the first notice was read: the closing on arrival takes
    // the first, the removal opens a second.
    mouse.Plug(MouseConnection::Cable);
    // Arrival alone must close the first notice; an empty list proves that before the second
    // removal.
    ASSERT_TRUE(PumpUntil([&] {
        return Notices().empty();
    }));
    mouse.Unplug(MouseConnection::Cable);
    ASSERT_TRUE(PumpUntil([&] {
        return Notices().size() == 1;
    }));
    // A different window id shows that the second removal opened a new notice instead of reusing
    // the first.
    EXPECT_NE(Notices()[0], first);
}

TEST_F(ProgramRun, NoticeOnANoticeWhenTheMouseIsStillMissing) {
    ASSERT_TRUE(mouse.Unplug(MouseConnection::Cable));
    ASSERT_TRUE(PumpUntil([&] {
        return Notices().size() == 1;
    }));
    // The mouse is still missing when the apply timer fires, so the send fails and opens a second
    // notice, with text 156, on top of the removal notice (text 155).
    main->Dialog().AssignButton(2015, u"Copy", ButtonFunction{{0x70, 0x01, 0x06}});
    platform.AdvanceMs(20);
    ASSERT_EQ(Notices().size(), 2u);
    EXPECT_EQ(main->OpenNotices().back()->Message(), model.texts.Get(156));
}

TEST_F(ProgramRun, TheSupportSequenceShowsTheContact) {
    // Each letter of the sequence is sent as a key press to the main window; after the last one,
    // exactly one modal must have opened.
    for (char letter : std::string(SupportSequence::kLetters))
        platform.KeyDown(main->Window(), letter);
    ASSERT_EQ(modals.size(), 1u);
    EXPECT_TRUE(modals[0].starts_with(u"attention ")) << "the contact is an attention dialog";
    EXPECT_NE(modals[0].find(u"support"), std::u16string::npos);
}

TEST_F(ProgramRun, TheBatteryGaugeAndTextFollowTheMouseEachSecond) {
    auto* gauge = dynamic_cast<CBattery*>(main->Dialog().FindControl(3406));
    ASSERT_NE(gauge, nullptr);
    const CControlBase* text = main->Dialog().FindControl(3405);
    ASSERT_TRUE(mouse.SetBattery(37));
    // Each poll advances one second, so the gauge gets one update per check.
    ASSERT_TRUE(PumpUntil([&] {
        platform.AdvanceMs(1000);
        return gauge->GetLevel() == 37;
    }));
    EXPECT_EQ(gauge->GetMode(), CBattery::Normal);
    EXPECT_EQ(text->GetText(), u"37%");
    EXPECT_TRUE(text->IsShown());

    ASSERT_TRUE(mouse.SetCharge(1));
    ASSERT_TRUE(PumpUntil([&] {
        platform.AdvanceMs(1000);
        return gauge->GetMode() == CBattery::Charging;
    }));
    EXPECT_FALSE(text->IsShown()) << "no percentage while charging";
    // The charging animation steps by 25 and wraps from 100 back to 25, for example 75 goes to 100
    // and 100 goes to 25.
    const int step = gauge->ChargingLevel();
    platform.AdvanceMs(1000);
    EXPECT_EQ(gauge->ChargingLevel(), step == 100 ? 25 : step + 25) << "the animation advances";

    ASSERT_TRUE(mouse.SetCharge(2));
    ASSERT_TRUE(PumpUntil([&] {
        platform.AdvanceMs(1000);
        return gauge->GetMode() == CBattery::Full;
    }));
    // Full mode shows 100 whatever level (37) was reported before.
    EXPECT_EQ(gauge->GetLevel(), 100);
    EXPECT_TRUE(text->IsShown());
}

TEST_F(ProgramRun, TheCableIconShowsWhileTheMouseIsPluggedIn) {
    // At start the mouse is on the cable, so control 3409 is shown and 3410 is hidden; after a
    // switch to the receiver, 3410 must appear.
    EXPECT_TRUE(main->Dialog().FindControl(3409)->IsShown());
    EXPECT_FALSE(main->Dialog().FindControl(3410)->IsShown());
    ASSERT_TRUE(mouse.Unplug(MouseConnection::Cable));
    ASSERT_TRUE(PumpUntil([&] {
        return !main->Dialog().FindControl(3409)->IsShown();
    }));
    ASSERT_TRUE(mouse.Plug(MouseConnection::Receiver));
    ASSERT_TRUE(PumpUntil([&] {
        return main->Dialog().FindControl(3410)->IsShown();
    }));
}

TEST_F(ProgramRun, TheMacroManagerButtonReadsTheLibraryAgainAndResendsMacroButtons) {
    mouse.ClearFrames();
    // With no key holding a macro, the manager opens and closes without sending anything.
    ClickControl(2062);
    EXPECT_TRUE(SentCommands().empty()) << "no key holds a macro";
    EXPECT_EQ(modals, std::vector<std::u16string>{u"macro library"});

    // Key 9 holds a copy of a library macro that has changed since.
    MacroLibraryTree& library = model.library;
    MacroRecord* macro =
        library.ItemAt(library.AddMacro(MacroLocation::None(), u"Reload"))->macro.get();
    KeyAssignment& key = model.CurrentProfile().Keys[9];
    key.Value = kMacroCode;
    key.MacroKeyIndex = macro->MacroKeyIndex;
    key.AssignMacro(macro);
    // The actions are added after `AssignMacro`, so key 9's copy can only get them when the
    // manager's close reloads the library.
    macro->InsertAction(0, MacroAction::Key(0x41, false));
    macro->InsertAction(1, MacroAction::Key(0x41, true));
    macro->MacroCommandActionNum = 2;
    modals.clear();

    ClickControl(2062);
    EXPECT_NE(library.MacroById(key.MacroKeyIndex), nullptr) << "read back from the saved file";
    EXPECT_EQ(model.CurrentProfile().Keys[9].Macro.ActionCount(), 2u) << "a fresh copy";
    const auto sent = SentCommands();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "SetButtonTable"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "MacroBegin"), sent.end());
    EXPECT_EQ(modals, (std::vector<std::u16string>{u"macro library", u"progress"}));
    EXPECT_EQ(key.Macro.ActionCount(), 2u) << "the button holds the library's macro again";
    // Two actions at three bytes each give six bytes in slot 1.
    EXPECT_EQ(mouse.Firmware().macros[1].steps.size(), 2u * 3u);
}

TEST_F(ProgramRun, TheMacroItemRefusesASixteenthMacro) {
    MacroLibraryTree& library = model.library;
    // Keys 1 to 15 each get their own library macro, so choosing the macro item for key 0 would
    // need a sixteenth.
    for (int k = 0; k < 15; ++k) {
        MacroRecord* macro =
            library.ItemAt(library.AddMacro(MacroLocation::None(), u"M" + TextFormat::Dec(k)))
                ->macro.get();
        KeyAssignment& key = model.CurrentProfile().Keys[size_t(k + 1)];
        key.Value = kMacroCode;
        key.MacroKeyIndex = macro->MacroKeyIndex;
        key.AssignMacro(macro);
    }
    ClickControl(2013); // key 0, the left button, holds no macro
    const WindowId menu = platform.Windows().back();
    ASSERT_EQ(platform.Kind(menu), WindowKind::PopupList);
    // Row index 8 has its centre at 1 + 8 × 22 + 11 = 188.
    const Point macroRow{80, 1 + 8 * 22 + 11};
    platform.MouseMove(menu, macroRow);
    platform.Click(menu, macroRow);
    EXPECT_EQ(modals, std::vector<std::u16string>{Attention(kTooManyMacrosTextNumber)});
    EXPECT_FALSE(platform.IsWindow(menu)) << "the menu closed";
    EXPECT_EQ(model.CurrentProfile().Keys[0].Value, kLeftButtonCode);
}

TEST_F(ProgramRun, CancelledDialogItemsKeepTheFunction) {
    const ButtonFunction before = model.CurrentProfile().Keys[2].Value;
    // Rows 7, 10 and 16 open the fire-key, shortcut and quick-launch dialogs, and row 9 opens the
    // macro select dialog; none is given a choice, so `Keys[2]` keeps its value after each one.
    for (int row : {7, 9, 10, 16}) {
        ChooseMenuRow(2015, row);
        EXPECT_EQ(model.CurrentProfile().Keys[2].Value, before) << "row " << row;
    }
    EXPECT_EQ(dialogTexts, (std::vector<std::u16string>{model.texts.Get(170), model.texts.Get(180),
                                                        model.texts.Get(39)}))
        << "fire key, shortcut and quick launch open their dialogs";
    // The macro item's select dialog, closed without a choice.
    EXPECT_EQ(modals,
              (std::vector<std::u16string>{u"dialog", u"macro library", u"dialog", u"dialog"}));
    mouse.ClearFrames();
    // 100 ms is well past the 20 ms apply timer, so any frame caused by the cancelled dialogs
    // would show up here.
    platform.AdvanceMs(100);
    EXPECT_TRUE(SentCommands().empty());
}

namespace {

// The shortcut dialog's boxes and OK button, in its base units.
constexpr Rect kCtrlBox{82, 72, 93, 83};
constexpr Rect kShiftBox{25, 72, 36, 83};
constexpr Rect kAltBox{139, 72, 150, 83};
constexpr Rect kShortcutOk{260, 110, 329, 130};
constexpr Rect kFireKeyOk{260, 110, 329, 130};
constexpr Rect kQuickLaunchOk{250, 110, 319, 130};
// The quick-launch dialog's browse button, which opens the file dialog that `SetOpenFileAnswer`
// answers.
constexpr Rect kBrowse{395, 70, 417, 88};

// One scripted pass through the shortcut dialog: the modifier boxes to tick, the keys to press and
// release, and the name and bytes expected on key 2.
struct ShortcutRun {
    const char* what;
    std::vector<Rect> boxes;
    std::vector<int> keys; // pressed and released
    std::u16string name;   // empty: nothing is assigned
    // Left as zeros in runs that assign nothing, where it is never compared.
    std::array<uint8_t, 3> bytes;
};

} // namespace

TEST_F(ProgramRun, TheShortcutDialogGivesTheButtonItsCombination) {
    // A modifier ticked in a box (Alt) is enough for an assignment, but the left Shift key pressed
    // on its own (0xA0) is not, and neither is an empty dialog.
    const ShortcutRun runs[] = {
        {"ctrl shift S", {kCtrlBox, kShiftBox}, {0x53}, u"Ctrl+Shift+S", {0x70, 0x03, 0x16}},
        {"alt alone", {kAltBox}, {}, u"Alt", {0x70, 0x04, 0x00}},
        {"left shift only", {}, {0xA0}, u"", {}},
        {"nothing", {}, {}, u"", {}},
    };
    for (const ShortcutRun& run : runs) {
        SCOPED_TRACE(run.what);
        // Taken for each run, because earlier runs have already changed key 2.
        const KeyAssignment before = model.CurrentProfile().Keys[2];
        mouse.ClearFrames();
        dialogUser = [&](WindowId w) {
            for (const Rect& box : run.boxes)
                ClickBase(w, box);
            for (int vk : run.keys) {
                // Keys are injected as captured key-down then key-up, the way the dialog's key
                // capture sees them.
                platform.InjectCapturedKey(vk, false);
                platform.InjectCapturedKey(vk, true);
            }
            ClickBase(w, kShortcutOk);
        };
        // Row 10 of key 2's menu opens the shortcut dialog; the 20 ms advance then sends any
        // change.
        ChooseMenuRow(2015, 10);
        platform.AdvanceMs(20);
        const KeyAssignment& key = model.CurrentProfile().Keys[2];
        if (run.name.empty()) {
            EXPECT_EQ(key.Value, before.Value);
            EXPECT_EQ(key.Name, before.Name);
            EXPECT_TRUE(SentCommands().empty()) << "nothing goes to the mouse";
            continue;
        }
        EXPECT_EQ(key.Name, run.name);
        EXPECT_EQ(key.Value.bytes, run.bytes);
        EXPECT_EQ(ButtonText(2015), run.name) << "the button control shows it";
        EXPECT_EQ(mouse.Firmware().buttons[2], run.bytes);
    }
}

TEST_F(ProgramRun, TheFireKeyDialogChecksItsValuesAndGivesTheButtonThem) {
    dialogUser = [&](WindowId w) {
        // When the dialog opens, the focused edit is the first value, showing 50.
        HeadlessEdit* first = platform.FocusedEdit();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Text(), u"50");
        first->SelectAll();
        platform.Type(w, u"4");
        ClickBase(w, kFireKeyOk);
        EXPECT_TRUE(platform.IsWindow(w)) << "4 is refused";
        first->SelectAll();
        platform.Type(w, u"300");
        // 300 is clamped to 255 only when the dialog's timer next runs, which the 100 ms advance
        // triggers.
        platform.AdvanceMs(100);
        EXPECT_EQ(first->Text(), u"255") << "at the next tick";
        first->SelectAll();
        platform.Type(w, u"5");
        ClickBase(w, kFireKeyOk);
    };
    ChooseMenuRow(2015, 7);
    // Two attention dialogs with text 174 open while the user types, and the final 5 is accepted.
    EXPECT_EQ(modals, (std::vector<std::u16string>{u"dialog", Attention(174), Attention(174)}));
    EXPECT_EQ(dialogTexts, std::vector<std::u16string>{model.texts.Get(170)});
    const KeyAssignment& key = model.CurrentProfile().Keys[2];
    EXPECT_EQ(key.Name, model.texts.Get(26));
    // The accepted value 5 appears as the middle byte of the stored code.
    EXPECT_EQ(key.Value.bytes, (std::array<uint8_t, 3>{0x30, 0x05, 0x00}));
    platform.AdvanceMs(20);
    EXPECT_EQ(mouse.Firmware().buttons[2], (std::array<uint8_t, 3>{0x30, 0x05, 0x00}));
}

TEST_F(ProgramRun, QuickLaunchWithoutBrowsingStoresTheCodeWithEmptyTexts) {
    dialogUser = [&](WindowId w) {
        // OK without browsing still stores the code, with an empty name and URL.
        ClickBase(w, kQuickLaunchOk);
    };
    ChooseMenuRow(2015, 16);
    const KeyAssignment& key = model.CurrentProfile().Keys[2];
    EXPECT_EQ(key.Value.bytes, (std::array<uint8_t, 3>{0x60, 0x05, 0x00}));
    EXPECT_EQ(key.Name, u"");
    EXPECT_EQ(key.URL, u"");
    platform.AdvanceMs(20);
    EXPECT_EQ(mouse.Firmware().buttons[2], (std::array<uint8_t, 3>{0x60, 0x05, 0x00}));
}

// The mouse reports a button by number; only the path stored on that quick-launch key starts.
TEST_F(ProgramRun, ALaunchReportStartsTheStoredProgramAndNothingElse) {
#ifdef _WIN32
    GTEST_SKIP() << "a shell script with an executable bit does not exist on Windows";
#endif
    const fs::path marker = base / "launched.txt";
    const fs::path script = base / "start game.sh";
    // The script writes its own `$0` into the marker file; comparing that line with the full path,
    // space included, shows the path reached the shell as a single argument.
    std::ofstream(script) << "#!/bin/sh\necho \"$0\" > '" << marker.string() << "'\n";
    // Without the owner's execute bit the script could not be started.
    fs::permissions(script, fs::perms::owner_exec, fs::perm_options::add);

    platform.SetOpenFileAnswer(script.u16string());
    dialogUser = [&](WindowId w) {
        ClickBase(w, kBrowse);
        ClickBase(w, kQuickLaunchOk);
    };
    ChooseMenuRow(2015, 16);
    const KeyAssignment& key = model.CurrentProfile().Keys[2];
    EXPECT_EQ(key.URL, script.u16string());
    EXPECT_EQ(key.Name, u"start game.sh");
    platform.AdvanceMs(20);
    ASSERT_EQ(mouse.Firmware().buttons[2], (std::array<uint8_t, 3>{0x60, 0x05, 0x00}));

    // Button numbers in launch reports start at 1, so report 3 means key 2.
    ASSERT_TRUE(mouse.Launch(1)); // the left button: no program of its own
    ASSERT_TRUE(mouse.Launch(3)); // key 2
    ASSERT_TRUE(PumpUntil([&] {
        return fs::exists(marker) && fs::file_size(marker) > 0;
    })) << "the script did not run";
    std::ifstream written(marker);
    std::string line;
    std::getline(written, line);
    EXPECT_EQ(line, script.string());
    // Only one launch is recorded, so the report for button 1 started nothing.
    EXPECT_EQ(platform.Launched(), std::vector<std::u16string>{script.u16string()});
}

TEST_F(ProgramRun, AProfileChosenOnTheMouseIsShownThenSentAfterTheDisplayCloses) {
    // The modulo wraps the five slots, so from profile 4 the next one is 0.
    const unsigned next = (model.settings->GetCurrentProfile() + 1) % 5;
    model.profiles[next].Keys[2].Name = u"Next profile's key";
    model.profiles[next].Keys[2].Value = ButtonFunction{{0x10, 0x04, 0x00}};
    mouse.ClearFrames();
    ASSERT_TRUE(mouse.SetProfile(int(next)));
    ASSERT_TRUE(PumpUntil([&] {
        return main->Shell().Osd().IsShown();
    }));
    const auto* key = dynamic_cast<const CComboButton*>(main->Dialog().FindControl(2015));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->ValueText(), u"Next profile's key") << "the pages show the new profile";
    EXPECT_TRUE(SentCommands().empty()) << "nothing while the display is up";

    // 1820 ms is enough for the display to close and for the apply timer to run after it.
    platform.AdvanceMs(6 * 300 + 20);
    EXPECT_FALSE(main->Shell().Osd().IsShown());
    const auto sent = SentCommands();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "SetButtonTable"), sent.end());
    EXPECT_EQ(mouse.Firmware().buttons[2], (std::array<uint8_t, 3>{0x10, 0x04, 0x00}));
    EXPECT_EQ(modals, std::vector<std::u16string>{u"progress"});
}

TEST_F(ProgramRun, TheTitleButtonsHideTheWindowAndASecondStartBringsItBack) {
    for (int button : {2001, 2002}) {
        ASSERT_TRUE(platform.IsVisible(main->Window()));
        ClickControl(button);
        EXPECT_FALSE(platform.IsVisible(main->Window())) << button;
        EXPECT_TRUE(platform.IsWindow(main->Window())) << "the program keeps running";
        // After each hide, the test sends message 2999 to the window, which must make it visible
        // before the next button is tried.
        platform.Send(main->Window(), 2999, 0, 0);
    }
    EXPECT_TRUE(platform.IsVisible(main->Window()));
}

// A mouse that stops taking what it is sent: the user hears so instead of seeing the progress
// bar, and nothing is lost once the mouse takes frames again.
TEST_F(ProgramRun, AMouseThatNeverAcknowledgesGetsTheNoticeAndTheBlocksLater) {
    const auto before = mouse.Firmware().buttons;
    // Every frame is refused, so the sender gives up, shows notice 156 instead of the progress
    // bar, and the firmware keeps its old table.
    mouse.NakAll();
    main->Dialog().AssignButton(2015, u"Copy", ButtonFunction{{0x70, 0x01, 0x06}});
    platform.AdvanceMs(20);
    EXPECT_TRUE(modals.empty()) << "no progress bar after a give-up";
    ASSERT_EQ(main->OpenNotices().size(), 1u);
    EXPECT_EQ(main->OpenNotices()[0]->Message(), model.texts.Get(156));
    EXPECT_EQ(mouse.Firmware().buttons, before);

    // Once no frames are refused, the next apply sends the table with both the earlier Copy, still
    // held in the model, and the new Paste.
    mouse.NakFrames(0);
    main->Dialog().AssignButton(2016, u"Paste", ButtonFunction{{0x70, 0x01, 0x19}});
    platform.AdvanceMs(20);
    EXPECT_EQ(mouse.Firmware().buttons[2], (std::array<uint8_t, 3>{0x70, 0x01, 0x06}));
    EXPECT_EQ(mouse.Firmware().buttons[3], (std::array<uint8_t, 3>{0x70, 0x01, 0x19}));
    EXPECT_EQ(modals, std::vector<std::u16string>{u"progress"});
}

TEST_F(ProgramRun, AMouseFallingSilentMidMacroGetsEverythingWhenItComesBack) {
    // The macro manager saves the library it holds when it closes.
    MacroLibraryTree& edited = model.library;
    MacroRecord* macro =
        edited.ItemAt(edited.AddMacro(MacroLocation::None(), u"Long"))->macro.get();
    // Forty actions alternate press and release, cycling through the letters A to Z.
    for (uint32_t i = 0; i < 40; ++i)
        macro->InsertAction(i, MacroAction::Key(uint8_t(0x41 + i % 26), i % 2 == 1));
    macro->SetActionCount(40);
    macro->MacroCommandActionNum = 40;
    ASSERT_TRUE(
        SaveLibraryFile(edited, LibraryFilePath(model.folders.data), MacroLocation::None()));
    KeyAssignment& key = model.CurrentProfile().Keys[9];
    key.Value = kMacroCode;
    key.MacroKeyIndex = macro->MacroKeyIndex;
    key.AssignMacro(macro);
    const CommandSender& sender = main->Shell().Session().Sender();
    mouse.ClearFrames();
    // 40 actions × 3 bytes = 120 bytes, which in 25-byte chunks makes five chunks; the mouse goes
    // silent after the second one.
    mouse.GoSilentDuringMacroUpload(2);
    ClickControl(2062);
    EXPECT_TRUE(mouse.Silent());
    // Recorded after the silence began, so a later assignment can be checked for writing nothing
    // at all.
    const uint64_t written = sender.FramesWritten();
    EXPECT_EQ(mouse.Frames().back().bytes[3], 0x15) << "the second of five chunks was the last";
    EXPECT_EQ(modals, std::vector<std::u16string>{u"macro library"});
    modals.clear();
    ASSERT_EQ(main->OpenNotices().size(), 1u);
    EXPECT_EQ(main->OpenNotices()[0]->Message(), model.texts.Get(156));

    main->Dialog().AssignButton(2015, u"Copy", ButtonFunction{{0x70, 0x01, 0x06}});
    platform.AdvanceMs(20);
    EXPECT_EQ(sender.FramesWritten(), written) << "a silent mouse is not asked again";
    EXPECT_EQ(main->OpenNotices().size(), 2u);

    mouse.ComeBack();
    // Each poll advances 20 ms until the resend after the comeback opens its progress bar.
    ASSERT_TRUE(PumpUntil([&] {
        platform.AdvanceMs(20);
        return !modals.empty();
    }));
    EXPECT_EQ(modals, std::vector<std::u16string>{u"progress"});
    const FirmwareState f = mouse.Firmware();
    // 40 × 3 = 120 bytes.
    EXPECT_EQ(f.macros[1].steps.size(), 120u) << "all 40 steps of the macro";
    EXPECT_EQ(f.buttons[9][0], 0x90);
    EXPECT_EQ(f.buttons[2], (std::array<uint8_t, 3>{0x70, 0x01, 0x06}));
}

TEST_F(ProgramRun, AMouseThatTakesTheOpenButNeverAnswersHoldsNothingUp) {
    // The mouse takes the first write but never answers it; exactly one frame is written, with no
    // retry, no progress bar and one notice, while the model keeps the new function.
    mouse.GoSilent();
    const CommandSender& sender = main->Shell().Session().Sender();
    const uint64_t written = sender.FramesWritten();
    main->Dialog().AssignButton(2015, u"Copy", ButtonFunction{{0x70, 0x01, 0x06}});
    platform.AdvanceMs(20);
    EXPECT_EQ(sender.FramesWritten(), written + 1) << "the first write timed out: no repeat";
    EXPECT_TRUE(modals.empty());
    ASSERT_EQ(main->OpenNotices().size(), 1u);
    EXPECT_EQ(main->OpenNotices()[0]->Message(), model.texts.Get(156));
    EXPECT_TRUE(model.CurrentProfile().Keys[2].Value == (ButtonFunction{{0x70, 0x01, 0x06}}))
        << "the change is kept, to be saved and sent later";
}
