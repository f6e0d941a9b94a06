#include "macro/MacroLibraryFile.h"
#include "text/CStdioFileEx.h"
#include "text/DamagedCopies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class MacroLibraryFileTest : public testing::Test {
  protected:
    void SetUp() override {
        // A random suffix keeps runs started at the same time from sharing a folder; TearDown
        // removes the folder and everything written into it.
        dir_ = fs::temp_directory_path() / ("corvex-mlf-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        path_ = dir_ / "lib.mlf";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Reads the saved file back line by line with the same reader the library uses, capped at
    // kMaxLibraryFileBytes. An open failure is only a non-fatal expectation and yields an empty
    // vector, so the comparison that follows fails as well.
    std::vector<std::u16string> Lines() const {
        CStdioFileEx file;
        std::vector<std::u16string> lines;
        std::u16string line;
        EXPECT_TRUE(file.OpenForRead(path_, kMaxLibraryFileBytes));
        while (file.ReadString(line))
            lines.push_back(line);
        return lines;
    }
    void Write(const std::vector<std::u16string>& lines) const {
        ASSERT_TRUE(CStdioFileEx::WriteLines(path_, lines));
    }

    fs::path dir_;
    fs::path path_;
};

// The open folder Games holding the macro Jump, identifier 1.
void BuildGames(MacroLibraryTree& tree) {
    // With MacroLocation::None the folder goes to root slot 0, so the macro added under At(0)
    // lands at (0, 0). Jump is the first macro added, leaving the next identifier at 2 as the
    // header line of GamesLines expects.
    tree.AddFolder(MacroLocation::None(), u"Games");
    tree.ItemAt(MacroLocation::At(0))->IsOpen = 1;
    tree.AddMacro(MacroLocation::At(0), u"Jump");
    MacroRecord& jump = *tree.ItemAt(MacroLocation::At(0, 0))->macro;
    // The second byte of a step holds 0x80 for a release. Only the two non-delay steps count
    // toward MacroCommandActionNum; the 50 ms delay does not.
    jump.InsertAction(0, {{0x20, 0, 0, 0}});
    jump.InsertAction(1, MacroAction::Delay(50));
    jump.InsertAction(2, {{0x20, 0x80, 0, 0}});
    jump.MacroCommandActionNum = 2;
}

// Each action is written as eight hex digits, two per byte. The three Jump steps, 20000000,
// 03000032 and 20800000, are followed by 247 all-zero actions, so the AllAction value holds 250
// actions in 2000 characters; the malformed cases with 1999 and 2001 characters are rejected.
std::u16string JumpActions() {
    return u"200000000300003220800000" + [] {
        std::u16string zeros;
        for (int i = 0; i < 247; ++i)
            zeros += u"00000000";
        return zeros;
    }();
}

std::vector<std::u16string> GamesLines() {
    // Items follow the header as blocks opened by the ++++++++ name line. Each nesting level adds
    // one leading tab, stage gives the depth, and -1 in the header means nothing is selected.
    // Folder blocks end after the open flag; macro blocks go on with the identifier, loop
    // settings, counts and the action text.
    return {u"[MacroLibrary]",
            u"MacroKeyIndex=2",
            u"Select Locaton:stage=-1;stage0Index=0;stage1Index=0;stage2Index=0;",
            u"++++++++MacroItemName=Games",
            u"MacroItemLocation:stage=0;stage0Index=0;stage1Index=0;stage2Index=0;",
            u"MacroItemIsFolder=1",
            u"MacroItemFolderIsOpen=1",
            u"\t++++++++MacroItemName=Jump",
            u"\tMacroItemLocation:stage=1;stage0Index=0;stage1Index=0;stage2Index=0;",
            u"\tMacroItemIsFolder=0",
            u"\tMacroItemFolderIsOpen=0",
            u"\tMacroKeyIndex=1",
            u"\tMacroKeyLoopType=2",
            u"\tMacroKeyLoopNum=1",
            u"\tMacroActionNum=3",
            u"\tMacroCommandActionNum=2",
            u"\tAllAction=" + JumpActions()};
}

// Compares the output line by line against GamesLines for the Games tree with no selection.
TEST_F(MacroLibraryFileTest, WritesTheDocumentedLines) {
    MacroLibraryTree tree;
    BuildGames(tree);
    ASSERT_TRUE(SaveLibraryFile(tree, path_, MacroLocation::None()));
    EXPECT_EQ(Lines(), GamesLines());
}

// Even with no items, the selection passed in is written to the header, here stage 1 at (1, 2),
// and an empty tree's next identifier is 1.
TEST_F(MacroLibraryFileTest, EmptyLibraryWritesOnlyTheHeader) {
    MacroLibraryTree tree;
    ASSERT_TRUE(SaveLibraryFile(tree, path_, MacroLocation::At(1, 2)));
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{
                           u"[MacroLibrary]", u"MacroKeyIndex=1",
                           u"Select Locaton:stage=1;stage0Index=1;stage1Index=2;stage2Index=0;"}));
}

