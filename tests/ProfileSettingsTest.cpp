/*
 * Checks how ProfileSettings resets its pairs, keys, lighting and DPI values, and how its
 * accessors treat indices past the end. Also checks how the setters store numbers and how
 * KeyAssignment copies a macro. Tests work on profile 0 of a fresh ProfileTable, with texts from
 * NumberedTexts, so a reset's text lookups can be compared against texts.Get.
 */
#include "settings/LanguageTexts.h"
#include "settings/ProfileSettings.h"
#include "settings/ProfileTable.h"

#include <gtest/gtest.h>

namespace {

// Text i is "T" followed by its units digit and then its tens digit. For example, i = 24 gives
// "T42" and i = 88 gives "T88"; hundreds are dropped.
LanguageTexts NumberedTexts() {
    LanguageTexts texts;
    for (size_t i = 0; i < LanguageTexts::kCount; ++i)
        texts.Set(i, u"T" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) +
                         std::u16string(1, static_cast<char16_t>(u'0' + i / 10 % 10)));
    return texts;
}

struct ProfileSettingsTest : ::testing::Test {
    LanguageTexts texts = NumberedTexts();
    ProfileTable table;
    ProfileSettings& p = table[0];
};

TEST_F(ProfileSettingsTest, ResetNamesProfileFromTextOrNumber) {
    // Index 3 is named by text 88, while index 7 gets "Profile8", the index plus one.
    p.Reset(3, texts, std::nullopt);
    EXPECT_EQ(p.GetPair(0, 0), u"ProfileName");
    EXPECT_EQ(p.GetPair(0, 1), texts.Get(88));
    p.Reset(7, texts, std::nullopt);
    EXPECT_EQ(p.GetPair(0, 1), u"Profile8");
}

TEST_F(ProfileSettingsTest, ResetFillsPairsAndKeys) {
    // Key 9 gets a URL, a macro id and an action first, so the test can see Reset clear all three.
    p.Keys[9].URL = u"x.exe";
    p.Keys[9].MacroKeyIndex = 5;
    p.Keys[9].Macro.InsertAction(0, MacroAction::Delay(10));
    p.Reset(0, texts, std::nullopt);
    EXPECT_EQ(p.GetPair(16, 0), u"PowerDownTime");
    EXPECT_EQ(p.GetPair(16, 1), u"20");
    EXPECT_EQ(p.GetPair(22, 0), u"RippleControl");
    EXPECT_EQ(p.GetKey(0)->Name, texts.Get(20));
    EXPECT_EQ(p.GetKey(6)->Value, (ButtonFunction{{0x80, 0x94, 0x01}}));
    EXPECT_EQ(p.GetKey(7)->Name, u"WIN+D");
    EXPECT_EQ(p.GetKey(7)->Value, (ButtonFunction{{0x70, 0x08, 0x07}}));
    EXPECT_EQ(p.GetKey(13)->Name, texts.Get(24));
    EXPECT_EQ(p.Keys[9].URL, u"");
    EXPECT_EQ(p.Keys[9].MacroKeyIndex, 0u);
    EXPECT_EQ(p.Keys[9].Macro.ActionCount(), 0u);
    EXPECT_EQ(p.GetPollingRateName(), u"500HZ");
    EXPECT_EQ(p.PollingRateValue, (std::array<uint8_t, 3>{2, 0, 0}));
}

TEST_F(ProfileSettingsTest, ResetLightingLeavesEffectTenAlone) {
    // Effect 10's speed, selection and colour are set before Reset and must survive it, while
    // effect 0's colour goes back to zero.
    p.Lighting1.Speed[10] = 9;
    p.Lighting1.ColorSelected[10][3] = 1;
    p.Lighting1.FixedColor[10][3] = Rgb(1, 2, 3);
    p.Lighting1.FixedColor[0][0] = Rgb(1, 2, 3);
    p.Reset(0, texts, std::nullopt);
    EXPECT_EQ(p.Lighting1.Speed[10], 9);
    EXPECT_EQ(p.Lighting1.ColorSelected[10][3], 1);
    EXPECT_EQ(p.Lighting1.FixedColor[10][3], Rgb(1, 2, 3));
    EXPECT_EQ(p.Lighting1.FixedColor[0][0], 0u);
    EXPECT_EQ(p.Lighting1.Direction[2], 1);
    EXPECT_EQ(p.Lighting1.Direction[3], 0);
    EXPECT_EQ(p.Lighting1.Brightness[9], 3);
    EXPECT_EQ(p.Lighting1.FixedColor[4][1], Rgb(0xFA, 0x00, 0x6A));
    EXPECT_EQ(p.Lighting1.FixedColor[8][7], Rgb(0xFA, 0x46, 0xFF));
    EXPECT_EQ(p.Lighting1.ColorSelected[5][6], 1);
    EXPECT_EQ(p.Lighting1.ColorSelected[5][7], 0);
    EXPECT_EQ(p.GetLighting1Name(), texts.Get(101));
    EXPECT_EQ(p.GetLighting2Name(), texts.Get(100));
    EXPECT_EQ(p.Lighting2.ModeValue, (std::array<uint8_t, 3>{1, 0, 0}));
}

