#include "AppTestSupport.h"
#include "MouseEmulator.h"
#include "ProgramRun.h"
#include "app/AppModel.h"
#include "app/CMainWindow.h"
#include "device/hid/InProcessHidBus.h"
#include "dialogs/CProgressBarDlg.h"
#include "dialogs/SecondaryWindowTable.h"
#include "macro/MacroLibraryFile.h"
#include "platform/headless/HeadlessPlatform.h"
#include "settings/ButtonAssignment.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Base-unit points of the macro dialogs the user clicks (the headless screen has scale 1).
constexpr Point kNewMacroButton{56, 344};
constexpr Point kRecordDelays{375, 91};
constexpr Point kRecordButton{415, 62};
constexpr Point kManagerClose{512, 10};
constexpr Point kFirstTreeRow{80, 64};
constexpr Point kSelectOk{264, 344};
constexpr int kMacroMenuRow = 9;

// The whole program with the emulated mouse on the cable; every modal dialog but the progress
// bar runs the next step of the user.
struct MacroRoad : apptest::ProgramRun {
    std::deque<std::function<void(WindowId)>> steps;

    void OnModal(WindowId w) override {
        if (platform.WindowRect(w).Width() == ui->Scale(CProgressBarDlg::kWidth)) {
            for (int i = 0; i < 200 && (platform.IsTimerArmed(w, 1) || platform.IsTimerArmed(w, 2));
                 ++i)
                platform.AdvanceMs(10);
            return;
        }
        platform.Pump();
        ASSERT_FALSE(steps.empty()) << "a dialog nobody expected";
        const auto step = steps.front();
        steps.pop_front();
        step(w);
    }
};

// Record a macro in the manager, bind it to a button through the function menu's macro item,
// and the mouse receives the macro in its slot and the button table naming that slot.
TEST_F(MacroRoad, ARecordedMacroBoundToAButtonReachesTheMouse) {
    steps.push_back([&](WindowId manager) {
        steps.push_back([&](WindowId name) {
            platform.Type(name, u"Road");
            platform.KeyDown(name, 13);
        });
        ClickAt(manager, kNewMacroButton);
        ClickAt(manager, kRecordDelays);
        ClickAt(manager, kRecordButton);
        for (int key = 0; key < 5; ++key) {
            platform.InjectCapturedKey(0x41 + key, false, uint32_t(key * 200));
            platform.InjectCapturedKey(0x41 + key, true, uint32_t(key * 200 + 100));
        }
        ClickAt(manager, kRecordButton);
        ClickAt(manager, kManagerClose);
    });
    ClickControl(2062);
    ASSERT_TRUE(steps.empty());
    const MacroRecord* recorded = model.library.ItemAt(MacroLocation::At(0))->macro.get();
    ASSERT_NE(recorded, nullptr) << "the library was read back from its file";
    EXPECT_EQ(recorded->Name(), u"Road");
    EXPECT_EQ(recorded->ActionCount(), 19u);

    mouse.ClearFrames();
    ClickControl(2015);
    const WindowId menu = platform.Windows().back();
    ASSERT_EQ(platform.Kind(menu), WindowKind::PopupList);
    steps.push_back([&](WindowId select) {
        ClickAt(select, kFirstTreeRow);
        ClickAt(select, kSelectOk);
    });
    ClickAt(menu, {80, 1 + (kMacroMenuRow - 1) * 22 + 11});
    EXPECT_EQ(model.CurrentProfile().Keys[2].Name, model.texts.Get(190) + u"Road");
    EXPECT_EQ(model.CurrentProfile().Keys[2].MacroKeyIndex, recorded->MacroKeyIndex);
    platform.AdvanceMs(20);

    const auto sent = SentCommands();
    const auto count = [&](const char* name) {
        return std::count(sent.begin(), sent.end(), name);
    };
    EXPECT_EQ(count("MacroBegin"), 1);
    EXPECT_EQ(count("MacroData"), 2) << "ten steps of three bytes in chunks of 25";
    EXPECT_GE(count("SetButtonTable"), 2);
    const FirmwareState firmware = mouse.Firmware();
    // Loop type 2 and slot 1, repeated once.
    EXPECT_EQ(firmware.buttons[2], (std::array<uint8_t, 3>{0x90, 0x21, 0x01}));
    const MacroSlot& slot = firmware.macros[1];
    ASSERT_EQ(slot.steps.size(), 30u);
    // A pressed, then released 100 ms later, then B pressed after another 100 ms.
    EXPECT_EQ(std::vector<uint8_t>(slot.steps.begin(), slot.steps.begin() + 9),
              (std::vector<uint8_t>{0x30, 0x64, 0x04, 0xB0, 0x64, 0x04, 0x30, 0x64, 0x05}));
    EXPECT_TRUE(steps.empty());
}

} // namespace
