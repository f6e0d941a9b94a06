// A .mlf file: whatever part of it reads (a load may stop early and keep what it read) writes
// back and reads again to the same library, so the second writing is the first.
#include "FuzzSupport.h"
#include "macro/MacroLibraryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::WriteFile("input.mlf", data, size);
    MacroLibraryTree tree;
    MacroLocation header;
    LoadLibraryFile(file, tree, &header);
    const auto first = fuzz::Folder() / "first.mlf";
    const auto second = fuzz::Folder() / "second.mlf";
    fuzz::Check(SaveLibraryFile(tree, first, header), "a library that was read can be written");
    MacroLibraryTree again;
    MacroLocation againHeader;
    fuzz::Check(LoadLibraryFile(first, again, &againHeader), "a written library reads to its end");
    fuzz::Check(againHeader == header, "the header location reads back");
    fuzz::Check(SaveLibraryFile(again, second, againHeader), "and can be written again");
    fuzz::Check(fuzz::ReadFile(first) == fuzz::ReadFile(second),
                "a library read back from its file is the library that was written");
    return 0;
}
