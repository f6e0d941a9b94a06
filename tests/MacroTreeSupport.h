#pragma once

#include "macro/MacroLibraryTree.h"

namespace macrotest {

// Folder F (0) holding macro a and folder G (holding b); folder E (1) empty; macro M (2).
inline void FillSampleTree(MacroLibraryTree& tree) {
    tree.AddFolder(MacroLocation::None(), u"F");
    tree.AddMacro(MacroLocation::At(0), u"a");
    tree.AddFolder(MacroLocation::At(0), u"G");
    tree.AddMacro(MacroLocation::At(0, 1), u"b");
    tree.AddFolder(MacroLocation::None(), u"E");
    tree.AddMacro(MacroLocation::None(), u"M");
}

} // namespace macrotest
