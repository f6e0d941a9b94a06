/*
 * Tests the main window's page logic against an in-memory profile: how a popup choice is assigned
 * to a button, how refreshing fills the page values from the profile, and how collecting writes
 * them back. The Pages fixture builds the sensor tables, a few texts and a profile whose keys all
 * hold one common function. Its tests call AssignButtonChoice, RefreshPageValues,
 * CollectPageValues and MacroManagerClosed directly, with no window. Collecting is always run
 * after a refresh, so the page values start from the profile before some of them are edited.
 */
#include "LeftButtonCases.h"
#include "mainwnd/ButtonChoice.h"
#include "mainwnd/PageValues.h"
#include "sensor/SensorTable.h"
#include "settings/ButtonAssignment.h"
#include "settings/ButtonMenu.h"
#include "settings/LanguageTexts.h"
#include "settings/ProfileSettings.h"
#include "text/TextFormat.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets a new profile, and no member is shared between tests; several tests call
// RefreshPageValues repeatedly on the same values.
struct Pages : ::testing::Test {
    std::unique_ptr<ProfileSettings> profile = std::make_unique<ProfileSettings>();
    LanguageTexts texts;
    SensorTables sensor;
    PageValues values;
    PendingFlags pending;

    void SetUp() override {
        // Every refresh reads the sensor tables, so a failed build stops the test here instead of
        // letting later checks read empty tables.
        ASSERT_TRUE(sensor.BuildSensorTables(0x3104));
        texts.Set(kLeftButtonTextNumber, kRuleLeftName);
        texts.Set(266, u"Sleep ");
        texts.Set(267, u" min");
        // Every key starts with the same function so that each left-button case starts from a
        // known layout; PrepareLeftButtonCase then changes only what that case needs.
        for (size_t k = 0; k < kKeyCount; ++k)
            profile->Keys[k].Value = ButtonFunction{{0x10, 0x02, 0x00}};
    }
    // Returns the profile entry at index as text; the tests compare it to strings such as u"7".
    std::u16string Pair(size_t index) const { return profile->GetPair(index, 1); }
};

TEST_F(Pages, ChoiceFollowsTheLeftButtonRule) {
    for (const auto& c : kLeftButtonCases) {
        PrepareLeftButtonCase(profile->Keys, c);
        // The flags are reset for each case so that a pending flag left by an earlier case cannot
        // make this case pass.
        pending = {};
        const auto result = AssignButtonChoice(*profile, c.control, kRuleChosenName, c.chosen,
                                               nullptr, u"", texts, pending);
        // A restored case gets the left-button warning timer after 100 ms and leaves the buttons
        // unsent; any other case gets the apply timer after 20 ms and marks the buttons as
        // pending.
        EXPECT_EQ(result.timer, c.restored ? kTimerLeftButtonWarning : kTimerApply) << c.what;
        EXPECT_EQ(result.timerMs, c.restored ? 100 : 20) << c.what;
        EXPECT_EQ(pending.buttons, !c.restored) << c.what;
        const KeyAssignment& key = profile->Keys[KeyIndexOfControl(c.control)];
        EXPECT_EQ(key.Value, ExpectedValue(c)) << c.what;
        EXPECT_EQ(key.Name, ExpectedName(c)) << c.what;
    }
}

TEST_F(Pages, DpiLockChoiceNamesTheLock) {
    // The left-button code is placed on key 0 before the choice; only key 7 is checked afterwards.
    profile->Keys[0].Value = kLeftButtonCode;
    texts.Set(kDpiLockTextNumber, u"Lock");
    const DpiLockItem& item = DpiLockMenu()[10];
    // Control 2020 ends up on key 7. Entry 10 of the lock menu gives the name u"Lock-1200" and the
    // code {0x50, 0x0B, 0x00}.
    AssignButtonChoice(*profile, 2020, DpiLockAssignmentName(texts.Get(36), item), item.code,
                       nullptr, u"", texts, pending);
    EXPECT_EQ(profile->Keys[7].Name, u"Lock-1200");
    EXPECT_EQ(profile->Keys[7].Value, (ButtonFunction{{0x50, 0x0B, 0x00}}));
}

TEST_F(Pages, RefreshShowsTheDpiBlock) {
    // Bits 0, 1 and 5 are set, so levels 0, 1 and 5 are enabled, while level 2 is both unchecked
    // and shown with a disabled label.
    profile->DPIOffOnFlagValue = 0b00100011;
    profile->CurrentDPILevelValue = 5;
    profile->XYSettingX[0] = 7;
    RefreshPageValues(*profile, sensor, 1, texts, values);
    EXPECT_TRUE(values.levelEnabled[0]);
    EXPECT_FALSE(values.levelEnabled[2]);
    EXPECT_TRUE(values.labelDisabled[2]);
    EXPECT_EQ(values.selectedDpiLevel, 5);
    EXPECT_EQ(values.labelColour[5], kSelectedLevelColour);
    EXPECT_EQ(values.labelColour[0], kLevelColour);
    // The label shows the DPI step that the stored setting selects: setting 7 shows entry 7 of the
    // step table.
    EXPECT_EQ(values.labelValue[0], sensor.DpiStepTable()[7]);
    // A step past the table shows nothing rather than reading beyond it.
    profile->XYSettingX[1] = 60000;
    RefreshPageValues(*profile, sensor, 1, texts, values);
    EXPECT_EQ(values.labelValue[1], 0u);
}