TEST_F(ProfileSettingsTest, ResetDpiUsesSensorStepsWhenKnown) {
    // With no steps, ResetDpi keeps both XY arrays but still resets the DPI flag, the current
    // level, the indication colours and lift detection.
    p.XYSettingX.fill(0x55);
    p.XYSettingY.fill(0x66);
    p.DPIOffOnFlagValue = 0;
    p.ResetDpi(std::nullopt);
    EXPECT_EQ(p.XYSettingX[0], 0x55);
    EXPECT_EQ(p.XYSettingY[7], 0x66);
    EXPECT_EQ(p.DPIOffOnFlagValue, 0x3F);
    EXPECT_EQ(p.CurrentDPILevelValue, 1);
    EXPECT_EQ(p.DPILevelIndication[6], Rgb(0xE2, 0x6B, 0x0A));
    EXPECT_EQ(p.LiftDetectionValue, 1);

    // Known steps overwrite both axes, here 0x207 for X at level 7 and 0x0F for Y at level 0.
    p.ResetDpi(FindDpiResetSteps(0x3395));
    EXPECT_EQ(p.XYSettingX[7], 0x207);
    EXPECT_EQ(p.XYSettingY[0], 0x0F);
}

TEST(DpiResetSteps, KnownAndUnknownModels) {
    ASSERT_TRUE(FindDpiResetSteps(0x3311));
    EXPECT_EQ((*FindDpiResetSteps(0x3311))[7], 0xE3);
    EXPECT_EQ((*FindDpiResetSteps(0x3950))[6], 0x257);
    // An unknown model gives an empty optional.
    EXPECT_FALSE(FindDpiResetSteps(0x1234));
}

TEST_F(ProfileSettingsTest, OutOfRangeIndicesYieldNothing) {
    p.Reset(0, texts, std::nullopt);
    // There are 16 keys, 0 to 15, and 23 pairs, 0 to 22. A pair past the end gives empty text for
    // both its key and its value.
    EXPECT_EQ(p.GetKey(16), nullptr);
    EXPECT_NE(p.GetKey(15), nullptr);
    EXPECT_EQ(p.GetPair(23, 0), u"");
    EXPECT_EQ(p.GetPair(23, 1), u"");
    // Table index 7 yields the same profile as index 4.
    EXPECT_EQ(&table[7], &table[4]);
}

TEST(ProfileSetters, EachStoresDecimalIntoItsPair) {
    struct Case {
        void (ProfileSettings::*set)(int);
        size_t pair;
    };
    const Case cases[] = {
        {&ProfileSettings::SetDoubleClickSpeed, 4},
        {&ProfileSettings::SetPointerSpeed, 5},
        {&ProfileSettings::SetAccelerationEnable, 6},
        {&ProfileSettings::SetScrollWheelSpeed, 7},
        {&ProfileSettings::SetScrollWheelPageEnable, 8},
        {&ProfileSettings::SetTiltSpeed, 9},
        {&ProfileSettings::SetMoveLightingOnOffMode, 15},
        {&ProfileSettings::SetPowerDownTime, 16},
        {&ProfileSettings::SetLiftDetectionHeight, 17},
        {&ProfileSettings::SetKeyDebounce, 18},
        {&ProfileSettings::SetMotionWakeup, 19},
        {&ProfileSettings::SetAngleSnap, 20},
        {&ProfileSettings::SetMotionSync, 21},
        {&ProfileSettings::SetRippleControl, 22},
    };
    // Each case uses a fresh table that is never reset, so every pair except the one set stays
    // empty. The value -17 checks that the sign is kept in the decimal text.
    for (const Case& c : cases) {
        ProfileTable table;
        (table[0].*c.set)(-17);
        for (size_t i = 0; i < ProfileSettings::kPairCount; ++i)
            EXPECT_EQ(table[0].GetPair(i, 1), i == c.pair ? u"-17" : u"") << "pair " << i;
    }
}

TEST(KeyAssignment, AssignMacroWithoutSourceKeepsNameAndEmptiesActions) {
    ProfileTable table;
    KeyAssignment& key = table[0].Keys[0];
    key.Macro.SetName(u"old");
    key.Macro.MacroKeyIndex = 4;
    key.Macro.InsertAction(0, MacroAction::Delay(5));
    // A null source keeps the macro's name and key index but empties its actions.
    key.AssignMacro(nullptr);
    EXPECT_EQ(key.Macro.Name(), u"old");
    EXPECT_EQ(key.Macro.MacroKeyIndex, 4u);
    EXPECT_EQ(key.Macro.ActionCount(), 0u);
}

TEST(KeyAssignment, AssignMacroCopiesSourceInOrder) {
    ProfileTable table;
    KeyAssignment& key = table[0].Keys[0];
    key.Macro.InsertAction(0, MacroAction::Delay(99));
    // Inserting at 0 twice leaves 98 before 99, and both must be replaced by the copy.
    key.Macro.InsertAction(0, MacroAction::Delay(98));
    MacroRecord source(u"combo");
    source.MacroKeyIndex = 12;
    source.MacroKeyLoopType = 1;
    source.MacroKeyLoopNum = 7;
    source.MacroCommandActionNum = 3;
    source.InsertAction(0, MacroAction::Key(4, false));
    source.InsertAction(1, MacroAction::Key(4, true));
    // The copy must equal the source in every field, with its actions in their original order.
    key.AssignMacro(&source);
    EXPECT_EQ(key.Macro, source);
}

} // namespace
