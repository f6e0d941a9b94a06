/*
 * Checks how DeviceSession applies the pending changes of the current profile to the emulated
 * mouse, as the main window does. Pending flags mark which blocks (buttons, settings, power,
 * motion, profile switch) to consider. ApplyPendingChanges sends a block only when it differs from
 * the session's caches of what the mouse has taken. It reports through effects: "progress 146" for
 * a sent change, "attention 156" when the mouse can't be reached and "timer 70 10000" for the
 * deferred save. Mouse-side changes come back as reports through the pumped queue, so tests wait
 * with PumpUntil.
 */
#include "DeviceTestSupport.h"
#include "FirmwareCommands.h"
#include "device/BlockImages.h"
#include "device/DeviceClock.h"
#include "device/DeviceSession.h"
#include "device/hid/InProcessHidBus.h"

#include <gtest/gtest.h>

namespace {

using devicetest::Press;
using devicetest::PumpUntil;
using devicetest::Release;

// The whole link over the emulated mouse, as the main window runs it.
class DeviceSyncThreaded : public testing::Test {
  protected:
    // Frames and effects are cleared after Start, which drops the traffic of opening the mouse, so
    // tests see only their own commands.
    void Start(std::initializer_list<MouseConnection> kinds) {
        mouse.SetSensor(0x11); // the sensor the stored settings name
        for (auto kind : kinds)
            mouse.Plug(kind);
        session.Start();
        mouse.ClearFrames();
        effects.Clear();
    }
    // Byte 1 of each frame is the command code, turned into its name for comparison.
    std::vector<std::string> Sent() const {
        std::vector<std::string> names;
        for (const auto& f : mouse.Frames())
            names.emplace_back(CommandName(f.bytes[1]));
        return names;
    }

    // The profile-switch flag is left alone, so no SwitchProfile is sent.
    void MarkAllPending() {
        auto& p = session.Sync().Pending();
        p.buttons = p.settings = p.power = p.motion = true;
    }

