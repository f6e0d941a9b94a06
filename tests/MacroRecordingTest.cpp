/*
 * Drives the macro manager dialog through the shared MacroDialogRun fixture to check keyboard
 * recording. The user clicks a macro row, optionally turns on delay recording, and presses the
 * record button to start and stop, while keys are injected through the platform's capture hook.
 * Steps are compared as four hex bytes, with delays starting 03. The library file is reloaded to
 * show that stopping, or reaching the step limit, saved it. Separate tests cover the limit, the
 * notice when no macro is chosen, and an insertion dialog taking the hook during a recording.
 */
#include "MacroUiTestSupport.h"
#include "macro/MacroRecorder.h"

#include <algorithm>
#include <tuple>

namespace {

using macro_test::MacroDialogRun;
using macro_test::Steps;
using Key = std::tuple<int, bool, uint32_t>; // virtual-key code, release, time in ms

constexpr int kA = 0x41;
constexpr int kB = 0x42;

struct RecordCase {
    const char* name;
    bool delays;
    std::vector<Key> keys;
    std::vector<std::string> steps;
};

// A delay step holds the gap in milliseconds in its last bytes, so 1120 - 1000 = 120 becomes 00
// 78. Repeated presses at 30 and 60 add nothing, so the release at 500 gives 01 F4. A 10000 ms gap
// is capped at 0F FF. Codes 1 and 2 are dropped along with their times, giving 40 - 10 = 30 (1E).
// Time differences wrap at 2^31, so 0x10 - 0x7FFFFFF0 gives 0x20.
const RecordCase kRecordCases[] = {
    {"PressAndReleaseWithoutDelays",
     false,
     {{kA, false, 1000}, {kA, true, 1120}},
     {"41 00 00 00", "41 80 00 00"}},
    {"PressAndReleaseWithDelays",
     true,
     {{kA, false, 1000}, {kA, true, 1120}},
     {"41 00 00 00", "03 00 00 78", "41 80 00 00"}},
    {"HeldKeyRepeatsItsPressOnce",
     true,
     {{kA, false, 0}, {kA, false, 30}, {kA, false, 60}, {kA, true, 500}},
     {"41 00 00 00", "03 00 01 F4", "41 80 00 00"}},
    {"TenSecondGapIsCapped",
     true,
     {{kA, false, 0}, {kA, true, 10000}},
     {"41 00 00 00", "03 00 0F FF", "41 80 00 00"}},
    {"MouseButtonCodesAreIgnored",
     true,
     {{1, false, 0}, {kB, false, 10}, {2, true, 20}, {kB, true, 40}},
     {"42 00 00 00", "03 00 00 1E", "42 80 00 00"}},
    {"TimeWrapsAtTwoToTheThirtyOne",
     true,
     {{kA, false, 0x7FFFFFF0}, {kA, true, 0x10}},
     {"41 00 00 00", "03 00 00 20", "41 80 00 00"}},
};

class Recording : public MacroDialogRun, public ::testing::WithParamInterface<RecordCase> {};

// The user selects the macro, sets the delay option, records the keys and closes the manager;
// the macro holds the steps and so does the library file.
TEST_P(Recording, KeysBecomeStepsAndTheLibraryIsSaved) {
    const RecordCase& c = GetParam();
    MacroRecord& macro = AddMacro(u"Jump");
    Fill(macro, {MacroAction::Key(0x20, false)}); // emptied by the recording
    RunManager([&](WindowId) {
        ClickTreeRow(0);
        if (c.delays)
            Click(CMacroManagerDlg::kRecordDelays);
        Click(CMacroManagerDlg::kRecordButton);
        EXPECT_TRUE(manager->IsRecording());
        EXPECT_EQ(macro.ActionCount(), 0u);
        InjectKeys(c.keys);
        Click(CMacroManagerDlg::kRecordButton);
        EXPECT_FALSE(manager->IsRecording());
        // Stopping must release the key capture hook, which KeyCaptureWindow then reports as 0.
        EXPECT_EQ(platform.KeyCaptureWindow(), 0u);
        Click(CDlgBase::kCloseButton);
    });
    EXPECT_EQ(Steps(macro), c.steps);
    // Every step not starting with 03 is a key step, so this count must match
    // MacroCommandActionNum as kept by the recording.
    const auto commands = std::count_if(c.steps.begin(), c.steps.end(), [](const std::string& s) {
        return !s.starts_with("03");
    });
    EXPECT_EQ(macro.MacroCommandActionNum, commands);
    MacroLibraryTree saved;
    // Reading the file from disk shows that the steps reached the library file and not only the
    // macro in memory.
    ASSERT_TRUE(LoadLibraryFile(file, saved));
    EXPECT_EQ(Steps(*saved.ItemAt(MacroLocation::At(0))->macro), c.steps);
    EXPECT_EQ(seen, std::vector<std::u16string>{Text(191)});
}

INSTANTIATE_TEST_SUITE_P(Cases, Recording, ::testing::ValuesIn(kRecordCases), [](const auto& info) {
    return std::string(info.param.name);
});

// The 125th non-delay step is the last: the next key stops the recording with the limit
// notice, and the library file holds the full macro.
TEST_F(MacroDialogRun, TheStepLimitStopsTheRecordingAndSaves) {
    for (bool delays : {false, true}) {
        SCOPED_TRACE(delays ? "with delays" : "without delays");
        // Clears the library and the shown texts so the second pass starts from an empty manager.
        library.ClearLibrary();
        seen.clear();
        MacroRecord& macro = AddMacro(u"Long");
        RunManager([&](WindowId) {
            ClickTreeRow(0);
            if (delays)
                Click(CMacroManagerDlg::kRecordDelays);
            Click(CMacroManagerDlg::kRecordButton);
            // Alternating presses and releases of A 10 ms apart give 125 key steps, the limit.
            // With delays there are also 124 gaps of 10 ms, for 249 steps in all. The last index,
            // 124, is even, so the last step is a press.
            for (int i = 0; i < 125; ++i)
                platform.InjectCapturedKey(kA, i % 2 == 1, uint32_t(i * 10));
            EXPECT_TRUE(manager->IsRecording());
            // Queues the answer to the notice that the next key raises.
            ThenConfirm();
            platform.InjectCapturedKey(kB, false, 2000);
            EXPECT_FALSE(manager->IsRecording());
            EXPECT_EQ(platform.KeyCaptureWindow(), 0u);
            // Keys after the stop record nothing.
            platform.InjectCapturedKey(kB, true, 2100);
            EXPECT_EQ(macro.MacroCommandActionNum, 125);
            MacroLibraryTree saved;
            ASSERT_TRUE(LoadLibraryFile(file, saved));
            EXPECT_EQ(saved.ItemAt(MacroLocation::At(0))->macro->ActionCount(),
                      delays ? 249u : 125u);
            Click(CDlgBase::kCloseButton);
        });
        EXPECT_EQ(seen, (std::vector<std::u16string>{Text(191), Attention(235)}));
        EXPECT_EQ(Steps(macro).back(), "41 00 00 00");
    }
}

// No tree row is clicked, so no macro is current and the record button raises notice 234 instead
// of starting; ThenConfirm queues the answer beforehand.
TEST_F(MacroDialogRun, RecordingWithoutAMacroAsksForOne) {
    AddMacro(u"Jump");
    RunManager([&](WindowId) {
        ThenConfirm();
        Click(CMacroManagerDlg::kRecordButton);
        EXPECT_FALSE(manager->IsRecording());
        EXPECT_EQ(platform.KeyCaptureWindow(), 0u);
        Click(CDlgBase::kCloseButton);
    });
    EXPECT_EQ(seen, (std::vector<std::u16string>{Text(191), Attention(234)}));
}

// While recording only the record button and the insert list take input; an insertion stops
// the keyboard hook for its dialog and the recording goes on afterwards.
TEST_F(MacroDialogRun, AnInsertionDuringARecordingKeepsRecording) {
    MacroRecord& macro = AddMacro(u"Jump");
    AddMacro(u"Other");
    RunManager([&](WindowId) {
        ClickTreeRow(0);
        Click(CMacroManagerDlg::kRecordButton);
        platform.InjectCapturedKey(kA, false, 0);
        ClickTreeRow(1); // the tree takes no input now
        EXPECT_EQ(manager->CurrentMacro(), &macro);
        // The key dialog holds the hook, so the B press at 5 becomes the dialog's key. OK then
        // inserts a B press, a 50 ms delay and a B release after A's press.
        Then([&](WindowId w) {
            EXPECT_EQ(platform.KeyCaptureWindow(), w) << "the key dialog has the hook";
            platform.InjectCapturedKey(kB, false, 5);
            ClickAt(w, {202, 81});
        });
        Insert(4);
        // Once the dialog closes, the hook returns to the manager. The release of A at 50 is
        // appended with no delay step because delay recording is off.
        EXPECT_EQ(platform.KeyCaptureWindow(), manager->Window());
        platform.InjectCapturedKey(kA, true, 50);
        Click(CMacroManagerDlg::kRecordButton);
        Click(CDlgBase::kCloseButton);
    });
    EXPECT_EQ(Steps(macro), (std::vector<std::string>{"41 00 00 00", "42 00 00 00", "03 00 00 32",
                                                      "42 80 00 00", "41 80 00 00"}));
    EXPECT_EQ(macro.MacroCommandActionNum, 4);
}

} // namespace
