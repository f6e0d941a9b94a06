#pragma once

#include "platform/Platform.h"
#include "settings/ButtonFunction.h"

#include <cstdint>
#include <functional>
#include <string>

class UiContext;

// The function menu's shortcut, fire-key and quick-launch items: each opens its dialog modally
// over the main window, and the result message the dialog sends while it runs is applied to the
// button control the menu was opened for.
class ButtonDialogs {
  public:
    using Assign = std::function<void(int controlId, std::u16string name,
                                      const ButtonFunction& code, std::u16string url)>;

    ButtonDialogs(UiContext& ui, Assign assign) : ui_(ui), assign_(std::move(assign)) {}

    // Runs the dialog of a menu item message for the control; false for any other item.
    bool Open(uint32_t itemMessage, int controlId, WindowId owner);
    // A result message of the dialog that runs: assigned to its control. False for any other
    // message, and for a result that comes while no dialog runs.
    bool Apply(uint32_t message, uintptr_t wParam, intptr_t lParam);

  private:
    UiContext& ui_;
    Assign assign_;
    int control_ = 0; // while a dialog runs
};