// Saving into a folder that does not exist must return false rather than succeed.
TEST_F(MacroLibraryFileTest, SaveIntoMissingFolderReportsFailure) {
    MacroLibraryTree tree;
    EXPECT_FALSE(SaveLibraryFile(tree, dir_ / "no" / "lib.mlf", MacroLocation::None()));
}

// Covers all three nesting depths, a root macro after a folder, a name holding '=', loop settings
// at unusual values and the last of the 250 action slots. Three macros are added, so the loaded
// next identifier is 4, and saving the loaded tree again must give a file of the same size.
TEST_F(MacroLibraryFileTest, RoundTripKeepsEveryLevelAndField) {
    MacroLibraryTree tree;
    BuildGames(tree);
    tree.AddFolder(MacroLocation::At(0), u"Sub");
    tree.AddMacro(MacroLocation::At(0, 1), u"a=b");
    MacroRecord& deep = *tree.ItemAt(MacroLocation::At(0, 1, 0))->macro;
    deep.MacroKeyLoopType = 4;
    deep.MacroKeyLoopNum = 255;
    deep.SetAction(249, {{0xAB, 0xCD, 0xEF, 0x01}});
    tree.AddMacro(MacroLocation::None(), u"Top");
    ASSERT_TRUE(SaveLibraryFile(tree, path_, MacroLocation::At(0, 1, 0)));

    MacroLibraryTree read;
    MacroLocation header;
    LoadError error;
    ASSERT_TRUE(LoadLibraryFile(path_, read, &header, &error)) << error.reason;
    // The header selection comes back through the out parameter exactly as it was saved.
    EXPECT_EQ(header, MacroLocation::At(0, 1, 0));
    EXPECT_EQ(read.NextMacroIndex, 4);
    for (auto loc : {MacroLocation::At(0), MacroLocation::At(1), MacroLocation::At(0, 0),
                     MacroLocation::At(0, 1), MacroLocation::At(0, 1, 0)}) {
        const LibraryItem* a = tree.ItemAt(loc);
        const LibraryItem* b = read.ItemAt(loc);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->name, b->name);
        EXPECT_EQ(a->IsFolder, b->IsFolder);
        EXPECT_EQ(a->IsOpen, b->IsOpen);
        ASSERT_EQ(a->macro == nullptr, b->macro == nullptr);
        if (a->macro) {
            EXPECT_EQ(*a->macro, *b->macro);
        }
    }
    ASSERT_TRUE(SaveLibraryFile(read, dir_ / "again.mlf", MacroLocation::At(0, 1, 0)));
    EXPECT_EQ(fs::file_size(path_), fs::file_size(dir_ / "again.mlf"));
}

TEST_F(MacroLibraryFileTest, MissingFileKeepsTheTree) {
    MacroLibraryTree tree;
    BuildGames(tree);
    LoadError error;
    EXPECT_FALSE(LoadLibraryFile(dir_ / "absent.mlf", tree, nullptr, &error));
    EXPECT_EQ(error.line, 0);
    EXPECT_EQ(tree.ItemAt(MacroLocation::At(0))->name, u"Games");
}

