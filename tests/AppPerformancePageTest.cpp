/*
 * Tests drive the performance page through a simulated mouse and platform: polling radios,
 * lift-off radios, on/off switches and the power dial. Each test checks the frames the mouse took,
 * its firmware state, the current profile's setting pairs and the modal dialogs that appeared.
 * PerformanceRun adds helpers on top of ProgramRun. Taken drains the mouse's frame log and reduces
 * each frame to its command and a 27-byte payload. ClickAndApply drains that log, clicks, checks
 * nothing went out yet, then advances the clock so the apply timer sends. Expected frames are
 * built from the profile's pairs after the click, so each comparison ties what went out to what
 * the profile now holds.
 */
#include "ProgramRun.h"
#include "mainwnd/MainWindowIds.h"
#include "mainwnd/PageValues.h"
#include "settings/ProfileFile.h"
#include "text/TextFormat.h"
#include "ui/CCheckButton.h"
#include "ui/CPowerManageButton.h"
#include "ui/CRadioButton.h"
#include "ui/CStaticText.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each payload is copied from frame bytes 5 up to but not including 32, so a Sent always holds
// exactly 27 bytes.
constexpr size_t kPayloadOffset = 5;
constexpr size_t kPayloadBytes = 27;
// The sensor value ShowLiftOffSection makes the mouse report; the tests rely on the lift-off
// header becoming visible for it.
constexpr uint8_t kSensorWithLiftOff = 0x95;

// Setting pairs of the profile record.
enum Pair : size_t {
    // Indices into the profile's setting pairs; Number reads field 1 of a pair as decimal text.
    MoveLightingOnOffMode = 15,
    PowerDownTime = 16,
    LiftDetectionHeight = 17,
    MotionWakeup = 19,
    AngleSnap = 20,
    MotionSync = 21,
    RippleControl = 22,
};

// A frame as the mouse took it: its command and its whole payload.
struct Sent {
    std::string command;
    std::vector<uint8_t> payload;
    // Comparing command and every payload byte makes EXPECT_EQ on vectors of Sent fail on an extra
    // frame, a missing frame or any stray byte.
    friend bool operator==(const Sent&, const Sent&) = default;
};

// gtest finds this by argument lookup for failure messages; bytes are widened to int so they print
// as numbers rather than characters.
void PrintTo(const Sent& sent, std::ostream* out) {
    *out << sent.command << " [";
    for (uint8_t b : sent.payload)
        *out << ' ' << int(b);
    *out << " ]";
}

// A single-packet command with its payload bytes, the rest zero.
Sent Frame(const char* command, std::vector<uint8_t> bytes) {
    // Pads with zeros to the payload size, e.g. {0x08} becomes 0x08 followed by 26 zeros, so it
    // compares equal to Taken's 27-byte slice.
    bytes.resize(kPayloadBytes);
    return {command, bytes};
}

struct PerformanceRun : apptest::ProgramRun {
    ProfileSettings& Profile() { return model.CurrentProfile(); }
    // Byte keeps only the low 8 bits of the parsed number, e.g. 300 becomes 44.
    int Number(size_t pair) { return int(TextFormat::ParseDec(Profile().GetPair(pair, 1))); }
    uint8_t Byte(size_t pair) { return uint8_t(Number(pair)); }