TEST_F(Pages, PollingControlsFollowTheRateClass) {
    // The same rate value gives different radio bits and shows different polling controls
    // depending on the number passed to RefreshPageValues; the second and third refreshes check
    // this.
    profile->PollingRateValue[0] = 5;
    RefreshPageValues(*profile, sensor, 1, texts, values);
    EXPECT_EQ(values.radioWord & 0xF0000, 0x80000u);
    EXPECT_TRUE(values.pollingShown.at(3145));
    EXPECT_FALSE(values.pollingShown.at(3142));
    EXPECT_FALSE(values.pollingShown.at(3034));

    RefreshPageValues(*profile, sensor, 4, texts, values);
    EXPECT_EQ(values.radioWord & 0x7F, 0x20u);
    EXPECT_FALSE(values.pollingShown.at(3040));
    EXPECT_FALSE(values.pollingShown.at(3152));
    EXPECT_TRUE(values.pollingShown.at(3039));
    EXPECT_FALSE(values.pollingShown.at(3030));

    // With rate value 6 and 8, radio bit 0x40 is set and control 3040, hidden in the previous
    // refresh, is shown.
    profile->PollingRateValue[0] = 6;
    RefreshPageValues(*profile, sensor, 8, texts, values);
    EXPECT_EQ(values.radioWord & 0x7F, 0x40u);
    EXPECT_TRUE(values.pollingShown.at(3040));
}

TEST_F(Pages, PowerLabelAndUnknownPowerValue) {
    // The label is text 266, then the minutes, then text 267: "Sleep " + "20" + " min".
    profile->SetPowerDownTime(20);
    RefreshPageValues(*profile, sensor, 1, texts, values);
    EXPECT_EQ(values.powerLabel, u"Sleep 20 min");
    EXPECT_EQ(values.powerWedge, 7);
    // Seven minutes has no position on the dial, so powerWedge keeps the 7 from the previous
    // refresh of the same values.
    profile->SetPowerDownTime(7);
    RefreshPageValues(*profile, sensor, 1, texts, values);
    EXPECT_EQ(values.powerWedge, 7); // not in the list: the dial stays where it was
}

TEST_F(Pages, CollectCopiesTheHiddenLightingValuesToTheSharedEffects) {
    // The zone is set so that the values at index 1 are copied by collecting to indexes 0, 2, 3
    // and 5 through 9, while 4 and 10 keep their own speeds.
    LightingZone& zone = profile->Lighting1;
    zone.ModeValue = {1, 0, 0};
    zone.Speed[1] = 2;
    zone.Brightness[1] = 3;
    zone.Direction[1] = 1;
    zone.Speed[4] = 0;
    zone.Speed[10] = 1;
    RefreshPageValues(*profile, sensor, 1, texts, values);
    CollectPageValues(values, *profile);
    for (size_t e : {0, 2, 3, 5, 6, 7, 8, 9}) {
        EXPECT_EQ(zone.Speed[e], 2) << e;
        EXPECT_EQ(zone.Brightness[e], 3) << e;
        EXPECT_EQ(zone.Direction[e], 1) << e;
    }
    EXPECT_EQ(zone.Speed[4], 0);
    EXPECT_EQ(zone.Speed[10], 1);
}

TEST_F(Pages, CollectWritesSwitchesSlidersAndRadios) {
    RefreshPageValues(*profile, sensor, 1, texts, values);
    values.wheelSpeedStop = 7;
    values.angleSnap = true;
    values.acceleration = true;
    // Clears the radio bits 0x300180 and then sets 0x100100; the checks on pairs 8 and 17 show
    // that this selects page mode and the low lift-off height.
    values.radioWord = (values.radioWord & ~0x300180u) | 0x100100u;
    // Levels 0 and 2 are enabled, so collecting writes the flag mask 0b101.
    values.levelEnabled = {true, false, true, false, false, false, false, false};
    values.selectedDpiLevel = 2;
    values.debounceStop = 12;
    CollectPageValues(values, *profile);
    EXPECT_EQ(Pair(7), u"7");
    // No separate tilt value is set, so pair 9 can only get the wheel's 7 through collecting.
    EXPECT_EQ(Pair(9), Pair(7)); // tilt follows the wheel
    EXPECT_EQ(Pair(20), u"1");
    EXPECT_EQ(Pair(6), u"1");
    EXPECT_EQ(Pair(8), u"1");  // page mode
    EXPECT_EQ(Pair(17), u"1"); // lift-off low
    EXPECT_EQ(Pair(18), u"12");
    EXPECT_EQ(profile->DPIOffOnFlagValue, 0b101);
    EXPECT_EQ(profile->CurrentDPILevelValue, 2);
}

TEST_F(Pages, RefreshThenCollectKeepsTheRecord) {
    // A refresh followed by a collect with no edits in between must give back these settings and
    // the full level mask 0x3F unchanged.
    profile->SetScrollWheelPageEnable(1);
    profile->SetLiftDetectionHeight(2);
    profile->SetMotionSync(1);
    profile->SetPowerDownTime(10);
    profile->DPIOffOnFlagValue = 0x3F;
    RefreshPageValues(*profile, sensor, 1, texts, values);
    CollectPageValues(values, *profile);
    EXPECT_EQ(Pair(8), u"1");
    EXPECT_EQ(Pair(17), u"2");
    EXPECT_EQ(Pair(21), u"1");
    EXPECT_EQ(Pair(16), u"10");
    EXPECT_EQ(profile->DPIOffOnFlagValue, 0x3F);
}

} // namespace

namespace {

TEST_F(Pages, ClosingTheMacroManagerSendsButtonsOnlyWhenAKeyHoldsAMacro) {
    EXPECT_FALSE(MacroManagerClosed(*profile, pending));
    EXPECT_FALSE(pending.buttons);
    // Key 9 is only an example; any key holding the macro code should make closing the manager
    // return true.
    profile->Keys[9].Value = kMacroCode;
    EXPECT_TRUE(MacroManagerClosed(*profile, pending));
    EXPECT_TRUE(pending.buttons);
}

} // namespace
