#pragma once

#include "platform/Platform.h"
#include "settings/LanguageTexts.h"

// The tray menu in the skin: the control font of the chosen language, the dark panel, grey
// text and the selection colour of the lists.
MenuStyle TrayMenuStyle(const LanguageTexts::Font& controlFont);