    // Pumps first so the dialog is current, and clicks the header only when the section is closed,
    // so an open section is left as it is; a failing assert names the header id.
    void Open(int header) {
        platform.Pump();
        if (!main->Dialog().IsSectionOpen(header))
            ClickControl(header);
        ASSERT_TRUE(main->Dialog().IsSectionOpen(header)) << header;
    }
    // The mouse reports a sensor with the lift-off page; the DPI levels the new sensor reset
    // are sent first, so that the mouse holds everything of the profile again.
    void ShowLiftOffSection() {
        mouse.SetSensor(kSensorWithLiftOff);
        ASSERT_TRUE(PumpUntil([&] {
            platform.Pump();
            return main->Dialog().FindControl(kHeaderLiftOff)->IsShown();
        })) << "the sensor shows its page";
        DeviceSync& sync = main->Shell().Session().Sync();
        sync.Pending().settings = true;
        sync.ApplyPendingChanges();
        // The returned frames are dropped, but Taken's own checks still require each of them to be
        // taken as one packet.
        Taken();
        Open(kHeaderLiftOff);
    }
    // A failed SetRateClass stops the test at once; otherwise it waits until the session's status
    // shows the new class.
    void UseRateClass(int rateClass) {
        ASSERT_TRUE(mouse.SetRateClass(rateClass));
        ASSERT_TRUE(PumpUntil([&] {
            return main->Shell().Session().Status().rateClass == rateClass;
        }));
    }
    // The frames taken since the last call, each checked for a single packet.
    std::vector<Sent> Taken() {
        std::vector<Sent> sent;
        // The command name is the text of FormatFrame up to its first space.
        for (const FrameRecord& f : mouse.Frames()) {
            EXPECT_EQ(f.outcome, FrameOutcome::Taken) << FormatFrame(f);
            EXPECT_EQ(f.bytes[3], 0x01) << "one packet: " << FormatFrame(f);
            const std::string line = FormatFrame(f);
            sent.push_back({line.substr(0, line.find(' ')),
                            {f.bytes.begin() + kPayloadOffset,
                             f.bytes.begin() + kPayloadOffset + kPayloadBytes}});
        }
        // Clearing the log means the next call returns only frames sent after this one.
        mouse.ClearFrames();
        return sent;
    }
    Sent PowerFrame() {
        // Byte order here differs from pair order: power-down time, then motion wakeup, then
        // lighting mode. Values are read from the profile when this is called, so call it after
        // the click.
        return Frame("SetPowerOptions",
                     {Byte(PowerDownTime), Byte(MotionWakeup), Byte(MoveLightingOnOffMode)});
    }
    Sent MotionFrame() {
        return Frame("SetMotionOptions", {Byte(AngleSnap), Byte(MotionSync), Byte(RippleControl)});
    }
    // Aims at a wedge's middle by adding each point divided by 3. For three points this rounds
    // down per point, e.g. (10,0),(20,30),(31,1) gives (3+6+10, 0+10+0) = (19,10).
    void ClickWedge(int wedge) {
        platform.Pump();
        const auto* dial = main->Dialog().ControlAs<CPowerManageButton>(kPowerDial);
        ASSERT_NE(dial, nullptr);
        Point middle{};
        for (const Point& p : dial->Wedge(wedge).Points())
            middle = {middle.x + p.x / 3, middle.y + p.y / 3};
        ClickAt(main->Window(), middle);
    }
    bool Selected(int radio) {
        const auto* control = main->Dialog().ControlAs<CRadioButton>(unsigned(radio));
        // False when the id is not a radio button, as well as when it is unselected.
        return control && control->IsSelected();
    }
    // Clicks and lets the apply timer run: what the mouse took, and no progress before it.
    std::vector<Sent> ClickAndApply(const std::function<void()>& click) {
        Taken();
        modals.clear();
        click();
        EXPECT_TRUE(Taken().empty()) << "nothing before timer 30";
        // The empty check just above shows sending waits for the timer; 20 ms is how long these
        // tests let it run.
        platform.AdvanceMs(20);
        return Taken();
    }
};

// control is the radio's id, index the value kept in PollingRateValue[0], name the text kept
// beside it, and code the byte the mouse receives.
struct PollingCase {
    const char* what;
    int rateClass;
    int control;
    uint8_t index;
    const char16_t* name;
    uint8_t code;
};

// In this order each choice differs from the one before, so each is sent.
const PollingCase kPollingCases[] = {
    {"class 8, 125 Hz", 8, 3034, 0, u"125HZ", 0x08},
    {"class 8, 8000 Hz", 8, 3040, 6, u"8000HZ", 0x14},
    {"class 8, 1000 Hz", 8, 3037, 3, u"1000HZ", 0x01},
    {"class 4, 4000 Hz", 4, 3039, 5, u"4000HZ", 0x12},
    {"class 4, 2000 Hz", 4, 3038, 4, u"2000HZ", 0x11},
    {"class 1, 125 Hz tile", 1, 3030, 0, u"125HZ", 0x08},
    {"class 1, 500 Hz tile", 1, 3032, 2, u"500HZ", 0x02},
    {"class 1, 1000 Hz tile", 1, 3033, 3, u"1000HZ", 0x01},
    {"class 1, 250 Hz tile", 1, 3031, 1, u"250HZ", 0x04},
};

} // namespace