TEST_F(MacroLibraryFileTest, ItemsAreStoredWhereTheFileSaysInAnyOrder) {
    auto lines = GamesLines();
    // Child before parent, and the parent moved to position 7.
    std::vector<std::u16string> moved(lines.begin(), lines.begin() + 3);
    // Jump's ten lines come right after the header, with its location rewritten to (7, 3). Games'
    // four lines follow, with the folder closed and its location set to 7. The stage1Index of 9 on
    // a stage-0 item must be ignored and slot 0 must stay free, which shows that each item is
    // placed by its location line and not by its order in the file.
    moved.insert(moved.end(), lines.begin() + 7, lines.end());
    moved[4] = u"\tMacroItemLocation:stage=1;stage0Index=7;stage1Index=3;stage2Index=0;";
    moved.insert(moved.end(), lines.begin() + 3, lines.begin() + 7);
    moved.back() = u"MacroItemFolderIsOpen=0";
    moved[moved.size() - 3] =
        u"MacroItemLocation:stage=0;stage0Index=7;stage1Index=9;stage2Index=0;";
    Write(moved);
    MacroLibraryTree tree;
    ASSERT_TRUE(LoadLibraryFile(path_, tree));
    EXPECT_EQ(tree.ItemAt(MacroLocation::At(7))->name, u"Games");
    EXPECT_EQ(tree.ItemAt(MacroLocation::At(7, 3))->name, u"Jump");
    EXPECT_TRUE(tree.ItemAt(MacroLocation::At(0))->IsFree());
}

struct BadFile {
    const char* what;
    size_t line;         // 0-based line of GamesLines() to replace
    std::u16string text; // replacement; empty cuts the file there
    bool gamesKept;      // the folder before the bad item survives
    // Expected 1-based error line: one more than the replaced line, or for a cut file the first
    // line that is missing.
    int errorLine;
};

// Lets googletest name each case by its description instead of dumping the struct's bytes.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.what;
}

class MalformedLibraryFile : public MacroLibraryFileTest,
                             public testing::WithParamInterface<BadFile> {};

// The tree holds an item named old before loading. The checks prove that a failed load clears the
// tree before reading, keeps Games only when the bad line lies in Jump's block, and never stores
// the incomplete Jump at (0, 0).
TEST_P(MalformedLibraryFile, StopsAtTheBadLineAndKeepsEarlierItems) {
    const auto& c = GetParam();
    auto lines = GamesLines();
    if (c.text.empty())
        lines.resize(c.line);
    else
        lines[c.line] = c.text;
    Write(lines);
    MacroLibraryTree tree;
    tree.AddMacro(MacroLocation::None(), u"old");
    LoadError error;
    EXPECT_FALSE(LoadLibraryFile(path_, tree, nullptr, &error));
    EXPECT_EQ(error.line, c.errorLine) << error.reason;
    EXPECT_FALSE(error.reason.empty());
    EXPECT_NE(tree.ItemAt(MacroLocation::At(0))->name, u"old");
    EXPECT_EQ(tree.ItemAt(MacroLocation::At(0))->name == u"Games", c.gamesKept);
    EXPECT_TRUE(tree.ItemAt(MacroLocation::At(0, 0))->IsFree());
}

// Prefix of Jump's location line, so each location case supplies only the text after stage=.
const std::u16string kLoc = u"\tMacroItemLocation:stage=";

// The first line must match exactly and the identifier needs a value. Item stages of -1 and 3 are
// rejected, as are indices of 60, negative indices and a 20-digit index. Action counts above 250
// or below zero fail, and the action text must be exactly 2000 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedLibraryFile,
    testing::Values(
        BadFile{"wrong first line", 0, u"[MacroLibrary] ", false, 1},
        BadFile{"no identifier", 1, u"MacroKeyIndex=", false, 2},
        BadFile{"no header location", 2, u"", false, 3},
        BadFile{"header location cut", 2, u"Select Locaton:stage=0;stage0Index=1;", false, 3},
        BadFile{"header index too large", 2,
                u"Select Locaton:stage=0;stage0Index=60;stage1Index=0;stage2Index=0;", false, 3},
        BadFile{"name without value", 7, u"\t++++++++MacroItemName=", true, 8},
        BadFile{"stage -1", 8, kLoc + u"-1;stage0Index=0;stage1Index=0;stage2Index=0;", true, 9},
        BadFile{"stage 3", 8, kLoc + u"3;stage0Index=0;stage1Index=0;stage2Index=0;", true, 9},
        BadFile{"index 60", 8, kLoc + u"1;stage0Index=0;stage1Index=60;stage2Index=0;", true, 9},
        BadFile{"negative index", 8, kLoc + u"1;stage0Index=-1;stage1Index=0;stage2Index=0;", true,
                9},
        BadFile{"huge index", 8,
                kLoc + u"1;stage0Index=99999999999999999999;stage1Index=0;stage2Index=0;", true, 9},
        BadFile{"folder flag missing", 9, u"\tMacroItemIsFolder", true, 10},
        BadFile{"action count 251", 14, u"\tMacroActionNum=251", true, 15},
        BadFile{"action count negative", 14, u"\tMacroActionNum=-1", true, 15},
        BadFile{"action text 1999", 16, u"\tAllAction=" + JumpActions().substr(1), true, 17},
        BadFile{"action text 2001", 16, u"\tAllAction=" + JumpActions() + u"0", true, 17},
        BadFile{"action text missing", 16, u"", true, 17},
        BadFile{"record cut", 12, u"", true, 13}));

