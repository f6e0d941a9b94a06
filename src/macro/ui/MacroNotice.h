#pragma once

#include "platform/Platform.h"

class UiContext;

// The attention dialog over a macro dialog with a numbered language text; true when the user
// confirmed it with OK.
bool ShowMacroNotice(UiContext& ui, WindowId owner, int textNumber);
