/*
 * Checks how a macro becomes a byte image (BuildMacroImage, EncodeMacroStep) and how MacroUploader
 * gives macros slots and sends the images to the emulated mouse. An image has a four-byte head
 * whose byte 3 is the step count, followed by three bytes per step. ResolveMacroSlots must run
 * before UploadMacros: it points each macro button at a slot and refreshes the button's copy of
 * the macro. UploadMacros then sends an opening frame and data chunks, and it skips the upload
 * when the images match its cache. The upload fixture opens the cable's command node directly and
 * sends on a simulated clock, so elapsed time can be checked exactly.
 */
#include "DeviceTestSupport.h"
#include "SimTestSupport.h"
#include "device/CommandFrame.h"
#include "device/DeviceClock.h"
#include "device/MacroUpload.h"
#include "device/hid/InProcessHidBus.h"

#include <gtest/gtest.h>

namespace {

using devicetest::Press;
using devicetest::Release;

// Copies the first n bytes of the image area. n must not exceed the area's size.
std::vector<uint8_t> Head(const MacroImage& image, size_t n) {
    return {image.area.begin(), image.area.begin() + n};
}

// The value bytes use the same layout as a resolved button, where slot 1 gives 0x90, 0x21, 1.
// Actions are inserted at consecutive positions.
KeyAssignment MacroKey(uint8_t slot, const std::vector<MacroAction>& actions) {
    KeyAssignment key;
    key.Value.bytes = {0x90, static_cast<uint8_t>(0x20 | slot), 1};
    for (uint32_t i = 0; i < actions.size(); ++i)
        key.Macro.InsertAction(i, actions[i]);
    return key;
}

// A delay folds into the preceding step rather than becoming a step of its own. The press of A is
// 0x30, 0x14, 0x04, with type 3 and 20 ms, and the release is 0xB0, 0x00, 0x04, with the top bit
// marking a release. That makes 2 steps, or 6 step bytes.
TEST(MacroImage, PressDelayReleaseOfA) {
    const auto key = MacroKey(1, {Press(0x41), MacroAction::Delay(20), Release(0x41)});
    const auto image = BuildMacroImage(key);
    const std::vector<uint8_t> expected{0x09, 0x90, 0x01, 0x02, 0x30, 0x14,
                                        0x04, 0xB0, 0x00, 0x04, 0x00};
    EXPECT_EQ(Head(image, 11), expected);
    EXPECT_EQ(image.stepBytes, 6u);
}

// 5000 ms is capped to 0xFFF, so byte 4 holds 0xF in its low bits and byte 5 holds 0xFF. The 7 ms
// that follows is dropped, and the release gets no delay.
TEST(MacroImage, DelaysAreCappedAndOnlyTheFirstOfTwoIsKept) {
    const auto key =
        MacroKey(2, {Press(0x41), MacroAction::Delay(5000), MacroAction::Delay(7), Release(0x41)});
    const auto image = BuildMacroImage(key);
    EXPECT_EQ(image.area[3], 2);
    EXPECT_EQ(image.area[4], 0x3F); // key type, delay bits 11-8
    EXPECT_EQ(image.area[5], 0xFF);
    EXPECT_EQ(image.area[7], 0xB0);
    EXPECT_EQ(image.area[8], 0x00);
}

// The stored counts claim 200 and 4000, but the image counts the actions actually held. The head
// therefore stays within kMaxMacroSteps, and the steps fit inside the area.
TEST(MacroImage, StepCountComesFromTheActionsNotTheStoredCount) {
    auto key = MacroKey(3, {Press(0x41), Release(0x41)});
    key.Macro.MacroCommandActionNum = 200;
    key.Macro.SetActionCount(4000); // as a damaged file may say
    const auto image = BuildMacroImage(key);
    EXPECT_LE(image.area[3], kMaxMacroSteps);
    EXPECT_EQ(image.stepBytes, image.area[3] * 3u);
    EXPECT_LE(4 + image.stepBytes, image.area.size());
}

// The type sits in bits 6 to 4 of step byte 0, and byte 2 holds the code. Bit 7 of byte 0 copies
// bit 7 of the action's byte 1, which marks a release. Modifier keys get bit codes rather than
// their usages, and pointer and wheel steps carry their signed amounts as raw bytes.
TEST(MacroImage, StepTypesFromTheUsageTable) {
    struct Case {
        MacroAction action;
        uint8_t type;
        uint8_t code;
    };
    const Case cases[] = {
        {Press(0x41), 3, 0x04},                           // key A
        {Press(0xA0), 2, 0x02},                           // left shift: usage 0xE1
        {Release(0xA2), 2, 0x01},                         // left control: usage 0xE0
        {Press(0xE0), 1, 0x01},                           // left mouse button
        {MacroAction{{0xE5, 0x00, 0x00, 0xFB}}, 4, 0xFB}, // pointer five to the left
        {MacroAction{{0xE7, 0x00, 0x00, 0x01}}, 6, 0x01}, // wheel
    };
    for (const auto& c : cases) {
        // The delay is 0, so only the type, code and release bit vary between cases.
        const auto step = EncodeMacroStep(c.action, 0);
        EXPECT_EQ((step[0] >> 4) & 7, c.type) << int(c.action.bytes[0]);
        EXPECT_EQ(step[2], c.code) << int(c.action.bytes[0]);
        EXPECT_EQ(step[0] & 0x80, c.action.bytes[1] & 0x80);
    }
}

// The uploader sending to the emulated mouse on its cable.
class MacroUploadOnMouse : public testing::Test {
  protected:
    // The command node is opened without any link. The ASSERT ends the test in SetUp if the open
    // fails.
    void SetUp() override {
        mouse.Plug(MouseConnection::Cable);
        handle = bus.Open(simtest::CommandPath(mouse));
        ASSERT_TRUE(handle);
    }