// The identifier line is applied before the missing location line stops the load, so
// NextMacroIndex keeps 42 while the tree shows no rows.
TEST_F(MacroLibraryFileTest, WithoutHeaderLocationTreeIsEmptyButIdentifierRead) {
    auto lines = GamesLines();
    lines.resize(2);
    lines[1] = u"MacroKeyIndex=42";
    Write(lines);
    MacroLibraryTree tree;
    EXPECT_FALSE(LoadLibraryFile(path_, tree));
    EXPECT_EQ(tree.NextMacroIndex, 42);
    EXPECT_EQ(tree.VisibleRowCount(), 0);
}

TEST_F(MacroLibraryFileTest, ActionCountAtLimitIsKept) {
    auto lines = GamesLines();
    // 250 is the largest action count accepted; 251 appears among the malformed cases.
    lines[14] = u"\tMacroActionNum=250";
    Write(lines);
    MacroLibraryTree tree;
    ASSERT_TRUE(LoadLibraryFile(path_, tree));
    EXPECT_EQ(tree.ItemAt(MacroLocation::At(0, 0))->macro->ActionCount(), 250u);
}

TEST_F(MacroLibraryFileTest, MalformedHexReadsLeadingDigits) {
    auto lines = GamesLines();
    std::u16string actions = JumpActions();
    // Each byte is read from its two characters up to the first non-hex one. G1 gives 0, 2Z gives
    // 2, zz gives 0, and -1 gives 0 because a sign is not taken as a digit. The next action is
    // still read at its fixed offset and comes back as Delay(50).
    actions.replace(0, 8, u"G12Zzz-1");
    lines[16] = u"\tAllAction=" + actions;
    Write(lines);
    MacroLibraryTree tree;
    ASSERT_TRUE(LoadLibraryFile(path_, tree));
    const MacroRecord& r = *tree.ItemAt(MacroLocation::At(0, 0))->macro;
    EXPECT_EQ(r.GetAction(0).bytes, (std::array<uint8_t, 4>{0x00, 0x02, 0x00, 0x00}));
    EXPECT_EQ(r.GetAction(1), MacroAction::Delay(50));
}

TEST_F(MacroLibraryFileTest, SmallFieldsKeepLowBitsAndEmptyLineEndsRead) {
    auto lines = GamesLines();
    // 260 is 256 + 4, so keeping the low bits stores 4. The empty line ends reading, so the
    // garbage line after it cannot fail the load.
    lines[12] = u"\tMacroKeyLoopType=260";
    lines.push_back(u"");
    lines.push_back(u"garbage that is never read");
    Write(lines);
    MacroLibraryTree tree;
    ASSERT_TRUE(LoadLibraryFile(path_, tree));
    EXPECT_EQ(tree.ItemAt(MacroLocation::At(0, 0))->macro->MacroKeyLoopType, 4);
}

struct LocationCase {
    std::u16string line;
    bool ok;
    MacroLocation value;
};

// One level-0 macro block at position `index`.
std::vector<std::u16string> MacroBlock(const std::u16string& name, int index) {
    // Digits are made by adding to '0', so index and index + 1 must each stay a single digit. Each
    // block has no steps, and its action text is 250 all-zero actions.
    const std::u16string at = std::u16string(u"stage=0;stage0Index=") + char16_t(u'0' + index) +
                              u";stage1Index=0;stage2Index=0;";
    return {u"++++++++MacroItemName=" + name,
            u"MacroItemLocation:" + at,
            u"MacroItemIsFolder=0",
            u"MacroItemFolderIsOpen=0",
            u"MacroKeyIndex=" + std::u16string(1, char16_t(u'0' + index + 1)),
            u"MacroKeyLoopType=0",
            u"MacroKeyLoopNum=0",
            u"MacroActionNum=0",
            u"MacroCommandActionNum=0",
            u"AllAction=" + std::u16string(2000, u'0')};
}

