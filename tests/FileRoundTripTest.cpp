/*
 * Writes each file format the program saves, reads it back with the matching reader and writes it
 * again, expecting both files to match byte for byte. Each Kind pairs a display name with a
 * round-trip function. The parameterised test runs every Kind inside a temporary data folder.
 */
#include "SettingsTestSupport.h"
#include "macro/MacroExchange.h"
#include "macro/MacroLibraryFile.h"
#include "settings/LanguageTexts.h"
#include "settings/ProfileFiles.h"
#include "settings/ProfileTable.h"
#include "settings/SettingsStore.h"

#include <functional>

namespace {

using namespace settings_test;

// A library with a folder two levels deep, a long macro and a name that needs no escaping.
void FillSample(MacroLibraryTree& tree) {
    // Root order makes Reload index 0 and Games index 1, so At(1) is Games, At(1, 0) is Arena and
    // At(1, 0, 0) is the macro Combo = 3.
    tree.AddMacro(MacroLocation::None(), u"Reload");
    tree.AddFolder(MacroLocation::None(), u"Games");
    tree.AddFolder(MacroLocation::At(1), u"Arena");
    tree.AddMacro(MacroLocation::At(1, 0), u"Combo = 3");
    MacroRecord& m = *tree.ItemAt(MacroLocation::At(1, 0, 0))->macro;
    // Even steps add a key action and odd steps a delay of i, 250 actions in all.
    for (uint32_t i = 0; i < 250; ++i)
        m.InsertAction(i, i % 2 ? MacroAction::Delay(i) : MacroAction::Key(0x41, false));
}

// Writes `path`, reads it back with the system's reader and writes it again to `again`.
struct Kind {
    const char* name;
    std::function<bool(const fs::path& path, const fs::path& again, TempDataFolder&)> roundTrip;
};

// Lets GoogleTest print a parameter by its name.
void PrintTo(const Kind& kind, std::ostream* os) {
    *os << kind.name;
}

bool SettingsRoundTrip(const fs::path& path, const fs::path& again, TempDataFolder& data) {
    LanguageTexts texts;
    ProfileTable table;
    SettingsStore first(data.folder);
    ProfileFiles files(table, first, texts);
    first.LoadSettings(files);
    // Profile 3 is made current and then saved.
    first.SetCurrentProfile(3);
    if (!first.SaveSettings(3))
        return false;
    // Both stores write to the same settings path, so the first file is copied out before the
    // second save replaces it.
    fs::copy_file(first.SettingsPath(), path);
    SettingsStore second(data.folder);
    ProfileFiles files2(table, second, texts);
    // The second store saves whichever profile it loaded as current, so the bytes match only if
    // loading restored everything the first save wrote.
    if (!second.LoadSettings(files2) || !second.SaveSettings(second.GetCurrentProfile()))
        return false;
    fs::copy_file(second.SettingsPath(), again);
    return true;
}

bool LibraryRoundTrip(const fs::path& path, const fs::path& again, TempDataFolder&) {
    MacroLibraryTree tree;
    FillSample(tree);
    MacroLibraryTree read;
    MacroLocation header;
    // The header location read back is passed to the second save, so the selected position must
    // survive the file too.
    return SaveLibraryFile(tree, path, MacroLocation::At(1, 0, 0)) &&
           LoadLibraryFile(path, read, &header) && SaveLibraryFile(read, again, header);
}

bool ExportRoundTrip(const fs::path& path, const fs::path& again, bool group) {
    MacroLibraryTree tree;
    FillSample(tree);
    SelectedLocation selected = MacroLocation::At(1, 0, 0);
    auto exportFile = group ? ExportGroup : ExportMacro;
    if (!exportFile(tree, selected, path))
        return false;
    MacroLibraryTree read;
    MacroLocation header;
    // The re-export starts from the location the file's header gave, not from the original
    // selection.
    return LoadLibraryFile(path, read, &header) && exportFile(read, header, again);
}

const Kind kKinds[] = {
    {"settings", SettingsRoundTrip},
    {"library", LibraryRoundTrip},
    {"macro_export",
     [](const fs::path& p, const fs::path& a, TempDataFolder&) {
         return ExportRoundTrip(p, a, false);
     }},
    {"group_export",
     [](const fs::path& p, const fs::path& a, TempDataFolder&) {
         return ExportRoundTrip(p, a, true);
     }},
};

class FileRoundTrip : public testing::TestWithParam<Kind> {};

TEST_P(FileRoundTrip, WriteReadWriteGivesIdenticalBytes) {
    TempDataFolder data;
    fs::path path = data.root / "first";
    fs::path again = data.root / "again";
    ASSERT_TRUE(GetParam().roundTrip(path, again, data));
    std::string bytes = ReadBytes(path);
    // Requiring more than two bytes stops two empty or near-empty files from passing as equal.
    EXPECT_GT(bytes.size(), 2u);
    EXPECT_EQ(bytes, ReadBytes(again));
}

// Test names come from each Kind's name.
INSTANTIATE_TEST_SUITE_P(Kinds, FileRoundTrip, testing::ValuesIn(kKinds), [](const auto& info) {
    return std::string(info.param.name);
});

} // namespace
