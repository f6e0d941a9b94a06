/*
 * Checks how DeviceSession's reader decodes the mouse's report 4 into profile settings, device
 * status and requests to the window. The fixture plugs hand-made interfaces, starts the session
 * and clears the effects. Tests then feed hand-built reports to Decode on the test thread, so each
 * result can be checked as soon as the call returns. Report builds a report that matches the
 * stored profile and sensor, so only the bytes a test changes can cause effects. DecodePollingRate
 * is also checked on its own.
 */
#include "DeviceTestSupport.h"
#include "HidVirtualTestSupport.h"
#include "device/DeviceClock.h"
#include "device/DeviceSession.h"
#include "device/StatusReport.h"
#include "device/hid/InProcessHidBus.h"
#include "settings/ButtonAssignment.h"

#include <gtest/gtest.h>

namespace {

// These are the products the interface selection maps to the wired and receiver connections.
constexpr uint16_t kWired = 0x026E;
constexpr uint16_t kReceiver = 0x026F;

// Reports fed straight to the decoder; the present kinds have command interfaces only, so no
// reader thread runs.
class StatusReportDecode : public testing::Test {
  protected:
    // Ids start at 1, so interfaces take indices 0, 1 and so on in the order given. Effects are
    // cleared after Start, so counts cover only the test's reports.
    void Present(std::initializer_list<uint16_t> products) {
        uint16_t id = 1;
        for (auto product : products)
            model.Plug(FakeDeviceModel::Make(id++, product, 0x000A, 0));
        session.Start();
        effects.Clear();
    }

    // Report 4 as the mouse sends it for the stored profile and sensor, with changes.
    std::vector<uint8_t> Report(std::initializer_list<std::pair<size_t, uint8_t>> bytes = {}) {
        // Report id 4 comes first. The offline tests clear byte 1, byte 4 is the battery and byte
        // 9, 0x11, is the sensor the stored settings name. Byte 10 repeats the current profile, so
        // a plain report switches nothing.
        std::vector<uint8_t> r(32, 0);
        r[0] = 4, r[1] = 1, r[2] = 2, r[3] = 0x02, r[4] = 80, r[6] = 1, r[8] = 1, r[9] = 0x11;
        r[10] = static_cast<uint8_t>(w.world.settings.GetCurrentProfile());
        for (auto [at, value] : bytes)
            r[at] = value;
        return r;
    }

    // Decoding runs at once on the calling thread, with no queue in between.
    void Feed(ConnectionKind kind, const std::vector<uint8_t>& r) {
        session.Reader().Decode(kind, r);
    }

