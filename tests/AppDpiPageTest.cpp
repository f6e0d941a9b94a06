#include "ProgramRun.h"
#include "device/CommandFrame.h"
#include "mainwnd/CDPIValueSettingDlg.h"
#include "mainwnd/CDPIValueSyncSettingDlg.h"
#include "mainwnd/MainWindowIds.h"
#include "sensor/SensorTable.h"
#include "settings/ProfileFile.h"
#include "ui/CCheckButton.h"
#include "ui/CDPIRadioButton.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The DPI section on the whole program: a click on a level control, the value dialogs the
// user goes through, the frames the emulated mouse receives after timer 30, and the profile
// file ten seconds later.
namespace {

namespace fs = std::filesystem;
using apptest::ProgramRun;

constexpr uint8_t kSetDpiLevels = 0x02;
constexpr size_t kLevelByte = 5;
constexpr size_t kMaskByte = 6;
constexpr size_t kFirstRegister = 7;
// The emulated mouse carries this sensor (50 to 26000 DPI in steps of 50, X and Y apart); the
// other is one with one value for both axes (100 to 24000 in steps of 100).
constexpr uint8_t kSeparateSensorIdentifier = 0x95;
constexpr uint16_t kSeparateSensor = 0x3395;
constexpr uint8_t kSingleSensorIdentifier = 0x11;
constexpr uint16_t kSingleSensor = 0x3311;
// The dialogs' controls, in their base units.
constexpr Rect kSingleOk{260, 110, 329, 130};
constexpr Rect kSyncOk{260, 187, 329, 207};
constexpr Rect kSyncSwitch{20, 189, 35, 204};

// What one SetDpiLevels upload carried.
struct DpiUpload {
    uint8_t level = 0;
    uint8_t mask = 0;
    std::array<uint16_t, 6> x{};
    std::array<uint16_t, 6> y{};
};

uint16_t Register(const std::vector<uint8_t>& frame, int level) {
    const size_t at = kFirstRegister + size_t(level) * 2;
    return uint16_t(frame[at] | frame[at + 1] << 8);
}

struct DpiRoad : ProgramRun {
    void SetUp() override {
        ProgramRun::SetUp();
        // The mouse tells its sensor in its first status report.
        UseSensor(kSeparateSensorIdentifier, kSeparateSensor);
    }