    // Keeps only frames whose command byte is 0x10 or 0x11. An upload opens with a 0x11 frame, as
    // the chunk test shows.
    std::vector<FrameRecord> MacroFrames() const {
        std::vector<FrameRecord> frames;
        for (const auto& f : mouse.Frames())
            if (f.bytes[1] == 0x10 || f.bytes[1] == 0x11)
                frames.push_back(f);
        return frames;
    }

    devicetest::DeviceWorld world;
    MouseEmulator mouse;
    InProcessHidBus bus{mouse};
    std::unique_ptr<HidHandle> handle;
    SimulatedDeviceClock clock;
    // The lambda hands out the raw pointer each time. The handle is declared earlier, so it
    // outlives both the sender and the uploader.
    CommandSender sender{clock, [this] {
                             return handle.get();
                         }};
    MacroUploader uploader{sender};
};

// Slots follow the order in which macros first appear on the profile's buttons: a gets slot 1 and
// b slot 2. Key 9 reuses a's slot, so the low nibble of value byte 1 is 1 for both key 3 and key
// 9.
TEST_F(MacroUploadOnMouse, FirstMacroOfTheProfileGetsSlotOneAndSharedMacrosShareIt) {
    const uint32_t a = world.AddMacro(u"A", {Press(0x41), Release(0x41)});
    const uint32_t b = world.AddMacro(u"B", {Press(0x42), Release(0x42)});
    world.AssignMacro(0, 3, a);
    world.AssignMacro(0, 5, b);
    world.AssignMacro(0, 9, a);
    uploader.ResolveMacroSlots(world.Current(), world.library, world.world.texts);
    const auto& keys = world.Current().Keys;
    EXPECT_EQ(keys[3].Value.bytes, (std::array<uint8_t, 3>{0x90, 0x21, 1}));
    EXPECT_EQ(keys[5].Value.bytes[1] & 0x0F, 2);
    EXPECT_EQ(keys[9].Value.bytes[1] & 0x0F, 1);
}

// Each button holds its own copy of the macro. Only the first resolution after SetMacroCopy
// refreshes that copy from the library, so the count goes from 2 to 3 and then stays at 3 after
// the second library edit.
TEST_F(MacroUploadOnMouse, OnlyTheResolutionAfterSetMacroCopyRenewsTheButtonsCopy) {
    const uint32_t a = world.AddMacro(u"A", {Press(0x41), Release(0x41)});
    world.AssignMacro(0, 3, a);
    MacroRecord& inLibrary = *world.library.ItemAt(world.library.FindMacro(a))->macro;
    ASSERT_TRUE(inLibrary.InsertAction(2, Press(0x42)));
    const KeyAssignment& key = world.Current().Keys[3];
    uploader.ResolveMacroSlots(world.Current(), world.library, world.world.texts);
    EXPECT_EQ(key.Macro.ActionCount(), 2u) << "the button keeps its own copy";

    uploader.SetMacroCopy();
    uploader.ResolveMacroSlots(world.Current(), world.library, world.world.texts);
    EXPECT_EQ(key.Macro.ActionCount(), 3u);

    ASSERT_TRUE(inLibrary.InsertAction(3, Release(0x42)));
    uploader.ResolveMacroSlots(world.Current(), world.library, world.world.texts);
    EXPECT_EQ(key.Macro.ActionCount(), 3u) << "one resolution per SetMacroCopy";
}

// When the library no longer holds the macro, resolving names the button "No function" and zeroes
// its value.
TEST_F(MacroUploadOnMouse, MacroGoneFromTheLibraryLeavesTheButtonWithoutFunction) {
    const uint32_t a = world.AddMacro(u"A", {Press(0x41)});
    world.AssignMacro(0, 2, a);
    world.library.DeleteItem(world.library.FindMacro(a));
    uploader.ResolveMacroSlots(world.Current(), world.library, world.world.texts);
    EXPECT_EQ(world.Current().Keys[2].Name, u"No function");
    EXPECT_EQ(world.Current().Keys[2].Value.bytes, (std::array<uint8_t, 3>{0, 0, 0}));
}

// 30 actions give 30 steps, or 90 bytes, plus the 4-byte head, 94 in all, sent as chunks of 26,
// 26, 26 and 16. Frame byte 3 holds the chunk index in its high nibble and the chunk count in its
// low nibble, so 0x04 to 0x34 means chunks 0 to 3 of 4. Byte 6 is the slot.
TEST_F(MacroUploadOnMouse, ThirtyStepsGoInFourChunks) {
    std::vector<MacroAction> actions;
    for (int i = 0; i < 15; ++i) {
        actions.push_back(Press(0x41));
        actions.push_back(Release(0x41));
    }
    const uint32_t id = world.AddMacro(u"Thirty", actions);
    world.AssignMacro(0, 0, id);
    uploader.ResolveMacroSlots(world.Current(), world.library, world.world.texts);
    uploader.UploadMacros(world.Current(), true);
    const auto frames = MacroFrames();
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0].bytes[1], 0x11);
    EXPECT_EQ(frames[0].bytes[5], 0xFF);
    const uint8_t packets[] = {0x04, 0x14, 0x24, 0x34};
    const uint8_t lengths[] = {26, 26, 26, 16};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(frames[i + 1].bytes[3], packets[i]);
        EXPECT_EQ(frames[i + 1].bytes[5], lengths[i]);
        EXPECT_EQ(frames[i + 1].bytes[6], 1);
    }
    const FirmwareState firmware = mouse.Firmware();
    const auto& slot = firmware.macros[1];
    ASSERT_EQ(slot.steps.size(), 90u);
    EXPECT_EQ(slot.steps[0], 0x30);
    EXPECT_EQ(slot.steps[3], 0xB0);
    // MacroBegin, 10 ms, then four chunks of 120 ms each.
    EXPECT_EQ(clock.NowMs(), 60u + 10u + 4u * 120u);
}

