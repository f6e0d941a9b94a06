/*
 * Moves macros between the library and separate library files. Export writes the whole library
 * through SaveLibraryFile, with the selected item as the header location. Import reads the file
 * into a scratch tree and finds the item or sibling run its header names. It refuses on a name
 * clash with the target list, then recreates each item in the live library through CreateMacroAt
 * or CreateFolderAt and copies the record across. The caller's selection is the insertion point
 * for every item and ends on the last one created.
 */
#include "macro/MacroExchange.h"

#include <optional>
#include <vector>

namespace {

// A slot counts as named only when it exists and is not free.
bool IsNamed(const LibraryItem* item) {
    return item && !item->IsFree();
}

bool IsFolderAt(const MacroLibraryTree& tree, const MacroLocation& location) {
    const LibraryItem* item = tree.ItemAt(location);
    return IsNamed(item) && item->IsFolderItem();
}

// Everything but the identifier, which the library has just given.
void CopyImportedRecord(const LibraryItem& from, MacroLibraryTree& library,
                        const MacroLocation& to) {
    // Needs a record on both sides. The target gets one when CreateMacroAt has just added the
    // macro.
    LibraryItem* target = library.ItemAt(to);
    if (!from.macro || !target || !target->macro)
        return;
    // The whole record is assigned, steps and loop settings included, and then the identifier the
    // library gave is put back.
    uint32_t id = target->macro->MacroKeyIndex;
    *target->macro = *from.macro;
    target->macro->MacroKeyIndex = id;
}

// The header: "[MacroLibrary]", the identifier counter and the header location.
constexpr int kHeaderLines = 3;

// A refusal for a file that did not open or does not start as a library file; a file that
// stops later gives what was read.
std::optional<ImportResult> ReadImport(const std::filesystem::path& path, MacroLibraryTree& scratch,
                                       MacroLocation& header, LoadError* error) {
    // Reset first, so a file that stops before its location line leaves None.
    header = MacroLocation::None();
    LoadError local;
    // `local` receives the report when the caller passes no LoadError, so the failing line can
    // still be checked.
    LoadError& e = error ? *error : local;
    // A file read to its end is not a refusal.
    if (LoadLibraryFile(path, scratch, &header, &e))
        return std::nullopt;
    if (e.line == 0)
        return ImportResult::Unreadable;
    // A stop inside the three header lines means the file is not a library. A later stop keeps the
    // items read so far, and the import goes on with them.
    if (e.line <= kHeaderLines)
        return ImportResult::NotALibrary;
    return std::nullopt;
}

// The sibling run an import takes: from the named item (level-0 position 0 for None) up to
// the first free name.
std::vector<MacroLocation> SiblingRun(const MacroLibraryTree& tree, const MacroLocation& start) {
    std::vector<MacroLocation> run;
    // For None the run starts at level-0 slot 0.
    MacroLocation first = start.IsNone() ? MacroLocation::At(0) : start;
    const MacroLocation parent = first.Parent();
    // Stops at the first unnamed slot, so items after a gap are left out.
    for (int32_t i = first.Index(); i < MacroLocation::kListSize; ++i) {
        MacroLocation here = parent.Child(i);
        if (!IsNamed(tree.ItemAt(here)))
            break;
        run.push_back(here);
    }
    return run;
}

bool AnyDuplicate(const MacroLibraryTree& library, const SelectedLocation& selected,
                  const MacroLibraryTree& scratch, const std::vector<MacroLocation>& names) {
    // The target list is where new items go: the selected folder's children, or level 0 for any
    // other selection.
    const SiblingList* target = library.ChildList(library.TargetParent(selected));
    // A folder that never had children has no list yet, so no names either.
    if (!target)
        return false;
    // Every location passed in is a named slot of the scratch tree, so ItemAt gives an item here.
    for (const auto& location : names)
        if (target->NameExists(scratch.ItemAt(location)->name))
            return true;
    return false;
}

// Opens the folder so that the imported items show under it.
void OpenSelectedFolder(MacroLibraryTree& library, const SelectedLocation& selected) {
    if (IsFolderAt(library, selected))
        library.ItemAt(selected)->IsOpen = 1;
}

bool ImportMacroItem(MacroLibraryTree& library, SelectedLocation& selected,
                     const LibraryItem& item) {
    // A duplicate name or a full list gives false, and the selection then stays where it was.
    if (library.CreateMacroAt(item.name, selected) != CreateResult::Created)
        return false;
    CopyImportedRecord(item, library, selected);
    return true;
}

// Child folders are not imported; folders do not nest that deep.
bool ImportFolderItem(MacroLibraryTree& library, SelectedLocation& selected,
                      const MacroLibraryTree& scratch, const MacroLocation& from) {
    if (library.CreateFolderAt(scratch.ItemAt(from)->name, selected) != CreateResult::Created)
        return false;
    // CreateMacroAt moves the selection onto each new child, so the selection is reset to the
    // folder before every child.
    const MacroLocation folder = selected;
    // Stops at the first free child slot of the source folder.
    for (int32_t i = 0; i < MacroLocation::kListSize; ++i) {
        const LibraryItem* child = scratch.ItemAt(from.Child(i));
        if (!IsNamed(child))
            break;
        selected = folder;
        if (!child->IsFolderItem())
            ImportMacroItem(library, selected, *child);
    }
    // The selection ends on the new folder, not on its last child.
    selected = folder;
    return true;
}

} // namespace

