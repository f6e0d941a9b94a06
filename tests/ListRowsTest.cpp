/*
 * Tests the models behind the list controls. LibraryRows flattens the library tree into visible
 * rows, and StepRowOf gives a step's text and icon. ListScroll and VisibleRowCapacity keep the
 * first visible row, the selection and the row under a point within range.
 */
#include "MacroTreeSupport.h"
#include "macro/ui/ListRows.h"

#include <gtest/gtest.h>

namespace {

using macrotest::FillSampleTree;

// Joins the row names, so a row order reads as one string such as FEM.
std::u16string Names(const std::vector<LibraryRow>& rows) {
    std::u16string names;
    for (const LibraryRow& row : rows) {
        names += row.name;
    }
    return names;
}

TEST(LibraryRows, ClosedFoldersHideTheirChildren) {
    MacroLibraryTree tree;
    FillSampleTree(tree);
    std::vector<LibraryRow> rows = LibraryRows(tree);
    // Both folders start closed, so only the three top items show.
    EXPECT_EQ(Names(rows), u"FEM");
    EXPECT_TRUE(rows[0].folder);
    EXPECT_FALSE(rows[0].open);
    EXPECT_TRUE(rows[1].folder);
    EXPECT_FALSE(rows[2].folder);
}

TEST(LibraryRows, OpenFoldersShowChildrenWithTheirDepth) {
    MacroLibraryTree tree;
    FillSampleTree(tree);
    tree.ItemAt(MacroLocation::At(0))->IsOpen = 1;
    tree.ItemAt(MacroLocation::At(0, 1))->IsOpen = 1;
    std::vector<LibraryRow> rows = LibraryRows(tree);
    // Open F shows a and G, and open G shows b at depth 2; E and M follow at depth 0.
    EXPECT_EQ(Names(rows), u"FaGbEM");
    EXPECT_EQ(rows[1].depth, 1);
    EXPECT_EQ(rows[3].depth, 2);
    EXPECT_EQ(rows[3].location, MacroLocation::At(0, 1, 0));
    EXPECT_TRUE(rows[2].open);
}

TEST(StepRows, TextAndIconOfEachStepKind) {
    struct Case {
        MacroAction action;
        std::u16string text;
        StepIcon icon;
    } cases[] = {
        {MacroAction::Delay(50), u"50ms", StepIcon::Delay},
        {MacroAction::Key(0x41, false), u"A", StepIcon::Press},
        {MacroAction::Key(0x41, true), u"A", StepIcon::Release},
        {{{0xE5, 0, 0, 0xFB}}, u"Move Left 5", StepIcon::Press},
        {{{0xE7, 0, 0, 0x02}}, u"Wheel Down 2", StepIcon::Press},
    };
    // Mouse steps name a direction and an amount and use the press icon; key steps tell press from
    // release by icon.
    for (const Case& c : cases) {
        const StepRow row = StepRowOf(c.action);
        EXPECT_EQ(row.text, c.text);
        EXPECT_EQ(row.icon, c.icon);
    }
}

TEST(ListScroll, RowUnderAPoint) {
    ListScroll scroll{.first = 2, .selected = -1, .count = 5, .capacity = 3};
    // RowAt adds y / row height to first: 0 gives 2 and 59 gives 2 + 1 = 3. 90 would be a fourth
    // row past capacity 3, so it gives -1, as does a negative y.
    EXPECT_EQ(scroll.RowAt(0, 30), 2);
    EXPECT_EQ(scroll.RowAt(59, 30), 3);
    EXPECT_EQ(scroll.RowAt(90, 30), -1);
    EXPECT_EQ(scroll.RowAt(-1, 30), -1);
}

TEST(ListScroll, EnsureVisibleKeepsTheSelectionInView) {
    struct Case {
        ListScroll before;
        int first;
    } cases[] = {
        {{.first = 0, .selected = 9, .count = 20, .capacity = 4}, 6},
        {{.first = 10, .selected = 3, .count = 20, .capacity = 4}, 3},
        {{.first = 5, .selected = 6, .count = 20, .capacity = 4}, 5},
        {{.first = 5, .selected = -1, .count = 3, .capacity = 4}, 0},
        {{.first = 18, .selected = -1, .count = 20, .capacity = 4}, 16},
        {{.first = 3, .selected = -1, .count = 0, .capacity = 4}, 0},
    };
    // A selection of 9 below a four-row view moves first to 9 − 4 + 1 = 6, a selection of 3 above
    // it moves first to 3, and 6 already in view keeps 5. Without a selection first is only
    // clamped: count 3 gives 0, count 20 gives 20 − 4 = 16, and an empty list gives 0.
    for (Case& c : cases) {
        c.before.EnsureVisible();
        EXPECT_EQ(c.before.first, c.first);
    }
}

TEST(ListScroll, ScrollingStopsAtBothEnds) {
    ListScroll scroll{.first = 0, .selected = -1, .count = 10, .capacity = 4};
    // first is held between 0 and count − capacity, here 10 − 4 = 6.
    scroll.ScrollBy(-1);
    EXPECT_EQ(scroll.first, 0);
    scroll.ScrollBy(100);
    EXPECT_EQ(scroll.first, 6);
}

TEST(ListScroll, CapacityCountsAHalfVisibleRow) {
    // The tree list's 403 pixels at 1.5 give the same 13 as 269 at 1.0; 9 pixels hold no row.
    EXPECT_EQ(VisibleRowCapacity(269, 1.0f), 13);
    EXPECT_EQ(VisibleRowCapacity(403, 1.5f), 13);
    EXPECT_EQ(VisibleRowCapacity(9, 1.0f), 0);
}

} // namespace
