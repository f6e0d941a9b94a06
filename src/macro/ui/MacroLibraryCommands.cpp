/*
 * Runs the library tree's commands, each for the current selection: new item, rename, delete,
 * export and import. Each asks the user through a modal dialog or a file dialog, then edits
 * library_ and selection_ in place. A refusal or failure shows a notice to the owner window. The
 * commands that return a bool give true only when they changed the library. A cancelled dialog
 * returns false without a notice.
 */
#include "macro/ui/MacroLibraryCommands.h"

#include "macro/MacroExchange.h"
#include "macro/ui/CMacroKeyOrFolderNameDlg.h"
#include "macro/ui/CMacroKeyRenameDlg.h"
#include "macro/ui/MacroNotice.h"
#include "macro/ui/MacroTexts.h"
#include "ui/UiContext.h"

#include <filesystem>

namespace {

constexpr const char16_t* kMacroFilter = u"mkf file";
constexpr const char16_t* kMacroExtension = u"mkf";
constexpr const char16_t* kMacroImportName = u".mkf";
constexpr const char16_t* kGroupFilter = u"mbf file";
constexpr const char16_t* kGroupExtension = u"mbf";
constexpr const char16_t* kGroupImportName = u".mbf";

// A free slot counts as neither a folder nor a macro.
bool IsFolderItem(const LibraryItem* item) {
    return item && !item->IsFree() && item->IsFolderItem();
}

bool IsMacroItem(const LibraryItem* item) {
    return item && !item->IsFree() && !item->IsFolderItem();
}

} // namespace

void MacroLibraryCommands::Notice(WindowId owner, int text) {
    ShowMacroNotice(ui_, owner, text);
}

bool MacroLibraryCommands::NewItem(WindowId owner, bool folder) {
    using Mode = CMacroKeyOrFolderNameDlg::Mode;
    CMacroKeyOrFolderNameDlg dialog(ui_, owner, folder ? Mode::Folder : Mode::Macro);
    if (dialog.DoModal() != DialogResult::Ok)
        return false;
    if (dialog.Name().empty()) {
        Notice(owner, MacroText::EmptyName);
        return false;
    }
    // The selection is copied before the create call, which is given selection_ itself. The folder
    // opened afterwards is the one selected when the command began.
    const SelectedLocation before = selection_;
    const CreateResult result = folder ? library_.CreateFolderAt(dialog.Name(), selection_)
                                       : library_.CreateMacroAt(dialog.Name(), selection_);
    // Only a duplicate name gets a notice; any other failed result returns false silently.
    if (result == CreateResult::Duplicate)
        Notice(owner, MacroText::Duplicate);
    if (result != CreateResult::Created)
        return false;
    // Opening the parent folder lets the new item show, since rows appear only below open folders.
    // With a macro selected, nothing is opened.
    if (LibraryItem* parent = library_.ItemAt(before); IsFolderItem(parent))
        parent->IsOpen = 1;
    return true;
}

bool MacroLibraryCommands::Rename(WindowId owner) {
    LibraryItem* item = library_.ItemAt(selection_);
    CMacroKeyRenameDlg dialog(ui_, owner, item ? item->name : u"");
    if (dialog.DoModal() != DialogResult::Ok)
        return false;
    const std::u16string& name = dialog.Name();
    // Duplicates are looked for among the children of the selection's parent, which are the item's
    // siblings.
    const SiblingList* siblings = library_.ChildList(selection_.Parent());
    if (name.empty())
        Notice(owner, MacroText::EmptyName);
    else if (siblings && siblings->NameExists(name))
        Notice(owner, MacroText::Duplicate);
    else if (item) {
        item->name = name;
        // The macro record carries its own copy of the name, so it is renamed too.
        if (item->macro)
            item->macro->SetName(name);
        return true;
    }
    return false;
}

bool MacroLibraryCommands::Delete(WindowId owner, const MacroInUse& inUse) {
    const LibraryItem* item = library_.ItemAt(selection_);
    if (!item || item->IsFree()) {
        Notice(owner, MacroText::NothingToDelete);
        return false;
    }
    // The user confirms before the in-use check runs. A macro in use is therefore reported only
    // after the deletion was confirmed.
    if (!ShowMacroNotice(ui_, owner, MacroText::ConfirmDelete))
        return false;
    if (inUse && inUse(selection_)) {
        Notice(owner, MacroText::InUse);
        return false;
    }
    library_.DeleteItem(selection_);
    // The deleted location no longer names an item, so the selection is cleared.
    selection_ = MacroLocation::None();
    return true;
}

void MacroLibraryCommands::ExportMacro(WindowId owner) {
    if (!IsMacroItem(library_.ItemAt(selection_)))
        return;
    const auto path = ui_.GetPlatform().SaveFileDialog(
        owner, {ui_.Text(MacroText::ExportMacroTitle), kMacroFilter, kMacroExtension,
                ExportMacroFileName(library_, selection_), u""});
    // No path means the save dialog was cancelled; nothing is written and no notice shows.
    if (path && !::ExportMacro(library_, selection_, std::filesystem::path(*path)))
        Notice(owner, MacroText::NotWritten);
}

void MacroLibraryCommands::ExportGroup(WindowId owner) {
    const auto path = ui_.GetPlatform().SaveFileDialog(
        owner, {ui_.Text(MacroText::ExportGroupTitle), kGroupFilter, kGroupExtension,
                ExportGroupFileName(library_, selection_), u""});
    if (path && !::ExportGroup(library_, selection_, std::filesystem::path(*path)))
        Notice(owner, MacroText::NotWritten);
}

bool MacroLibraryCommands::ImportMacro(WindowId owner) {
    const auto path = ui_.GetPlatform().OpenFileDialog(
        owner, {ui_.Text(MacroText::ImportMacroTitle), kMacroFilter, kMacroExtension,
                kMacroImportName, u""});
    // The import goes into the library at the selection; Imported turns its result into the return
    // value and any notice.
    return path &&
           Imported(owner, ::ImportMacro(library_, selection_, std::filesystem::path(*path)));
}

bool MacroLibraryCommands::ImportGroup(WindowId owner) {
    const auto path = ui_.GetPlatform().OpenFileDialog(
        owner, {ui_.Text(MacroText::ImportGroupTitle), kGroupFilter, kGroupExtension,
                kGroupImportName, u""});
    return path &&
           Imported(owner, ::ImportGroup(library_, selection_, std::filesystem::path(*path)));
}

bool MacroLibraryCommands::Imported(WindowId owner, ImportResult result) {
    switch (result) {
    case ImportResult::Imported:
        return true;
    case ImportResult::Duplicate:
        Notice(owner, MacroText::Duplicate);
        break;
    case ImportResult::Unreadable:
        Notice(owner, MacroText::NotRead);
        break;
    case ImportResult::NotALibrary:
        Notice(owner, MacroText::NotALibrary);
        break;
    // No notice is shown for Nothing, and like every result but Imported it returns false.
    case ImportResult::Nothing:
        break;
    }
    return false;
}
