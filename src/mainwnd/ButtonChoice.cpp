/*
 * Stores a chosen button function on the current profile and tells the main window which one-shot
 * timer to start. It also decides whether the buttons must be sent again after the macro manager
 * closes.
 */
#include "mainwnd/ButtonChoice.h"

#include "settings/ButtonAssignment.h"
#include "settings/LanguageTexts.h"
#include "settings/ProfileSettings.h"

ButtonChoiceResult AssignButtonChoice(ProfileSettings& profile, int controlId, std::u16string name,
                                      const ButtonFunction& code, const MacroRecord* macro,
                                      std::u16string url, const LanguageTexts& texts,
                                      PendingFlags& pending) {
    AssignFunction(profile.Keys, controlId, std::move(name), code, macro, std::move(url));
    // If CheckLeftButton has to restore the left button, the chosen function is gone again.
    // Nothing becomes pending in that case, and only the warning timer runs.
    if (CheckLeftButton(profile.Keys, controlId, texts.Get(kLeftButtonTextNumber)) ==
        LeftButtonCheck::LeftButtonRestored)
        return {kTimerLeftButtonWarning, kLeftButtonWarningMs};
    pending.buttons = true;
    return {kTimerApply, int(DeviceSync::kApplyTimerMs)};
}

bool MacroManagerClosed(const ProfileSettings& profile, PendingFlags& pending) {
    // One macro key is enough to make the buttons pending; the loop stops at the first one it
    // finds.
    for (const KeyAssignment& key : profile.Keys)
        if (IsMacroFunction(key.Value)) {
            pending.buttons = true;
            return true;
        }
    return false;
}
