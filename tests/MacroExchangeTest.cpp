/*
 * Tests export and import of macros and groups between two library trees through files in a fresh
 * temporary folder. Export writes from the source tree. Import adds to the target tree, drawing
 * each imported macro's identifier from NextMacroIndex, and on success moves the selection to the
 * last item added. It reports Imported, Duplicate, Unreadable or NotALibrary. TearDown removes the
 * folder.
 */
#include "macro/MacroExchange.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

class MacroExchangeTest : public testing::Test {
  protected:
    void SetUp() override {
        // A random suffix keeps the folders of separate runs apart.
        dir_ = fs::temp_directory_path() /
               ("corvex-exchange-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        // Level 0: m1 m2 m3 (identifiers 1-3), folder F holding f1 and folder G (holding g1).
        for (auto name : {u"m1", u"m2", u"m3"})
            source_.AddMacro(MacroLocation::None(), name);
        source_.AddFolder(MacroLocation::None(), u"F");
        source_.AddMacro(MacroLocation::At(3), u"f1");
        source_.AddFolder(MacroLocation::At(3), u"G");
        source_.AddMacro(MacroLocation::At(3, 1), u"g1");
        // m2 gets one step, so the copied record can be seen on import.
        source_.ItemAt(MacroLocation::At(1))->macro->InsertAction(0, MacroAction::Delay(7));
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::u16string NameAt(const MacroLocation& l) const { return target_.ItemAt(l)->name; }

    fs::path dir_;
    MacroLibraryTree source_;
    MacroLibraryTree target_;
};

TEST_F(MacroExchangeTest, MacroExportNeedsASelectedMacro) {
    // At(3) is folder F: a macro export refuses it and writes no file.
    EXPECT_FALSE(ExportMacro(source_, MacroLocation::At(3), dir_ / "f.mkf"));
    EXPECT_FALSE(fs::exists(dir_ / "f.mkf"));
    EXPECT_EQ(ExportMacroFileName(source_, MacroLocation::At(1)), u"m2.mkf");
    // A macro's file name is its name plus .mkf; with no selection the group name is fixed.
    EXPECT_EQ(ExportGroupFileName(source_, MacroLocation::None()), u"AllMacroKey.mbf");
}

TEST_F(MacroExchangeTest, ImportedMacroGetsFreshIdentifierAndCopiedRecord) {
    ASSERT_TRUE(ExportMacro(source_, MacroLocation::At(1), dir_ / "m.mkf"));
    // The import takes 50 from NextMacroIndex, not its source identifier 2, so no macro with
    // identifier 2 exists.
    target_.NextMacroIndex = 50;
    SelectedLocation sel;
    EXPECT_EQ(ImportMacro(target_, sel, dir_ / "m.mkf"), ImportResult::Imported);
    EXPECT_EQ(sel, MacroLocation::At(0));
    const MacroRecord& r = *target_.ItemAt(sel)->macro;
    EXPECT_EQ(r.Name(), u"m2");
    EXPECT_EQ(r.MacroKeyIndex, 50u);
    EXPECT_EQ(r.ActionCount(), 1u);
    EXPECT_EQ(r.GetAction(0), MacroAction::Delay(7));
    EXPECT_EQ(target_.MacroById(2), nullptr);
    // The same file again is refused as Duplicate and adds nothing, so slot 1 stays free.
    EXPECT_EQ(ImportMacro(target_, sel, dir_ / "m.mkf"), ImportResult::Duplicate);
    EXPECT_TRUE(target_.ItemAt(MacroLocation::At(1))->IsFree());
}

TEST_F(MacroExchangeTest, GroupFromAMacroTakesItAndLaterSiblings) {
    // A group exported from m3 takes m3 and the siblings after it, including F with f1.
    ASSERT_TRUE(ExportGroup(source_, MacroLocation::At(2), dir_ / "g.mbf"));
    target_.AddFolder(MacroLocation::None(), u"T");
    SelectedLocation sel = MacroLocation::At(0);
    EXPECT_EQ(ImportGroup(target_, sel, dir_ / "g.mbf"), ImportResult::Imported);
    EXPECT_EQ(NameAt(MacroLocation::At(0, 0)), u"m3");
    EXPECT_EQ(NameAt(MacroLocation::At(0, 1)), u"F");
    EXPECT_EQ(NameAt(MacroLocation::At(0, 1, 0)), u"f1");
    EXPECT_TRUE(target_.ItemAt(MacroLocation::At(0, 1, 1))->IsFree()); // folder G dropped
    EXPECT_EQ(target_.ItemAt(MacroLocation::At(0))->IsOpen, 1);
    // The selected folder T receives the items and opens, and the selection ends on the last top
    // item, F.
    EXPECT_EQ(sel, MacroLocation::At(0, 1));
}

TEST_F(MacroExchangeTest, WholeGroupWithoutSelectionSkipsFolders) {
    ASSERT_TRUE(ExportGroup(source_, MacroLocation::None(), dir_ / "all.mbf"));
    SelectedLocation sel;
    // With no folder selected, only m1 to m3 are added and folder F is skipped.
    EXPECT_EQ(ImportGroup(target_, sel, dir_ / "all.mbf"), ImportResult::Imported);
    EXPECT_EQ(target_.VisibleRowCount(), 3);
    EXPECT_EQ(NameAt(MacroLocation::At(2)), u"m3");
    EXPECT_EQ(sel, MacroLocation::At(2));
    int32_t next = target_.NextMacroIndex;
    EXPECT_EQ(ImportGroup(target_, sel, dir_ / "all.mbf"), ImportResult::Duplicate);
    // A refused duplicate draws no new identifier.
    EXPECT_EQ(target_.NextMacroIndex, next);
    EXPECT_EQ(target_.VisibleRowCount(), 3);
}

// A file that does not open or does not begin as a library file is refused before anything
// changes, also the open state of the selected folder that a group import would open.
TEST_F(MacroExchangeTest, UnreadableOrForeignFilesAreRefusedAndChangeNothing) {
    {
        std::ofstream text(dir_ / "notes.mbf", std::ios::binary);
        text << "shopping list";
    }
    // A real library file cut short, so a valid beginning alone is not enough.
    ASSERT_TRUE(SaveLibraryFile(source_, dir_ / "cut.mbf", MacroLocation::None()));
    fs::resize_file(dir_ / "cut.mbf", 2 + 2 * 20); // the first line and the start of the second
    target_.AddFolder(MacroLocation::None(), u"T");
    struct Case {
        const char* file;
        ImportResult expected;
    };
    const Case cases[] = {
        {"absent.mbf", ImportResult::Unreadable},
        {"notes.mbf", ImportResult::NotALibrary},
        {"cut.mbf", ImportResult::NotALibrary},
    };
    for (const Case& c : cases) {
        // Each file is tried both as a macro and as a group import, with T selected both times.
        for (bool group : {false, true}) {
            SelectedLocation sel = MacroLocation::At(0);
            const ImportResult result = group ? ImportGroup(target_, sel, dir_ / c.file)
                                              : ImportMacro(target_, sel, dir_ / c.file);
            EXPECT_EQ(result, c.expected) << c.file << (group ? " as a group" : " as a macro");
            EXPECT_EQ(sel, MacroLocation::At(0)) << c.file;
        }
        EXPECT_EQ(target_.VisibleRowCount(), 1) << c.file;
        EXPECT_EQ(target_.ItemAt(MacroLocation::At(0))->IsOpen, 0) << c.file;
    }
}

} // namespace