// Fills root slots 0 and 2 and leaves slot 1 empty. Loading twice into the same tree must replace
// the first load, so A and C appear once each and slots 1 and 3 stay free.
TEST_F(MacroLibraryFileTest, ReloadAfterAGapStoresEveryItemOnce) {
    std::vector<std::u16string> lines = {
        u"[MacroLibrary]", u"MacroKeyIndex=4",
        u"Select Locaton:stage=-1;stage0Index=0;stage1Index=0;stage2Index=0;"};
    for (auto& [name, index] : {std::pair{u"A", 0}, std::pair{u"C", 2}})
        for (const auto& line : MacroBlock(name, index))
            lines.push_back(line);
    Write(lines);
    MacroLibraryTree tree;
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(LoadLibraryFile(path_, tree));
        EXPECT_EQ(tree.ItemAt(MacroLocation::At(0))->name, u"A") << load;
        EXPECT_TRUE(tree.ItemAt(MacroLocation::At(1))->IsFree()) << load;
        EXPECT_EQ(tree.ItemAt(MacroLocation::At(2))->name, u"C") << load;
        EXPECT_TRUE(tree.ItemAt(MacroLocation::At(3))->IsFree()) << load;
    }
}

TEST_F(MacroLibraryFileTest, UserLibraryThatStopsEarlyIsKeptOnceBeforeAnySave) {
    const fs::path data = dir_ / "data";
    fs::create_directories(data / "config");
    std::vector<std::u16string> lines = GamesLines();
    // Dropping the last character leaves 1999 action characters, so Jump's block fails while
    // Games, read before it, stays.
    lines.back().pop_back();
    ASSERT_TRUE(CStdioFileEx::WriteLines(LibraryFilePath(data), lines));
    MacroLibraryTree tree;
    // A failed user load keeps what was read and stores one copy of the damaged file. Loading the
    // same damaged file again adds no second copy, and after the library is saved over it the load
    // succeeds while the copy still holds the damaged lines.
    EXPECT_FALSE(LoadUserLibrary(data, tree));
    EXPECT_EQ(tree.ItemAt(MacroLocation::At(0))->name, u"Games") << "what was read stays";
    EXPECT_FALSE(LoadUserLibrary(data, tree));
    const auto copies = DamagedCopies::Of(LibraryFilePath(data));
    ASSERT_EQ(copies.size(), 1u) << "the same damaged file is kept once";
    SaveLibraryFile(tree, LibraryFilePath(data), MacroLocation::None());
    EXPECT_TRUE(LoadUserLibrary(data, tree));
    CStdioFileEx copy;
    ASSERT_TRUE(copy.OpenForRead(copies[0], kMaxLibraryFileBytes));
    std::vector<std::u16string> kept;
    for (std::u16string line; copy.ReadString(line);)
        kept.push_back(line);
    EXPECT_EQ(kept, lines);
    // With the file removed the load fails, but no new damaged copy is made.
    fs::remove(LibraryFilePath(data));
    EXPECT_FALSE(LoadUserLibrary(data, tree));
    EXPECT_EQ(DamagedCopies::Of(LibraryFilePath(data)).size(), 1u) << "a missing file is no damage";
}

TEST(ParseLocation, ReadsNumbersAfterEachEqualsSign) {
    // ParseLocation takes the number after each '=' whatever the key names are. It accepts a sign,
    // stops at the first non-digit, and reads c=x as 0 while still succeeding. Fewer than four
    // values, or d= with nothing after it at the end, fails. In every case partial keeps whatever
    // was read, on top of the default {-1, 0, 0, 0}.
    const LocationCase cases[] = {
        {u"x:stage=2;stage0Index=3;stage1Index=4;stage2Index=5;", true, {2, 3, 4, 5}},
        {u"a=-1;b=+7;c=x;d=12abc", true, {-1, 7, 0, 12}},
        {u"a=1;b=2;c=3", false, {1, 2, 3, 0}},
        {u"a=1;b=2;c=3;d=", false, {1, 2, 3, 0}},
        {u"", false, {-1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        MacroLocation partial;
        auto parsed = ParseLocation(c.line, &partial);
        EXPECT_EQ(parsed.has_value(), c.ok);
        EXPECT_EQ(partial, c.value);
    }
}

} // namespace
