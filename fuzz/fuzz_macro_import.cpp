// .mkf and .mbf files imported into a library with a selection. The first byte picks the kind
// of file and the selection; the rest is the file. Whatever the file holds, the library keeps
// its rules: used items first in every list, names unique among siblings, folders on the top
// two levels only, a record exactly for each macro, and every macro its own identifier.
#include "FuzzSupport.h"
#include "macro/MacroExchange.h"

#include <set>

namespace {

// Folder Games (holding folder Maps, which holds Route, and the macro Jump), then the macros
// Fire and Reload at the top.
void BuildLibrary(MacroLibraryTree& library) {
    const MacroLocation games = library.AddFolder(MacroLocation::None(), u"Games");
    const MacroLocation maps = library.AddFolder(games, u"Maps");
    library.AddMacro(maps, u"Route");
    library.AddMacro(games, u"Jump");
    library.AddMacro(MacroLocation::None(), u"Fire");
    library.AddMacro(MacroLocation::None(), u"Reload");
}

const MacroLocation kSelections[] = {
    MacroLocation::None(),   MacroLocation::At(0),       MacroLocation::At(0, 0),
    MacroLocation::At(0, 1), MacroLocation::At(0, 0, 0), MacroLocation::At(1),
    MacroLocation::At(2),    MacroLocation::At(5),
};

void CheckList(const SiblingList& list, int level, std::set<uint32_t>& ids) {
    std::set<std::u16string> names;
    bool freeSeen = false;
    for (const LibraryItem& item : list.items) {
        if (item.IsFree()) {
            freeSeen = true;
            continue;
        }
        fuzz::Check(!freeSeen, "the used items of a list come first");
        fuzz::Check(names.insert(item.name).second, "names are unique among siblings");
        fuzz::Check(level < 2 || !item.IsFolderItem(), "folders only on the top two levels");
        fuzz::Check(item.IsFolderItem() != (item.macro != nullptr), "a record for each macro");
        if (item.macro)
            fuzz::Check(ids.insert(item.macro->MacroKeyIndex).second,
                        "every macro has its own identifier");
        if (item.children)
            CheckList(*item.children, level + 1, ids);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const bool group = data[0] & 1;
    SelectedLocation selected = kSelections[(data[0] >> 1) % std::size(kSelections)];
    const auto file = fuzz::WriteFile(group ? "input.mbf" : "input.mkf", data + 1, size - 1);
    MacroLibraryTree library;
    BuildLibrary(library);
    if (group)
        ImportGroup(library, selected, file);
    else
        ImportMacro(library, selected, file);
    std::set<uint32_t> ids;
    CheckList(*library.ChildList(MacroLocation::None()), 0, ids);
    fuzz::Check(selected.IsNone() || library.ItemAt(selected) != nullptr,
                "the selection names a place in the library");
    return 0;
}