TEST_F(PerformanceRun, EachPollingRadioSendsItsRateOnceAndStaysTheOnlyOneChecked) {
    Open(kHeaderPolling);
    int rateClass = main->Shell().Session().Status().rateClass;
    for (const PollingCase& c : kPollingCases) {
        SCOPED_TRACE(c.what);
        // Only a new class is reported: a report of the same class could arrive after the click
        // and, carrying the mouse's rate, undo the choice before the apply timer runs.
        if (c.rateClass != rateClass)
            UseRateClass(rateClass = c.rateClass);
        // The radio must be visible under the current rate class before it can be clicked.
        ASSERT_TRUE(main->Dialog().FindControl(unsigned(c.control))->IsShown());
        const auto sent = ClickAndApply([&] {
            ClickControl(c.control);
        });
        EXPECT_EQ(sent, std::vector<Sent>{Frame("SetPollingRate", {c.code})});
        EXPECT_EQ(mouse.Firmware().pollingCode, c.code);
        EXPECT_EQ(modals, std::vector<std::u16string>{u"progress"});
        // Only the first byte carries the choice; the other two stay zero.
        EXPECT_EQ(Profile().PollingRateValue, (std::array<uint8_t, 3>{c.index, 0, 0}));
        EXPECT_EQ(Profile().PollingRateName, c.name);

        // Counts set bits under a mask: 0xF0000 for the class-1 picture radios, 0x7F otherwise.
        // Exactly one must be set, and the word is printed in hex on failure.
        const uint32_t word = ui->RadioGroups().Word();
        const bool pictures = c.rateClass == 1;
        EXPECT_EQ(std::popcount(word & (pictures ? 0xF0000u : 0x7Fu)), 1) << std::hex << word;
        EXPECT_TRUE(Selected(c.control));
        // Captions 3142 to 3145 belong to class-1 indices 0 to 3; only the chosen index's caption
        // may be visible.
        for (int i = 0; pictures && i < 4; ++i)
            EXPECT_EQ(main->Dialog().FindControl(unsigned(3142 + i))->IsShown(), i == c.index)
                << "only the chosen rate's caption";
    }
}

TEST_F(PerformanceRun, LiftOffRadiosSendTheDistance) {
    ShowLiftOffSection();
    for (const auto& [radio, height] : {std::pair{3510, 1}, std::pair{3511, 2}}) {
        SCOPED_TRACE(radio);
        const auto sent = ClickAndApply([&] {
            ClickControl(radio);
        });
        EXPECT_EQ(sent, std::vector<Sent>{Frame("SetLiftOff", {uint8_t(height)})});
        EXPECT_EQ(mouse.Firmware().liftOff, height);
        EXPECT_EQ(Number(LiftDetectionHeight), height);
        EXPECT_TRUE(Selected(radio));
        // Choosing one lift-off radio must clear the other.
        EXPECT_FALSE(Selected(radio == 3510 ? 3511 : 3510));
    }
}

namespace {

struct SwitchCase {
    int control;
    // A header id of 0 means no section has to be opened before clicking.
    int header; // 0: always visible
    size_t pair;
    bool power; // sent with the power options, else with the motion options
};

// Two switches belong to the power block and three, under header 3014, to the motion block.
const SwitchCase kSwitchCases[] = {
    {3501, 0, MoveLightingOnOffMode, true}, {3504, 0, MotionWakeup, true},
    {3540, 3014, AngleSnap, false},         {3541, 3014, MotionSync, false},
    {3542, 3014, RippleControl, false},
};

} // namespace

TEST_F(PerformanceRun, EachSwitchSendsItsBlockWithTheNewValue) {
    for (const SwitchCase& c : kSwitchCases) {
        SCOPED_TRACE(c.control);
        if (c.header)
            Open(c.header);
        const int before = Number(c.pair);
        const auto sent = ClickAndApply([&] {
            ClickControl(c.control);
        });
        // Toggles: a value of 1 becomes 0 and anything else becomes 1, e.g. 0 becomes 1.
        EXPECT_EQ(Number(c.pair), before == 1 ? 0 : 1);
        const auto* check = main->Dialog().ControlAs<CCheckButton>(unsigned(c.control));
        EXPECT_EQ(check->GetCheck(), Number(c.pair) == 1);
        // The whole three-byte block goes out, not just the changed byte, with all values taken
        // from the profile.
        EXPECT_EQ(sent, std::vector<Sent>{c.power ? PowerFrame() : MotionFrame()});
        const FirmwareState f = mouse.Firmware();
        EXPECT_EQ(c.power ? f.power : f.motion,
                  (c.power ? std::array<uint8_t, 3>{Byte(PowerDownTime), Byte(MotionWakeup),
                                                    Byte(MoveLightingOnOffMode)}
                           : std::array<uint8_t, 3>{Byte(AngleSnap), Byte(MotionSync),
                                                    Byte(RippleControl)}));
        EXPECT_EQ(modals, std::vector<std::u16string>{u"progress"});
    }
}

