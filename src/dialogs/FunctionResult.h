#pragma once

#include "settings/ButtonFunction.h"

#include <string>

// What the shortcut, fire-key and quick-launch dialogs hand to the main window by address while
// the message that carries it is being handled: the button's new name and its three bytes.
struct FunctionResult {
    std::u16string name;
    ButtonFunction code;
};
