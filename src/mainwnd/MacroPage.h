#pragma once

#include "macro/MacroLibraryTree.h"
#include "macro/MacroLocation.h"
#include "platform/Platform.h"
#include "settings/ButtonAssignment.h"

#include <filesystem>
#include <functional>
#include <optional>

class LanguageTexts;
class ProfileSettings;
class UiContext;

// The button page's macro side: the macro manager behind button 2062 and the macro select
// dialog behind the function menu's macro item. Both work on the process-wide library and share
// the location picked in their tree views.
class MacroPage {
  public:
    // What the select dialog chose for a button control.
    struct Choice {
        int control;
        MacroChoice assignment;
    };

    explicit MacroPage(UiContext& ui) : ui_(ui) {}

    // The library the dialogs edit and the file the manager writes; without one the page opens
    // nothing.
    void SetLibrary(MacroLibraryTree& library, std::filesystem::path file);
    // Runs the manager over the owner; a button of the profile that plays a macro keeps it from
    // being deleted. True when the manager closed with the library written to its file.
    bool RunManager(WindowId owner, const std::function<const ProfileSettings&()>& profile);
    // Runs the select dialog for a button control; a choice reaches the owner as the select
    // dialog's message while it is open, and TakeChoice then tells what to assign.
    void RunSelect(WindowId owner, int control);
    // The macro picked for the control the select dialog runs for, as a button function; a
    // macro gone from the library gives no function.
    std::optional<Choice> TakeChoice(const LanguageTexts& texts) const;

  private:
    UiContext& ui_;
    MacroLibraryTree* library_ = nullptr;
    std::filesystem::path file_;
    SelectedLocation selection_;
    std::optional<int> selecting_;
};