    // The mouse has taken this DPI block; the frame log and the modal runs start empty.
    void MouseHolds(uint8_t mask, uint8_t level) {
        ProfileSettings& profile = model.CurrentProfile();
        profile.DPIOffOnFlagValue = mask;
        profile.CurrentDPILevelValue = level;
        DeviceSync& sync = main->Shell().Session().Sync();
        sync.InvalidateCaches();
        sync.Pending().settings = true;
        sync.ApplyPendingChanges();
        ASSERT_EQ(mouse.Firmware().dpiFlags, mask);
        mouse.ClearFrames();
        modals.clear();
    }
    void UseSensor(uint8_t identifier, uint16_t sensorModel) {
        mouse.SetSensor(identifier);
        ASSERT_TRUE(PumpUntil([&] {
            return model.sensor.Model() == sensorModel;
        }));
    }
    // The user's click, then timer 30.
    void ClickAndApply(int control) {
        ClickControl(control);
        platform.AdvanceMs(20);
    }
    // Every frame since the log was cleared must be one of the two packets of SetDpiLevels (the
    // fresh profile's effects disagree on the wave's direction, so a page that collected the
    // lighting as well would send it too); the upload they make, or nothing when none came.
    std::optional<DpiUpload> OnlyDpiUpload() const {
        const std::vector<FrameRecord> frames = mouse.Frames();
        if (frames.empty())
            return std::nullopt;
        EXPECT_EQ(frames.size(), 2u);
        DpiUpload upload;
        for (const FrameRecord& f : frames) {
            EXPECT_EQ(f.outcome, FrameOutcome::Taken) << FormatFrame(f);
            EXPECT_EQ(f.bytes[1], kSetDpiLevels) << FormatFrame(f);
            if (f.bytes[1] != kSetDpiLevels)
                continue;
            const bool first = f.bytes[3] == kFirstOfTwo;
            upload.level = f.bytes[kLevelByte];
            upload.mask = f.bytes[kMaskByte];
            for (int level = 0; level < 6; ++level)
                (first ? upload.x : upload.y)[size_t(level)] = Register(f.bytes, level);
        }
        EXPECT_EQ(frames.front().bytes[3], kFirstOfTwo);
        EXPECT_EQ(frames.back().bytes[3], kSecondOfTwo);
        return upload;
    }
    bool SwitchChecked(int level) const {
        const auto* check = main->Dialog().ControlAs<CCheckButton>(kFirstDpiSwitch + level);
        return check && check->GetCheck();
    }
    Colour LabelColour(int level) const {
        const auto* label = main->Dialog().ControlAs<CDPIRadioButton>(kFirstDpiLabel + level);
        return label ? label->TextColor() : 0;
    }
    // Replaces the focused edit's text as the user does: select all, type.
    void TypeInto(WindowId dialog, const std::u16string& text) {
        platform.FocusedEdit()->SelectAll();
        platform.Type(dialog, text);
    }
    fs::path ProfilePath() const {
        return model.settings->ProfileSlotPath(model.settings->GetCurrentProfile());
    }
};

struct SwitchCase {
    const char* what;
    uint8_t mask;
    uint8_t current;
    int clicked;
    uint8_t maskAfter;
    uint8_t currentAfter;
};

TEST_F(DpiRoad, LevelSwitchKeepsALevelAndMovesTheCurrentOneForward) {
    const SwitchCase cases[] = {
        {"the only enabled level stays on", 0x08, 3, 3, 0x08, 3},
        {"off with the current level: the search wraps past 6 and 7", 0x23, 5, 5, 0x03, 0},
        {"off with another level: the current one stays", 0x23, 1, 0, 0x22, 1},
        {"on: the level joins", 0x03, 0, 4, 0x13, 0},
        // Levels 6 and 7 are never shown nor sent: they cannot be the level left over.
        {"hidden levels do not count", 0xC1, 0, 0, 0xC1, 0},
        {"the search skips hidden levels", 0xC3, 1, 1, 0xC1, 0},
    };
    for (const SwitchCase& c : cases) {
        MouseHolds(c.mask, c.current);
        ClickAndApply(kFirstDpiSwitch + c.clicked);
        EXPECT_EQ(model.CurrentProfile().DPIOffOnFlagValue, c.maskAfter) << c.what;
        EXPECT_EQ(model.CurrentProfile().CurrentDPILevelValue, c.currentAfter) << c.what;
        EXPECT_EQ(SwitchChecked(c.clicked), ((c.maskAfter >> c.clicked) & 1) != 0) << c.what;
        EXPECT_EQ(LabelColour(c.currentAfter), kSelectedLevelColour) << c.what;
        const auto upload = OnlyDpiUpload();
        if (c.maskAfter == c.mask) {
            EXPECT_FALSE(upload) << c.what << ": nothing changed, nothing is sent";
            EXPECT_TRUE(modals.empty()) << c.what;
            continue;
        }
        ASSERT_TRUE(upload) << c.what;
        EXPECT_EQ(upload->mask, c.maskAfter) << c.what;
        EXPECT_EQ(upload->level, c.currentAfter) << c.what;
        EXPECT_EQ(modals, std::vector<std::u16string>{u"progress"}) << c.what;
    }
}

struct LabelCase {
    const char* what;
    uint8_t mask;
    uint8_t current;
    int clicked;
    uint8_t currentAfter;
};

TEST_F(DpiRoad, LevelLabelMakesAnEnabledLevelCurrent) {
    const LabelCase cases[] = {
        {"another enabled level", 0x3F, 1, 4, 4},
        {"the current level", 0x3F, 1, 1, 1},
        {"a disabled level", 0x3B, 1, 2, 1},
    };
    for (const LabelCase& c : cases) {
        MouseHolds(c.mask, c.current);
        ClickAndApply(kFirstDpiLabel + c.clicked);
        EXPECT_EQ(model.CurrentProfile().CurrentDPILevelValue, c.currentAfter) << c.what;
        EXPECT_EQ(LabelColour(c.currentAfter), kSelectedLevelColour) << c.what;
        if (c.clicked != c.currentAfter) {
            EXPECT_EQ(LabelColour(c.clicked), kLevelColour) << c.what;
        }
        const auto upload = OnlyDpiUpload();
        ASSERT_EQ(upload.has_value(), c.currentAfter != c.current) << c.what;
        if (!upload)
            continue;
        EXPECT_EQ(upload->level, c.currentAfter) << c.what;
        EXPECT_EQ(upload->mask, c.mask) << c.what;
        EXPECT_EQ(mouse.Firmware().dpiLevel, c.currentAfter) << c.what;
    }
}

// Sensor 0x3395: step i is 50 × (i + 1) DPI and its register is i.
TEST_F(DpiRoad, XYDialogTypedValueSnapsUpAndTheSyncSwitchCopiesXToY) {
    MouseHolds(0x3F, 0);
    const auto writtenBefore = fs::last_write_time(ProfilePath());
    bool openAfterEnter = false;
    dialogs.push_back([&](WindowId w) {
        TypeInto(w, u"1234");
        platform.KeyDown(w, VirtualKey::Return);
        openAfterEnter = platform.IsWindow(w) && platform.FocusedEdit()->Text() == u"1250";
        ClickBase(w, kSyncSwitch);
        ClickBase(w, kSyncOk);
    });
    ClickAndApply(kFirstDpiValueBox + 3);
    EXPECT_TRUE(openAfterEnter) << "Enter snaps the typed value and keeps the dialog";
    EXPECT_EQ(model.CurrentProfile().XYSettingX[3], 24);
    EXPECT_EQ(model.CurrentProfile().XYSettingY[3], 24);
    const auto upload = OnlyDpiUpload();
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->x[3], 24);
    EXPECT_EQ(upload->y[3], 24);
    EXPECT_EQ(modals, (std::vector<std::u16string>{u"dialog", u"progress"}));
    EXPECT_EQ(main->Dialog().ControlAs<CDPIRadioButton>(kFirstDpiLabel + 3)->Value() * 50, 1250);