std::u16string ExportMacroFileName(const MacroLibraryTree& library,
                                   const SelectedLocation& selected) {
    const LibraryItem* item = library.ItemAt(selected);
    // Without a named selection the name is empty, which gives just ".mkf".
    return (IsNamed(item) ? item->name : u"") + u".mkf";
}

std::u16string ExportGroupFileName(const MacroLibraryTree& library,
                                   const SelectedLocation& selected) {
    const LibraryItem* item = library.ItemAt(selected);
    return IsNamed(item) ? item->name + u".mbf" : u"AllMacroKey.mbf";
}

bool ExportMacro(const MacroLibraryTree& library, const SelectedLocation& selected,
                 const std::filesystem::path& path) {
    const LibraryItem* item = library.ItemAt(selected);
    // Folders and empty selections are refused before any file is opened.
    if (!IsNamed(item) || item->IsFolderItem())
        return false;
    return SaveLibraryFile(library, path, selected);
}

bool ExportGroup(const MacroLibraryTree& library, const SelectedLocation& selected,
                 const std::filesystem::path& path) {
    // A free or missing selection exports with header None, which ImportGroup reads as the whole
    // level-0 run.
    bool named = IsNamed(library.ItemAt(selected));
    return SaveLibraryFile(library, path, named ? selected : MacroLocation::None());
}

ImportResult ImportMacro(MacroLibraryTree& library, SelectedLocation& selected,
                         const std::filesystem::path& path, LoadError* error) {
    MacroLibraryTree scratch;
    MacroLocation header;
    if (const auto refused = ReadImport(path, scratch, header, error))
        return *refused;
    // A None header, or one outside the tree, gives no item.
    const LibraryItem* item = scratch.ItemAt(header);
    if (!item)
        return ImportResult::Nothing;
    // A free slot's empty name always collides with the free slots of the target list.
    if (item->IsFree())
        return ImportResult::Duplicate;
    const SelectedLocation remembered = selected;
    if (library.ChildList(library.TargetParent(selected))->NameExists(item->name))
        return ImportResult::Duplicate;
    // The folder is opened only after the name check passes, so a refusal leaves the library
    // unchanged.
    OpenSelectedFolder(library, remembered);
    return ImportMacroItem(library, selected, *item) ? ImportResult::Imported
                                                     : ImportResult::Nothing;
}

ImportResult ImportGroup(MacroLibraryTree& library, SelectedLocation& selected,
                         const std::filesystem::path& path, LoadError* error) {
    MacroLibraryTree scratch;
    MacroLocation header;
    if (const auto refused = ReadImport(path, scratch, header, error))
        return *refused;
    // A header pointing at a free slot imports nothing. A None header means the level-0 run from
    // slot 0.
    if (!header.IsNone() && !IsNamed(scratch.ItemAt(header)))
        return ImportResult::Nothing;
    auto run = SiblingRun(scratch, header);
    // A folder header is checked by its own name only, and any other header checks every name in
    // the run. For example, a macro header at level-0 slot 2 with slots 3 and 4 named checks and
    // imports slots 2 to 4.
    auto checked = IsFolderAt(scratch, header) ? std::vector<MacroLocation>{header} : run;
    if (AnyDuplicate(library, selected, scratch, checked))
        return ImportResult::Duplicate;

    const SelectedLocation remembered = selected;
    OpenSelectedFolder(library, remembered);
    MacroLocation last = MacroLocation::None();
    for (const auto& from : run) {
        // Every item starts from the original selection, so all of them go into the same target
        // list.
        selected = remembered;
        const LibraryItem& item = *scratch.ItemAt(from);
        bool created = false;
        if (!item.IsFolderItem())
            created = ImportMacroItem(library, selected, item);
        else if (remembered.stage == 0)
            created = ImportFolderItem(library, selected, scratch, from);
        if (created)
            last = selected;
    }
    // If nothing was created, the selection returns to where it was.
    selected = last.IsNone() ? remembered : last;
    return last.IsNone() ? ImportResult::Nothing : ImportResult::Imported;
}