// Two two-step macros need one opening frame and one chunk each. A second upload of the same
// images sends nothing. Once key 2's macro changes, both macros are resent after a new opening
// frame, and slot 2 now holds 3 steps, or 9 bytes.
TEST_F(MacroUploadOnMouse, UnchangedMacrosAreNotSentAgainAndOneChangeResendsAll) {
    const uint32_t a = world.AddMacro(u"A", {Press(0x41), Release(0x41)});
    const uint32_t b = world.AddMacro(u"B", {Press(0x42), Release(0x42)});
    world.AssignMacro(0, 1, a);
    world.AssignMacro(0, 2, b);
    uploader.ResolveMacroSlots(world.Current(), world.library, world.world.texts);
    uploader.UploadMacros(world.Current(), true);
    EXPECT_EQ(MacroFrames().size(), 3u);
    mouse.ClearFrames();
    uploader.UploadMacros(world.Current(), true);
    EXPECT_TRUE(MacroFrames().empty());

    world.Current().Keys[2].Macro.InsertAction(2, Press(0x43));
    uploader.UploadMacros(world.Current(), true);
    const auto frames = MacroFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].bytes[1], 0x11);
    const FirmwareState firmware = mouse.Firmware();
    EXPECT_EQ(firmware.macros[2].steps.size(), 9u);
    EXPECT_EQ(mouse.Firmware().macroBegins, 2u);
}