    platform.AdvanceMs(9000);
    EXPECT_EQ(fs::last_write_time(ProfilePath()), writtenBefore) << "the save waits 10 s";
    platform.AdvanceMs(1500);
    ProfileSettings saved;
    ASSERT_TRUE(ProfileFile::Read(saved, ProfilePath()));
    EXPECT_EQ(saved.XYSettingX[3], 24);
    EXPECT_EQ(saved.XYSettingY[3], 24);
}

TEST_F(DpiRoad, XYDialogWithoutSyncKeepsTheAxesApart) {
    MouseHolds(0x3F, 0);
    dialogs.push_back([&](WindowId w) {
        TypeInto(w, u"800");
        platform.KeyDown(w, VirtualKey::Return);
        ClickBase(w, kSyncOk);
    });
    const uint16_t yBefore = model.CurrentProfile().XYSettingY[1];
    ClickAndApply(kFirstDpiValueBox + 1);
    const auto upload = OnlyDpiUpload();
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->x[1], 15);
    EXPECT_EQ(upload->y[1], yBefore);
}

struct ValueCase {
    const char* what;
    std::u16string typed; // empty: OK as the dialog opened
    bool confirm;
    std::optional<uint16_t> sentStep; // of level 2, on both axes
};

TEST_F(DpiRoad, SingleValueDialogGivesBothAxesTheStepTheMouseReceives) {
    UseSensor(kSingleSensorIdentifier, kSingleSensor);
    const ValueCase cases[] = {
        {"typed and confirmed with OK", u"1234", true, uint16_t(12)},
        {"above the top", u"99999", true, uint16_t(239)},
        {"letters", u"abc", true, uint16_t(0)},
        {"cancelled", u"5000", false, std::nullopt},
        {"what the mouse holds already", u"", true, std::nullopt},
    };
    for (const ValueCase& c : cases) {
        MouseHolds(0x3F, 0);
        const uint16_t before = model.CurrentProfile().XYSettingX[2];
        dialogs.push_back([&](WindowId w) {
            if (!c.typed.empty())
                TypeInto(w, c.typed);
            if (c.confirm)
                ClickBase(w, kSingleOk);
            else
                platform.EndModal(w, DialogResult::Cancel);
        });
        ClickAndApply(kFirstDpiValueBox + 2);
        const uint16_t stored = c.sentStep.value_or(before);
        EXPECT_EQ(model.CurrentProfile().XYSettingX[2], stored) << c.what;
        EXPECT_EQ(model.CurrentProfile().XYSettingY[2], stored) << c.what;
        const auto upload = OnlyDpiUpload();
        ASSERT_EQ(upload.has_value(), c.sentStep.has_value()) << c.what;
        if (upload) {
            EXPECT_EQ(upload->x[2], *c.sentStep) << c.what;
            EXPECT_EQ(upload->y[2], *c.sentStep) << c.what;
        }
    }
}

} // namespace
