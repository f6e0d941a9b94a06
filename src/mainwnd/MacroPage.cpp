/*
 * Opens the macro manager and macro select dialogs over one shared library, and both read and
 * write the same selection_ location. RunSelect records the control it runs for only while its
 * modal dialog is open. TakeChoice, called in that window, turns the selected item into a button
 * assignment.
 */
#include "mainwnd/MacroPage.h"

#include "macro/ui/CMacroManagerDlg.h"
#include "macro/ui/CMacroSelectDlg.h"
#include "settings/LanguageTexts.h"
#include "settings/ProfileSettings.h"

void MacroPage::SetLibrary(MacroLibraryTree& library, std::filesystem::path file) {
    library_ = &library;
    file_ = std::move(file);
}

bool MacroPage::RunManager(WindowId owner, const std::function<const ProfileSettings&()>& profile) {
    if (!library_)
        return false;
    const MacroLibraryTree& library = *library_;
    // Calls profile() on every check, so the manager sees the profile as it is at that moment; a
    // location counts as used when any key that plays a macro refers to it.
    auto inUse = [&library, &profile](const MacroLocation& at) {
        for (const KeyAssignment& key : profile().Keys)
            if (IsMacroFunction(key.Value) && library.MacroInUse(key.MacroKeyIndex, at))
                return true;
        return false;
    };
    CMacroManagerDlg manager(ui_, owner, *library_, selection_, file_, inUse);
    manager.DoModal();
    return manager.LibrarySaved();
}

void MacroPage::RunSelect(WindowId owner, int control) {
    if (!library_)
        return;
    selecting_ = control;
    CMacroSelectDlg select(ui_, owner, *library_, selection_);
    select.DoModal();
    selecting_.reset();
}

std::optional<MacroPage::Choice> MacroPage::TakeChoice(const LanguageTexts& texts) const {
    if (!library_ || !selecting_)
        return std::nullopt;
    const LibraryItem* item = library_->ItemAt(selection_);
    const MacroRecord* macro = item && !item->IsFree() ? item->macro.get() : nullptr;
    return Choice{*selecting_, MacroSelectResult(macro, texts.Get(kMacroPrefixTextNumber),
                                                 texts.Get(kNoFunctionTextNumber))};
}