    devicetest::DeviceWorld w;
    MouseEmulator mouse;
    InProcessHidBus bus{mouse};
    PumpedUiQueue queue;
    RecordingDeviceEffects effects;
    SimulatedDeviceClock clock;
    DeviceSession session{bus, queue, effects, clock, w.context};
};

// Reset sets the status back to its defaults but counts the mouse as online, and it drops every
// pending flag and the deferred save.
TEST_F(DeviceSyncThreaded, ResetForgetsTheLastRunButTakesTheMouseAsOnline) {
    session.Status().battery = 40;
    session.Status().rateClass = 8;
    session.Status().skipReports = 2;
    MarkAllPending();
    session.Sync().SetDeferredSave();
    session.Reset();
    EXPECT_EQ(session.Status().battery, DeviceStatus{}.battery);
    EXPECT_EQ(session.Status().rateClass, DeviceStatus{}.rateClass);
    EXPECT_EQ(session.Status().skipReports, 0);
    EXPECT_TRUE(session.Status().deviceOnline);
    EXPECT_FALSE(session.Sync().Pending().buttons || session.Sync().Pending().settings ||
                 session.Sync().Pending().power || session.Sync().Pending().motion);
    EXPECT_FALSE(session.Sync().DeferredSavePending());
}

// Polling value 3 is the only difference from what the mouse holds, so of all four blocks only
// SetPollingRate goes out, with code 0x01.
TEST_F(DeviceSyncThreaded, OnlyThePollingRateChangedSendsOneFrame) {
    Start({MouseConnection::Cable});
    w.Current().PollingRateValue[0] = 3;
    MarkAllPending();
    session.Sync().ApplyPendingChanges();
    EXPECT_EQ(Sent(), std::vector<std::string>{"SetPollingRate"});
    EXPECT_EQ(mouse.Firmware().pollingCode, 0x01);
    EXPECT_EQ(effects.Count("progress 146"), 1u);
    EXPECT_EQ(effects.Count("timer 70 10000"), 1u);
}

// Even with nothing to send, the apply still defers a save and asks for a refresh. Only the
// success progress is missing.
TEST_F(DeviceSyncThreaded, NothingChangedSendsNothingButStillDefersTheSave) {
    Start({MouseConnection::Cable});
    MarkAllPending();
    session.Sync().ApplyPendingChanges();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(effects.Count("progress 146"), 0u);
    EXPECT_EQ(effects.Count("timer 70 10000"), 1u);
    EXPECT_TRUE(session.Sync().DeferredSavePending());
    EXPECT_EQ(effects.Count("refresh"), 1u);
}

// Battery 0 shows the reader has decoded the offline report. The apply then sends nothing, asks
// for attention and keeps the settings flag for later.
TEST_F(DeviceSyncThreaded, ReceiverWithTheMouseOfflineOpensTheNoticeAndKeepsTheFlags) {
    Start({MouseConnection::Receiver});
    mouse.SetOnline(false);
    ASSERT_TRUE(PumpUntil(queue, [&] {
        return session.Status().battery == 0;
    }));
    w.Current().PollingRateValue[0] = 0;
    session.Sync().Pending().settings = true;
    session.Sync().ApplyPendingChanges();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(effects.Count("attention 156"), 1u);
    EXPECT_TRUE(session.Sync().Pending().settings);
}

// Only the switch is pending. Its frame carries the chosen profile, 3, in byte 5, and the flag is
// cleared once it is sent.
TEST_F(DeviceSyncThreaded, ProfileSwitchChosenInTheListIsSentFirst) {
    Start({MouseConnection::Cable});
    session.Sync().RequestProfileSwitch(3);
    session.Sync().ApplyPendingChanges();
    ASSERT_EQ(Sent(), std::vector<std::string>{"SwitchProfile"});
    EXPECT_EQ(mouse.Frames()[0].bytes[5], 3);
    EXPECT_FALSE(session.Sync().Pending().profileSwitch);
}

// Profile 2 has a macro on key 5 and its own power and motion values. After the mouse switches to
// it, the decoder skips two reports, posts an osd and asks for an apply once the display closes.
// Closing starts "timer 30 20". The apply sends every block except power and motion. The macro
// lands in slot 1, with the 20 ms delay as step byte 1, 0x14.
TEST_F(DeviceSyncThreaded, ProfileChangeOnTheMouseResendsAllButPowerAndMotion) {
    w.AssignMacro(2, 5, w.AddMacro(u"A", {Press(0x41), MacroAction::Delay(20), Release(0x41)}));
    w.world.table[2].SetPowerDownTime(3);
    w.world.table[2].SetMotionSync(0);
    Start({MouseConnection::Cable});
    mouse.SetProfile(2);
    ASSERT_TRUE(PumpUntil(queue, [&] {
        return w.world.settings.GetCurrentProfile() == 2;
    }));
    EXPECT_EQ(session.Status().skipReports, 2);
    EXPECT_EQ(effects.Count("osd"), 1u);
    EXPECT_TRUE(session.Sync().ApplyAfterDisplay());
    session.Sync().OnDisplayClosed();
    EXPECT_EQ(effects.Count("timer 30 20"), 1u);
    mouse.ClearFrames();
    session.Sync().ApplyPendingChanges();
    const std::vector<std::string> expected{
        "SetButtonTable", "SetButtonTable", "SetDpiLevels", "SetDpiLevels", "SetDpiColours",
        "SetPollingRate", "SetLiftOff",     "SetLighting",  "MacroBegin",   "MacroData"};
    EXPECT_EQ(Sent(), expected);
    const auto firmware = mouse.Firmware();
    EXPECT_EQ(firmware.buttons[5], (std::array<uint8_t, 3>{0x90, 0x21, 1}));
    ASSERT_EQ(firmware.macros[1].steps.size(), 6u);
    EXPECT_EQ(firmware.macros[1].steps[1], 0x14);
}

// A level chosen on the mouse is shown, but it asks for no apply. Even with every flag set,
// nothing differs, so nothing is sent.
TEST_F(DeviceSyncThreaded, DpiLevelChangedOnTheMouseIsShownButNeverSentBack) {
    Start({MouseConnection::Cable});
    mouse.SetDpiLevel(4);
    ASSERT_TRUE(PumpUntil(queue, [&] {
        return w.Current().CurrentDPILevelValue == 4;
    }));
    EXPECT_EQ(effects.Count("osd"), 1u);
    EXPECT_FALSE(session.Sync().ApplyAfterDisplay());
    MarkAllPending();
    session.Sync().ApplyPendingChanges();
    EXPECT_TRUE(Sent().empty());
}

// After the caches are invalidated, every block counts as different and the whole profile is
// written. DPI goes out as sensor step registers, and polling value 6 as code 0x14.
TEST_F(DeviceSyncThreaded, InvalidatedCachesPutTheWholeProfileOnTheMouse) {
    Start({MouseConnection::Cable});
    ProfileSettings& p = w.Current();
    p.Keys[0].Value.bytes = {0x70, 0x00, 0x04};
    p.PollingRateValue[0] = 6;
    p.SetLiftDetectionHeight(1);
    p.SetKeyDebounce(7);
    p.SetPowerDownTime(5);
    p.SetAngleSnap(1);
    p.DPILevelIndication[1] = Rgb(0x11, 0x22, 0x33);
    p.Lighting1.ModeValue[0] = 4;
    p.Lighting1.Brightness[4] = 2;
    p.Lighting1.Speed[4] = 1;
    session.Sync().InvalidateCaches();
    MarkAllPending();
    session.Sync().ApplyPendingChanges();
    const auto f = mouse.Firmware();
    EXPECT_EQ(f.buttons[0], (std::array<uint8_t, 3>{0x70, 0x00, 0x04}));
    EXPECT_EQ(f.buttons[15], p.Keys[15].Value.bytes);
    EXPECT_EQ(f.dpiX[1], w.sensor.StepRegister(p.XYSettingX[1]));
    EXPECT_EQ(f.dpiY[5], w.sensor.StepRegister(p.XYSettingY[5]));
    EXPECT_EQ(f.dpiColours[1], (std::array<uint8_t, 3>{0x11, 0x22, 0x33}));
    EXPECT_EQ(f.pollingCode, 0x14);
    EXPECT_EQ(f.liftOff, 1);
    EXPECT_EQ(f.debounce, 7);
    EXPECT_EQ(f.lightingEffect, 4);
    EXPECT_EQ(f.lightingLevels, 0x32);
    EXPECT_EQ(f.power[0], 5);
    EXPECT_EQ(f.motion[0], 1);
}

// The mouse refuses every frame, and four frames reach it. The failure asks for attention instead
// of showing progress, and it keeps the settings flag, though the save is still deferred.
TEST_F(DeviceSyncThreaded, UnacknowledgedBlockStaysPendingUntilTheMouseTakesIt) {
    Start({MouseConnection::Cable});
    w.Current().SetKeyDebounce(7);
    session.Sync().Pending().settings = true;
    mouse.NakAll();
    session.Sync().ApplyPendingChanges();
    EXPECT_EQ(mouse.Frames().size(), 4u);
    EXPECT_EQ(effects.Count("attention 156"), 1u) << "not the progress bar of a success";
    EXPECT_EQ(effects.Count("progress 146"), 0u);
    EXPECT_TRUE(session.Sync().Pending().settings);
    EXPECT_EQ(effects.Count("timer 70 10000"), 1u) << "the profile is still saved";

    // The mouse reports a change of its own meanwhile; what it never took stays owed.
    mouse.NakFrames(0);
    mouse.SetDpiLevel(4);
    ASSERT_TRUE(PumpUntil(queue, [&] {
        return w.Current().CurrentDPILevelValue == 4;
    }));
    // Only an acknowledged block enters the cache. Debounce is still owed and is the only frame
    // sent, even after the mouse's own level change.
    mouse.ClearFrames();
    effects.Clear();
    session.Sync().ApplyPendingChanges();
    EXPECT_EQ(Sent(), std::vector<std::string>{"SetDebounce"});
    EXPECT_EQ(mouse.Firmware().debounce, 7);
    EXPECT_EQ(effects.Count("progress 146"), 1u);
    EXPECT_FALSE(session.Sync().Pending().settings);
}

TEST_F(DeviceSyncThreaded, UnacknowledgedMacroIsSentAgainAtTheNextApplication) {
    w.AssignMacro(0, 4, w.AddMacro(u"A", {Press(0x41), Release(0x41)}));
    Start({MouseConnection::Cable});
    // The insertion and the count change the button's macro from what Start sent, so it is owed
    // again.
    w.Current().Keys[4].Macro.InsertAction(2, Press(0x42));
    w.Current().Keys[4].Macro.SetActionCount(3);
    mouse.NakFrames(8); // every attempt of MacroBegin and of the MacroData frame
    session.Sync().ApplyPendingChanges();
    EXPECT_FALSE(mouse.Firmware().macros[1].written);
    EXPECT_EQ(effects.Count("attention 156"), 1u);
    // Priming the caches does not count the refused macro as taken, so the next apply still sends
    // it, as 3 steps, or 9 bytes.
    session.Sync().PrimeCaches();
    mouse.ClearFrames();
    session.Sync().ApplyPendingChanges();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"MacroBegin", "MacroData"}));
    EXPECT_EQ(mouse.Firmware().macros[1].steps.size(), 9u);
    mouse.ClearFrames();
    session.Sync().ApplyPendingChanges();
    EXPECT_TRUE(Sent().empty()) << "taken now, so not sent again";
}

