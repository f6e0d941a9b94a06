/*
 * Classifies three-byte button functions by their type and second byte, maps button control
 * identifiers to key indices, and builds the name and code for a macro choice.
 */
#include "settings/ButtonAssignment.h"

std::size_t KeyIndexOfControl(int controlId) {
    const int index = controlId - kFirstKeyControl;
    // Out-of-range identifiers fall back to key 2: both 2012 and 2029 give 2.
    if (index < 0 || index >= static_cast<int>(kKeyCount))
        return 2;
    return static_cast<std::size_t>(index);
}

bool IsLeftButton(const ButtonFunction& code) {
    return code.Type() == 0x10 && code.bytes[1] == 0x01;
}

bool IsQuickLaunch(const ButtonFunction& code) {
    return code.Type() == kQuickLaunchCode.Type() && code.bytes[1] == kQuickLaunchCode.bytes[1];
}

bool IsMacroFunction(const ButtonFunction& code) {
    return code.Type() == kMacroCode.Type();
}

MacroChoice MacroSelectResult(const MacroRecord* found, std::u16string_view macroPrefix,
                              std::u16string_view noFunctionName) {
    if (!found)
        return {std::u16string(noFunctionName), kNoFunctionCode, nullptr};
    return {std::u16string(macroPrefix) + found->Name(), kMacroCode, found};
}
