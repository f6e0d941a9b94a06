#pragma once

#include "macro/MacroLibraryTree.h"
#include "macro/MacroLocation.h"
#include "platform/Platform.h"

#include <functional>

class UiContext;
enum class ImportResult;

// Whether a button of the current profile plays a macro at the location (or below it, for a
// folder).
using MacroInUse = std::function<bool(const MacroLocation&)>;

// The macro manager's commands on the library tree: new macro and folder, rename, delete, and
// the exchange files. They ask the user through dialogs over the owner window, refuse with the
// attention dialog and leave the library unchanged then. Each returns true when the tree
// changed; the selection then names the item to show.
class MacroLibraryCommands {
  public:
    MacroLibraryCommands(UiContext& ui, MacroLibraryTree& library, SelectedLocation& selection)
        : ui_(ui), library_(library), selection_(selection) {}

    bool NewMacro(WindowId owner) { return NewItem(owner, false); }
    bool NewFolder(WindowId owner) { return NewItem(owner, true); }
    bool Rename(WindowId owner);
    // Asks first; refuses an item that a button of the current profile plays.
    bool Delete(WindowId owner, const MacroInUse& inUse);
    void ExportMacro(WindowId owner);
    void ExportGroup(WindowId owner);
    bool ImportMacro(WindowId owner);
    bool ImportGroup(WindowId owner);

  private:
    bool NewItem(WindowId owner, bool folder);
    // The notice of an import that took nothing; true when something was imported.
    bool Imported(WindowId owner, ImportResult result);
    void Notice(WindowId owner, int text);

    UiContext& ui_;
    MacroLibraryTree& library_;
    SelectedLocation& selection_;
};