// A silent mouse costs one timed-out write, and the sender marks it silent. Later applies write
// nothing but still ask for attention. When the mouse answers again, "timer 30 20" is posted and
// the next apply sends every block and the macro.
TEST_F(DeviceSyncThreaded, SilentMouseGivesUpTheApplicationAtOnceUntilItAnswersAgain) {
    w.AssignMacro(0, 4, w.AddMacro(u"A", {Press(0x41), Release(0x41)}));
    Start({MouseConnection::Cable});
    session.Sync().InvalidateCaches();
    MarkAllPending();
    mouse.GoSilent();
    const uint64_t before = session.Sender().FramesWritten();
    session.Sync().ApplyPendingChanges();
    EXPECT_EQ(session.Sender().FramesWritten(), before + 1) << "one write timed out, no repeat";
    EXPECT_TRUE(session.Sender().Silent());
    EXPECT_EQ(effects.Count("attention 156"), 1u);
    session.Sync().ApplyPendingChanges();
    EXPECT_EQ(session.Sender().FramesWritten(), before + 1) << "a silent mouse is not asked";
    EXPECT_EQ(effects.Count("attention 156"), 2u);
    EXPECT_EQ(effects.Count("timer 30 20"), 0u);

    mouse.ComeBack();
    ASSERT_TRUE(PumpUntil(queue, [&] {
        return effects.Count("timer 30 20") == 1;
    }));
    EXPECT_FALSE(session.Sender().Silent());
    session.Sync().ApplyPendingChanges();
    const auto f = mouse.Firmware();
    EXPECT_EQ(f.buttons[4], w.Current().Keys[4].Value.bytes);
    EXPECT_EQ(f.pollingCode, PollingRateCode(w.Current().PollingRateValue[0]));
    EXPECT_EQ(f.macros[1].steps.size(), 6u);
    EXPECT_EQ(effects.Count("progress 146"), 1u);
}