    devicetest::DeviceWorld w;
    FakeDeviceModel model;
    InProcessHidBus bus{model};
    PumpedUiQueue queue;
    RecordingDeviceEffects effects;
    SimulatedDeviceClock clock;
    DeviceSession session{bus, queue, effects, clock, w.context};
};

// Codes 0x08 to 0x01 give 0 to 3 in both tables. Above that, the full table goes on to 4, 5 and 6
// while the reduced one stays at 3. An unknown code such as 0x00 gives the top of each table.
TEST(StatusReport, PollingRateCodes) {
    struct Case {
        uint8_t code, full, reduced;
    };
    const Case cases[] = {{0x08, 0, 0}, {0x04, 1, 1}, {0x02, 2, 2}, {0x01, 3, 3},
                          {0x11, 4, 3}, {0x12, 5, 3}, {0x14, 6, 3}, {0x00, 6, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(StatusReport::DecodePollingRate(c.code, true), c.full) << int(c.code);
        EXPECT_EQ(StatusReport::DecodePollingRate(c.code, false), c.reduced) << int(c.code);
    }
}

// The same code 0x12 with byte 8 set to 4 decodes differently. Wired gives 3, or 1000Hz, as in the
// reduced table. The receiver gives 5, or 4000Hz, as in the full table.
TEST_F(StatusReportDecode, WiredDecodingDependsOnTheRateClassReceiverDoesNot) {
    Present({kWired, kReceiver});
    Feed(ConnectionKind::Wired, Report({{3, 0x12}, {8, 4}}));
    EXPECT_EQ(w.Current().PollingRateValue[0], 3);
    EXPECT_EQ(w.Current().PollingRateName, u"1000Hz");
    Feed(ConnectionKind::Receiver, Report({{3, 0x12}, {8, 4}}));
    EXPECT_EQ(w.Current().PollingRateValue[0], 5);
    EXPECT_EQ(w.Current().PollingRateName, u"4000Hz");
}

// Byte 5 set to 2 shows 100 percent whatever byte 4 says, and it is kept as the charge state. Set
// to 9, it shows the reported 37 with charge 0.
TEST_F(StatusReportDecode, FullyChargedShowsAHundredPercent) {
    Present({kWired});
    Feed(ConnectionKind::Wired, Report({{4, 37}, {5, 2}}));
    EXPECT_EQ(session.Status().battery, 100);
    EXPECT_EQ(session.Status().charge, 2);
    Feed(ConnectionKind::Wired, Report({{4, 37}, {5, 9}}));
    EXPECT_EQ(session.Status().battery, 37);
    EXPECT_EQ(session.Status().charge, 0);
}

// Byte 7 names the pressed button as its key index plus one, so 5 means Keys[4]. A program starts
// only when the value appears after a report without it: 5, 5, 5 launches once and 5, 0, 5 twice.
// Each case first feeds a released report, so a press left over from the previous case does not
// count.
TEST_F(StatusReportDecode, LaunchRequestsStartTheirProgramOncePerPress) {
    Present({kWired});
    w.Current().Keys[4].URL = u"/usr/bin/game";
    w.Current().Keys[4].Value = kQuickLaunchCode;
    struct Case {
        std::vector<uint8_t> sequence;
        size_t launches;
    };
    const Case cases[] = {{{5, 5, 5}, 1}, {{5, 0, 5}, 2}, {{17}, 0}, {{0, 0}, 0}};
    for (const auto& c : cases) {
        Feed(ConnectionKind::Wired, Report({{7, 0}}));
        effects.Clear();
        for (uint8_t button : c.sequence)
            Feed(ConnectionKind::Wired, Report({{7, button}}));
        EXPECT_EQ(effects.launched.size(), c.launches) << c.sequence.size();
        for (const auto& path : effects.launched)
            EXPECT_EQ(path, u"/usr/bin/game");
    }
}

// Value 8 presses Keys[7]. Only the quick launch code with a non-empty path launches. Other
// functions ignore a path left in the key.
TEST_F(StatusReportDecode, OnlyAQuickLaunchKeyWithAStoredPathStartsAnything) {
    Present({kWired});
    struct Case {
        ButtonFunction code;
        std::u16string url;
        size_t launches;
    };
    const Case cases[] = {
        {kQuickLaunchCode, u"/usr/bin/game", 1},
        {kQuickLaunchCode, u"", 0},
        {ButtonFunction{{0x10, 0x02, 0x00}}, u"/usr/bin/left-over", 0},
        {ButtonFunction{{0x60, 0x04, 0x00}}, u"/usr/bin/left-over", 0},
    };
    for (const auto& c : cases) {
        w.Current().Keys[7].Value = c.code;
        w.Current().Keys[7].URL = c.url;
        Feed(ConnectionKind::Wired, Report({{7, 0}}));
        effects.Clear();
        Feed(ConnectionKind::Wired, Report({{7, 8}}));
        EXPECT_EQ(effects.launched.size(), c.launches) << int(c.code.bytes[0]);
    }
}

// Switching to profile 3 marks buttons and settings pending and posts one osd. The next two
// reports are skipped, so levels 5 and 6 leave lastDpiLevel at 2. The third report applies level
// 7, to profile 3's table entry.
TEST_F(StatusReportDecode, ProfileChangeIsFollowedByTwoIgnoredReports) {
    Present({kWired});
    Feed(ConnectionKind::Wired, Report());
    effects.Clear();
    Feed(ConnectionKind::Wired, Report({{10, 3}}));
    EXPECT_EQ(w.world.settings.GetCurrentProfile(), 3u);
    EXPECT_TRUE(session.Sync().Pending().buttons);
    EXPECT_TRUE(session.Sync().Pending().settings);
    EXPECT_EQ(effects.Count("osd"), 1u);
    Feed(ConnectionKind::Wired, Report({{2, 5}}));
    Feed(ConnectionKind::Wired, Report({{2, 6}}));
    EXPECT_EQ(session.Status().lastDpiLevel, 2);
    Feed(ConnectionKind::Wired, Report({{2, 7}}));
    EXPECT_EQ(session.Status().lastDpiLevel, 7);
    EXPECT_EQ(w.world.table[3].CurrentDPILevelValue, 7);
}

// The report that carries the switch still writes its DPI level 5 into profile 0, and only then
// moves to profile 1.
TEST_F(StatusReportDecode, ValuesOfTheSwitchingReportGoToTheOldProfile) {
    Present({kWired});
    Feed(ConnectionKind::Wired, Report({{2, 5}, {10, 1}}));
    EXPECT_EQ(w.world.table[0].CurrentDPILevelValue, 5);
    EXPECT_EQ(w.world.settings.GetCurrentProfile(), 1u);
}

// Ids 0 and 0x77 are ignored: the stored model stays 0x3311, no "sensor" effect appears and the
// profiles keep their values. 0x25 sets 0x3325 in the settings, the profiles and the sensor, posts
// one "sensor" effect and rewrites XYSettingX in all five profiles. Repeating 0x25 posts nothing.
TEST_F(StatusReportDecode, SensorIdentifiers) {
    Present({kWired});
    for (size_t i = 0; i < 5; ++i)
        w.world.table[i].XYSettingX[0] = 77;
    Feed(ConnectionKind::Wired, Report({{9, 0}}));
    Feed(ConnectionKind::Wired, Report({{9, 0x77}})); // not a sensor the mouse can carry
    EXPECT_EQ(w.world.settings.SensorModel(), 0x3311);
    EXPECT_EQ(effects.Count("sensor"), 0u);
    EXPECT_EQ(w.world.table[4].XYSettingX[0], 77);

    Feed(ConnectionKind::Wired, Report({{9, 0x25}}));
    EXPECT_EQ(w.world.settings.SensorModel(), 0x3325);
    EXPECT_EQ(w.world.settings.ProfilesSensorModel(), 0x3325);
    EXPECT_EQ(w.sensor.Model(), 0x3325);
    EXPECT_EQ(effects.Count("sensor"), 1u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NE(w.world.table[i].XYSettingX[0], 77) << i;
    Feed(ConnectionKind::Wired, Report({{9, 0x25}}));
    EXPECT_EQ(effects.Count("sensor"), 1u);
}

// While the cable is present, the receiver going offline keeps the last battery of 60 and ignores
// the 10 in the same report. It starts no notice timer.
TEST_F(StatusReportDecode, ReceiverOfflineWhileTheCableIsConnectedKeepsTheBattery) {
    Present({kWired, kReceiver});
    Feed(ConnectionKind::Receiver, Report({{4, 60}}));
    EXPECT_TRUE(session.Status().deviceOnline);
    Feed(ConnectionKind::Receiver, Report({{1, 0}, {4, 10}}));
    EXPECT_FALSE(session.Status().deviceOnline);
    EXPECT_EQ(session.Status().battery, 60);
    EXPECT_EQ(effects.Count("timer 80 100"), 0u);
}

// With the receiver alone, coming online and going offline each start "timer 80 100". Going
// offline also zeroes battery and charge. Once the effects say the notice is already shown,
// another offline report starts nothing.
TEST_F(StatusReportDecode, ReceiverAloneGoingOfflineClearsTheBatteryAndStartsTheNotice) {
    Present({kReceiver});
    Feed(ConnectionKind::Receiver, Report({{4, 60}}));
    EXPECT_EQ(effects.Count("timer 80 100"), 1u); // came online
    Feed(ConnectionKind::Receiver, Report({{1, 0}}));
    EXPECT_EQ(session.Status().battery, 0);
    EXPECT_EQ(session.Status().charge, 0);
    EXPECT_EQ(effects.Count("timer 80 100"), 2u);
    effects.offlineNoticeShown = true;
    Feed(ConnectionKind::Receiver, Report({{1, 0}}));
    EXPECT_EQ(effects.Count("timer 80 100"), 2u);
}

// The first report changes the level and the lighting and posts one osd. Repeating it leaves no
// call at all.
TEST_F(StatusReportDecode, AnIdenticalReportChangesNothingAndPostsNothing) {
    Present({kWired});
    Feed(ConnectionKind::Wired, Report({{2, 4}, {6, 3}}));
    EXPECT_EQ(effects.Count("osd"), 1u);
    effects.Clear();
    Feed(ConnectionKind::Wired, Report({{2, 4}, {6, 3}}));
    EXPECT_TRUE(effects.calls.empty());
}

// Texts 103 and 110 are set before Start. An effect code with no name of its own takes the text
// for "Unknown", while its raw value is still stored.
TEST_F(StatusReportDecode, LightingEffectNamesFromTheLanguageTexts) {
    w.world.texts.Set(103, u"Breathing");
    w.world.texts.Set(110, u"Unknown");
    Present({kWired});
    Feed(ConnectionKind::Wired, Report({{6, 4}}));
    EXPECT_EQ(w.Current().Lighting1.Name, u"Breathing");
    Feed(ConnectionKind::Wired, Report({{6, 0x30}}));
    EXPECT_EQ(w.Current().Lighting1.Name, u"Unknown");
    EXPECT_EQ(w.Current().Lighting1.ModeValue[0], 0x30);
}

// The first report makes the stored state match, so any later change would stand out. Empty,
// one-byte, six-byte and wrong-id reports post nothing.
TEST_F(StatusReportDecode, GarbageAndShortReportsChangeNothing) {
    Present({kWired});
    Feed(ConnectionKind::Wired, Report());
    const auto before = w.Current().CurrentDPILevelValue;
    effects.Clear();
    const std::vector<std::vector<uint8_t>> reports{
        {},
        {0x04},
        {0x04, 1, 5, 0x01, 50, 0},   // cut short
        Report({{0, 0x05}, {2, 6}}), // another report id
    };
    for (const auto& r : reports)
        Feed(ConnectionKind::Wired, r);
    EXPECT_TRUE(effects.calls.empty());
    // Level 200 and profile 9 are both rejected: the level and the profile keep their values and
    // no osd is posted.
    Feed(ConnectionKind::Wired, Report({{2, 200}, {10, 9}})); // level and profile out of range
    EXPECT_EQ(w.Current().CurrentDPILevelValue, before);
    EXPECT_EQ(w.world.settings.GetCurrentProfile(), 0u);
    EXPECT_EQ(effects.Count("osd"), 0u);
}

} // namespace