// Even with no steps, the slot gets one chunk of length 1, marked as chunk 0 of 1.
TEST_F(MacroUploadOnMouse, EmptyMacroIsOneChunkOfLengthOne) {
    const uint32_t a = world.AddMacro(u"Empty", {});
    world.AssignMacro(0, 4, a);
    uploader.ResolveMacroSlots(world.Current(), world.library, world.world.texts);
    uploader.UploadMacros(world.Current(), true);
    const auto frames = MacroFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].bytes[3], 0x01);
    EXPECT_EQ(frames[1].bytes[5], 1);
}

// Passing false only records the images in the cache. A later real upload finds them unchanged and
// sends nothing, even though the mouse never received them.
TEST_F(MacroUploadOnMouse, PrimingStoresImagesWithoutSending) {
    const uint32_t a = world.AddMacro(u"A", {Press(0x41)});
    world.AssignMacro(0, 4, a);
    uploader.ResolveMacroSlots(world.Current(), world.library, world.world.texts);
    uploader.UploadMacros(world.Current(), false);
    EXPECT_TRUE(mouse.Frames().empty());
    EXPECT_EQ(uploader.Cache(1)[0], 0x09);
    uploader.UploadMacros(world.Current(), true);
    EXPECT_TRUE(mouse.Frames().empty());
}

// 100 steps need many chunks, but the cable goes after the opening frame and two chunks. The
// upload returns with only those three frames delivered, and the firmware recorded two chunks.
TEST_F(MacroUploadOnMouse, UnplugInTheMiddleOfAnUploadEndsItWithinBounds) {
    std::vector<MacroAction> actions(100, Press(0x41));
    const uint32_t a = world.AddMacro(u"Long", actions);
    world.AssignMacro(0, 0, a);
    world.AssignMacro(0, 1, world.AddMacro(u"Short", {Press(0x42)}));
    mouse.UnplugDuringMacroUpload(MouseConnection::Cable, 2);
    uploader.ResolveMacroSlots(world.Current(), world.library, world.world.texts);
    uploader.UploadMacros(world.Current(), true);
    EXPECT_FALSE(mouse.IsPlugged(MouseConnection::Cable));
    // MacroBegin and two chunks arrived; the rest of the upload found nobody listening.
    EXPECT_EQ(MacroFrames().size(), 3u);
    const FirmwareState firmware = mouse.Firmware();
    EXPECT_EQ(firmware.macros[1].chunksReceived, 2);
}

} // namespace