// Unplugging and plugging again clears the silence. The owed setting, polling value 0, then goes
// out as code 0x08.
TEST_F(DeviceSyncThreaded, AMouseOpenedAgainIsAskedAgain) {
    Start({MouseConnection::Cable});
    w.Current().PollingRateValue[0] = 0;
    session.Sync().Pending().settings = true;
    mouse.GoSilent();
    session.Sync().ApplyPendingChanges();
    ASSERT_TRUE(session.Sender().Silent());
    mouse.Unplug(MouseConnection::Cable);
    ASSERT_TRUE(PumpUntil(queue, [&] {
        return !session.Link().AnyPresent();
    }));
    mouse.ComeBack();
    mouse.Plug(MouseConnection::Cable);
    ASSERT_TRUE(PumpUntil(queue, [&] {
        return session.Link().AnyPresent();
    }));
    session.Sync().ApplyPendingChanges();
    EXPECT_EQ(mouse.Firmware().pollingCode, 0x08);
    EXPECT_FALSE(session.Sync().Pending().settings);
}

// With only the cable open, pairing is refused. Once the receiver's command node is open, one
// pairing request reaches the mouse.
TEST_F(DeviceSyncThreaded, PairingGoesToTheReceiverOnly) {
    Start({MouseConnection::Cable});
    EXPECT_FALSE(session.RequestPairing());
    mouse.Plug(MouseConnection::Receiver);
    ASSERT_TRUE(PumpUntil(queue, [&] {
        return session.Link().CommandOpen(ConnectionKind::Receiver);
    }));
    EXPECT_TRUE(session.RequestPairing());
    EXPECT_EQ(mouse.Firmware().pairingRequests, 1u);
}

// Factory reset is a single frame with 0xFF in byte 5, and the mouse counts one reset.
TEST_F(DeviceSyncThreaded, FactoryResetFrame) {
    Start({MouseConnection::Cable});
    EXPECT_TRUE(session.SendFactoryReset());
    ASSERT_EQ(Sent(), std::vector<std::string>{"FactoryReset"});
    EXPECT_EQ(mouse.Frames()[0].bytes[5], 0xFF);
    EXPECT_EQ(mouse.Firmware().factoryResets, 1u);
}

} // namespace
