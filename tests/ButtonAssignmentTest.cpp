/*
 * Tests the button-assignment rules on a minimal key type: mapping control ids to key indexes,
 * detecting the left button, storing a chosen function or macro on a key, the left-button rule
 * over shared cases, the result of a macro selection and the limit of fifteen distinct macros.
 * AssignmentTest gives every key the same right-button function, so that any change on one key
 * stands out. The templates under test take any key type with the fields FakeKey has.
 */
#include "LeftButtonCases.h"
#include "settings/ButtonAssignment.h"

#include <gtest/gtest.h>

#include <array>
#include <span>

namespace {

// Smallest key entry the assignment rules need.
struct FakeKey {
    std::u16string Name;
    std::u16string URL;
    ButtonFunction Value;
    uint32_t MacroKeyIndex = 0;
    MacroRecord Macro{u""};

    // The actions are cleared first, so a null source leaves an empty macro on the key.
    void AssignMacro(const MacroRecord* source) {
        Macro.SetActionCount(0);
        if (source)
            Macro = *source;
    }
};

constexpr ButtonFunction kCtrlC{{0x70, 0x01, 0x06}};
constexpr ButtonFunction kRight{{0x10, 0x02, 0x00}};

class AssignmentTest : public testing::Test {
  protected:
    void SetUp() override {
        // Every key starts with the same function, so a change on one key is easy to see.
        for (auto& k : keys)
            k.Value = kRight;
    }
    std::array<FakeKey, kKeyCount> keys;
};

TEST(KeyIndexOfControl, MapsButtonControlsAndFallsBackToKeyTwo) {
    // Controls 2013 to 2028 map to keys 0 to 15; ids outside that range, such as 2012, 2029, 0 or
    // -5, fall back to key 2.
    const std::pair<int, std::size_t> cases[] = {{2013, 0}, {2015, 2}, {2028, 15}, {2012, 2},
                                                 {2029, 2}, {0, 2},    {-5, 2}};
    for (const auto& [id, index] : cases)
        EXPECT_EQ(KeyIndexOfControl(id), index) << id;
}

TEST(IsLeftButton, OnlyExactLeftBit) {
    // The third byte does not matter, while another second byte or another first byte rejects the
    // value.
    EXPECT_TRUE(IsLeftButton({{0x10, 0x01, 0x00}}));
    EXPECT_TRUE(IsLeftButton({{0x10, 0x01, 0x05}}));
    EXPECT_FALSE(IsLeftButton({{0x10, 0x03, 0x00}}));
    EXPECT_FALSE(IsLeftButton({{0x70, 0x01, 0x06}}));
    EXPECT_FALSE(IsLeftButton({{0x00, 0x00, 0x00}}));
}

TEST_F(AssignmentTest, StoresNameUrlCodeOnTheMappedKey) {
    // Control 2020 maps to key 7 (2020 - 2013), and key 6 beside it keeps its function.
    AssignFunction(keys, 2020, u"Launch", ButtonFunction{{0x60, 0x05, 0x00}}, nullptr,
                   u"C:\\app.exe");
    EXPECT_EQ(keys[7].Name, u"Launch");
    EXPECT_EQ(keys[7].URL, u"C:\\app.exe");
    EXPECT_EQ(keys[7].Value, (ButtonFunction{{0x60, 0x05, 0x00}}));
    EXPECT_EQ(keys[6].Value, kRight);
}

TEST_F(AssignmentTest, MacroIsCopiedWithItsIdentifier) {
    MacroRecord m(u"combo");
    m.MacroKeyIndex = 42;
    ASSERT_TRUE(m.InsertAction(0, MacroAction::Key(0x41, false)));
    // The macro's identifier, actions and name are copied onto key 0.
    AssignFunction(keys, 2013, u"Macro:combo", ButtonFunction{{0x90, 0, 0}}, &m, u"");
    EXPECT_EQ(keys[0].MacroKeyIndex, 42u);
    EXPECT_EQ(keys[0].Macro.ActionCount(), 1u);
    EXPECT_EQ(keys[0].Macro.Name(), u"combo");
}

TEST_F(AssignmentTest, NoMacroEmptiesTheKeysMacro) {
    MacroRecord m(u"combo");
    ASSERT_TRUE(m.InsertAction(0, MacroAction::Key(0x41, false)));
    AssignFunction(keys, 2013, u"Macro", ButtonFunction{{0x90, 0, 0}}, &m, u"");
    // A later assignment without a macro empties the macro the key held before.
    AssignFunction(keys, 2013, u"Ctrl+C", kCtrlC, nullptr, u"");
    EXPECT_EQ(keys[0].Macro.ActionCount(), 0u);
}

TEST_F(AssignmentTest, ChoiceFollowsTheLeftButtonRule) {
    // For each shared case the keys are prepared, the chosen function is assigned, the check's
    // result is compared and the key's final function and name are checked.
    for (const auto& c : kLeftButtonCases) {
        PrepareLeftButtonCase(keys, c);
        AssignFunction(keys, c.control, kRuleChosenName, c.chosen, nullptr, u"");
        EXPECT_EQ(CheckLeftButton(std::span<FakeKey, kKeyCount>(keys), c.control, kRuleLeftName),
                  c.restored ? LeftButtonCheck::LeftButtonRestored
                             : LeftButtonCheck::ButtonsPending)
            << c.what;
        const FakeKey& key = keys[KeyIndexOfControl(c.control)];
        EXPECT_EQ(key.Value, ExpectedValue(c)) << c.what;
        EXPECT_EQ(key.Name, ExpectedName(c)) << c.what;
    }
}

TEST(MacroSelectResult, FoundMacroIsNamedAndCoded) {
    MacroRecord m(u"combo");
    const auto choice = MacroSelectResult(&m, u"Macro:", u"Disable");
    EXPECT_EQ(choice.name, u"Macro:combo");
    EXPECT_EQ(choice.code, kMacroCode);
    EXPECT_EQ(choice.macro, &m);
}

TEST(MacroSelectResult, MissingMacroGivesNoFunction) {
    // Without a macro, the choice falls back to the no-function code and the disable name.
    const auto choice = MacroSelectResult(nullptr, u"Macro:", u"Disable");
    EXPECT_EQ(choice.name, u"Disable");
    EXPECT_EQ(choice.code, kNoFunctionCode);
    EXPECT_EQ(choice.macro, nullptr);
}

class MacroLimitTest : public AssignmentTest {
  protected:
    // Gives keys 0..count-1 macros with identifiers 1..count.
    void UseMacros(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            keys[i].Value = kMacroCode;
            keys[i].MacroKeyIndex = static_cast<uint32_t>(i + 1);
        }
    }
};

TEST_F(MacroLimitTest, FifteenDifferentMacrosBlockAKeyWithoutMacro) {
    // Keys 0 to 14 hold 15 distinct macros: control 2028 (key 15, without a macro) is blocked,
    // while control 2013 (key 0, which has one) is not.
    UseMacros(15);
    EXPECT_TRUE(MacroLimitReached(keys, 2028));
    EXPECT_FALSE(MacroLimitReached(keys, 2013)) << "a key with a macro may change it";
}

TEST_F(MacroLimitTest, SharedMacrosCountOnce) {
    UseMacros(15);
    // Key 14 now shares identifier 1 with key 0, which leaves 14 distinct macros and room for one
    // more.
    keys[14].MacroKeyIndex = 1;
    EXPECT_FALSE(MacroLimitReached(keys, 2028));
}

TEST_F(MacroLimitTest, FourteenMacrosLeaveRoom) {
    UseMacros(14);
    EXPECT_FALSE(MacroLimitReached(keys, 2028));
}

} // namespace