TEST_F(PerformanceRun, ThePowerDialSendsItsMinutesAndTheLabelShowsThem) {
    for (int wedge : {0, 5, 7}) {
        const int minutes = CPowerManageButton::kValues[size_t(wedge)];
        SCOPED_TRACE(minutes);
        // Each wedge must differ from the current minutes; otherwise the click changes nothing and
        // nothing would be sent.
        ASSERT_NE(Number(PowerDownTime), minutes) << "each wedge differs from the one before";
        const auto sent = ClickAndApply([&] {
            ClickWedge(wedge);
        });
        EXPECT_EQ(Number(PowerDownTime), minutes);
        EXPECT_EQ(sent, std::vector<Sent>{PowerFrame()});
        // The first firmware power byte is the power-down time, as PowerFrame orders it.
        EXPECT_EQ(mouse.Firmware().power[0], minutes);
        const auto* label = main->Dialog().ControlAs<CStaticText>(kPowerLabel);
        // The label is text 266, then the minutes in decimal, then text 267.
        EXPECT_EQ(label->DisplayText(),
                  model.texts.Get(266) + TextFormat::Dec(minutes) + model.texts.Get(267));
    }
}

// Every image equals what the mouse was last given: nothing goes out and no progress shows.
TEST_F(PerformanceRun, AChoiceTheMouseAlreadyHoldsSendsNothing) {
    // Rate class 8 shows the radios 3034 to 3040, so 3034 plus the stored index finds the checked
    // one.
    UseRateClass(8);
    ShowLiftOffSection();
    // Dereferenced without a check, so the current power-down time must match one of the dial's
    // wedges.
    const int wedge = *PowerWedgeOf(Number(PowerDownTime));
    const int pollingRadio = 3034 + Profile().PollingRateValue[0];
    const int liftOff = Number(LiftDetectionHeight) == 1 ? 3510 : 3511;
    const struct {
        const char* what;
        std::function<void()> click;
    } cases[] = {
        {"the checked polling radio",
         [&] {
             Open(kHeaderPolling);
             ClickControl(pollingRadio);
         }},
        {"the dial's own wedge",
         [&] {
             ClickWedge(wedge);
         }},
        {"a power switch twice before the apply",
         [&] {
             // Two clicks before the apply timer leave the value where the mouse already holds it,
             // so there is nothing to send.
             ClickControl(3504);
             ClickControl(3504);
         }},
        {"a sensor switch twice before the apply",
         [&] {
             Open(kHeaderSensor);
             ClickControl(3541);
             ClickControl(3541);
         }},
        {"the checked lift-off radio",
         [&] {
             Open(kHeaderLiftOff);
             ClickControl(liftOff);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(ClickAndApply(c.click).empty());
        EXPECT_TRUE(modals.empty()) << "no progress";
    }
}

TEST_F(PerformanceRun, TheChoicesReachTheProfileFileTenSecondsLater) {
    const fs::path file = model.settings->ProfileSlotPath(model.settings->GetCurrentProfile());
    UseRateClass(8); // the first report names a new sensor: the profiles are written at once
    // Taken after that initial write, so a later change can only come from the delayed save.
    const auto writtenAtStart = fs::last_write_time(file);
    Open(kHeaderPolling);
    ClickControl(3040);
    ClickControl(3501);
    ClickWedge(1);
    // Read after the click has toggled it, so the saved file must hold the toggled value.
    const int lighting = Number(MoveLightingOnOffMode);
    platform.AdvanceMs(20);
    // 20 + 9000 = 9020 ms is still under 10 s, so the file must be untouched.
    platform.AdvanceMs(9000);
    EXPECT_EQ(fs::last_write_time(file), writtenAtStart) << "the save waits 10 s";
    // Now 10520 ms have passed, past the 10 s delay. In what is written, radio 3040 is class 8's
    // 8000 Hz choice (index 6) and wedge 1 is 2 minutes.
    platform.AdvanceMs(1500);
    ProfileSettings saved;
    ASSERT_TRUE(ProfileFile::Read(saved, file));
    EXPECT_EQ(saved.PollingRateValue, (std::array<uint8_t, 3>{6, 0, 0}));
    EXPECT_EQ(saved.PollingRateName, u"8000HZ");
    EXPECT_EQ(saved.GetPair(MoveLightingOnOffMode, 1), TextFormat::Dec(lighting));
    EXPECT_EQ(saved.GetPair(PowerDownTime, 1), u"2");
}

// The button shows text 291, which must not contain "Windows". Clicking it opens the system mouse
// settings exactly once and sends no frame.
TEST_F(PerformanceRun, TheMouseSettingsButtonNamesNoWindowsAndOpensTheSettings) {
    Open(kHeaderPointer);
    const CControlBase* button = main->Dialog().FindControl(kPointerSettingsButton);
    EXPECT_EQ(button->GetText(), model.texts.Get(291));
    EXPECT_EQ(button->GetText().find(u"Windows"), std::u16string::npos);
    const auto sent = ClickAndApply([&] {
        ClickControl(kPointerSettingsButton);
    });
    EXPECT_EQ(platform.MouseSettingsOpened(), 1);
    EXPECT_TRUE(sent.empty());
}
