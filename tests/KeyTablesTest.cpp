/*
 * Checks two 256-entry tables indexed by a one-byte key code: one gives each code's display name,
 * the other a one-byte usage value. Each parameterized case checks that the lookup function and a
 * direct index into the table agree, so the two must stay in step. The count tests pin how many
 * entries are filled, so adding or dropping any entry fails them even when no listed case covers
 * it.
 */
#include "text/KeyNameTable.h"
#include "text/KeyUsageTable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One code and the name it must have; codes without a name read back as Undefined.
struct NameCase {
    uint8_t code;
    std::u16string_view name;
};

class KeyNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(KeyNameTest, NamesCode) {
    EXPECT_EQ(KeyName(GetParam().code), GetParam().name);
    EXPECT_EQ(KeyNameTable()[GetParam().code], GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Names, KeyNameTest,
    testing::Values(NameCase{0x00, u"Undefined"}, NameCase{0x01, u"LBUTTON"},
                    NameCase{0x07, u"Undefined"}, NameCase{0x08, u"Backspace"},
                    NameCase{0x0E, u"Undefined"}, NameCase{0x17, u"junja"},
                    NameCase{0x21, u"Page Up"}, NameCase{0x2C, u"Print Screen"},
                    NameCase{0x30, u"0"}, NameCase{0x39, u"9"}, NameCase{0x41, u"A"},
                    NameCase{0x5A, u"Z"}, NameCase{0x5E, u"Undefined"}, NameCase{0x60, u"Num0"},
                    NameCase{0x69, u"Num9"}, NameCase{0x70, u"F1"}, NameCase{0x87, u"F24"},
                    NameCase{0x88, u"Undefined"}, NameCase{0x90, u"Num Lock"},
                    NameCase{0xA5, u"Alt_R"}, NameCase{0xC0, u"~"}, NameCase{0xDC, u"\\"},
                    NameCase{0xDE, u"'"}, NameCase{0xE0, u"L Key"}, NameCase{0xE1, u"R Key"},
                    NameCase{0xE2, u"M Key"}, NameCase{0xE3, u"K4"}, NameCase{0xE4, u"K5"},
                    NameCase{0xE5, u"Mouse X"}, NameCase{0xE6, u"Mouse Y"},
                    NameCase{0xE7, u"Mouse Wheel"}, NameCase{0xE8, u"Undefined"},
                    NameCase{0xFF, u"Undefined"}));

// 147 codes carry a real name, so 256 − 147 = 109 entries must read Undefined.
TEST(KeyNameTable, HoldsExactlyTheNamedKeys) {
    const auto& t = KeyNameTable();
    EXPECT_EQ(std::count(t.begin(), t.end(), u"Undefined"), 256 - 147);
}

// One code and its expected usage; zero marks a code with no usage.
struct UsageCase {
    uint8_t code;
    uint8_t usage;
};

class KeyUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(KeyUsageTest, MapsCode) {
    EXPECT_EQ(KeyUsage(GetParam().code), GetParam().usage);
    EXPECT_EQ(KeyUsageTable()[GetParam().code], GetParam().usage);
}

// Ranges are checked at their ends. Digits 0x31 to 0x39 give 0x1E to 0x26, while 0x30 gives 0x27.
// Letters 0x41 to 0x5A give 0x04 to 0x1D, 25 steps each. F1 to F12 at 0x70 to 0x7B give 0x3A to
// 0x45, while 0x7C gives 0. The generic codes 0x10 to 0x12 give 0, while side-specific ones such
// as 0xA0 and 0xA5 are mapped.
INSTANTIATE_TEST_SUITE_P(
    Usages, KeyUsageTest,
    testing::Values(
        UsageCase{0x00, 0}, UsageCase{0x08, 0x2A}, UsageCase{0x0D, 0x28}, UsageCase{0x0E, 0x58},
        UsageCase{0x10, 0}, UsageCase{0x11, 0}, UsageCase{0x12, 0}, UsageCase{0x3B, 0x29},
        UsageCase{0x30, 0x27}, UsageCase{0x31, 0x1E}, UsageCase{0x39, 0x26}, UsageCase{0x41, 0x04},
        UsageCase{0x5A, 0x1D}, UsageCase{0x5B, 0xE3}, UsageCase{0x60, 0x62}, UsageCase{0x61, 0x59},
        UsageCase{0x69, 0x61}, UsageCase{0x6C, 0}, UsageCase{0x70, 0x3A}, UsageCase{0x7B, 0x45},
        UsageCase{0x7C, 0}, UsageCase{0x87, 0}, UsageCase{0xA0, 0xE1}, UsageCase{0xA5, 0xE6},
        UsageCase{0xDE, 0x34}, UsageCase{0xE0, 0xF0}, UsageCase{0xE7, 0xF7}, UsageCase{0xE8, 0},
        UsageCase{0xF0, 0x81}, UsageCase{0xFB, 0x91}, UsageCase{0xFC, 0}, UsageCase{0xFF, 0}));

// 126 of the 256 entries are non-zero; any added or lost mapping changes this count.
TEST(KeyUsageTable, HoldsExactlyTheMappedKeys) {
    const auto& t = KeyUsageTable();
    EXPECT_EQ(std::count_if(t.begin(), t.end(),
                            [](uint8_t u) {
                                return u != 0;
                            }),
              126);
}

} // namespace
