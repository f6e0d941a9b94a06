#pragma once

#include "settings/ButtonAssignment.h"

#include <cstddef>
#include <optional>
#include <string>

// The left-button rule, once for every level that applies it: a function chosen for a button
// stands unless the profile is left without a left button; then that key is the left button
// again, named with text 20, and the user is warned instead of the buttons being sent.
struct LeftButtonCase {
    const char* what;
    std::optional<size_t> leftKey; // holds the left button before; every other key the right
    int control;                   // the button control the function is chosen for
    ButtonFunction chosen;
    bool restored;
};

inline constexpr ButtonFunction kRuleOtherKeys{{0x10, 0x02, 0x00}};
inline constexpr ButtonFunction kRuleCopy{{0x70, 0x01, 0x06}};
inline constexpr const char16_t* kRuleChosenName = u"Copy";
inline constexpr const char16_t* kRuleLeftName = u"Left";

inline const LeftButtonCase kLeftButtonCases[] = {
    {"the only left button is restored", 0, 2013, kRuleCopy, true},
    {"a left button on another key lets the change stand", 9, 2013, kRuleCopy, false},
    {"a key beside the left button takes the function", 0, 2014, kRuleCopy, false},
    {"left and right together is no left button", 3, 2016, {{0x10, 0x03, 0x00}}, true},
    {"a left button with other bits is still one", 0, 2013, {{0x10, 0x01, 0x05}}, false},
    {"without any left button the chosen key becomes it", std::nullopt, 2020, kRuleCopy, true},
};

// The keys as the case starts from.
template <class Keys> void PrepareLeftButtonCase(Keys& keys, const LeftButtonCase& c) {
    for (auto& key : keys) {
        key.Name.clear();
        key.Value = kRuleOtherKeys;
    }
    if (c.leftKey)
        keys[*c.leftKey].Value = kLeftButtonCode;
}

// The chosen key's value and name after the rule.
inline ButtonFunction ExpectedValue(const LeftButtonCase& c) {
    return c.restored ? kLeftButtonCode : c.chosen;
}
inline std::u16string ExpectedName(const LeftButtonCase& c) {
    return c.restored ? kRuleLeftName : kRuleChosenName;
}
