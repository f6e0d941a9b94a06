/*
 * Drives the two list controls through a test window world. CEditShowList shows a macro library
 * tree as rows, and CImageShowList shows the steps of one macro. Mouse handlers are called
 * directly with points. Results are read from the selected row, the shared SelectedLocation, the
 * notification codes recorded under the control's identifier, and the paint operations of a
 * redraw. The tree list changes folder open states in the tree it was given, so the next draw
 * follows them.
 */
#include "ControlTestSupport.h"
#include "MacroTreeSupport.h"
#include "macro/ui/CEditShowList.h"
#include "macro/ui/CImageShowList.h"

#include <gtest/gtest.h>

namespace {

using control_test::ControlWorld;
using macrotest::FillSampleTree;

struct TreeFixture : testing::Test {
    // At 1.5 a row is 30 pixels: rows start at y 100, 130, 160...
    TreeFixture() : list(world.ui, world.window, 0, {50, 100, 265, 503}, u"", tree, selection) {
        FillSampleTree(tree);
        list.LoadIcons(u"skins\\foldr_open.png", u"skins\\foldr_close.png");
    }
    // y lands 10 pixels into the row; x defaults to 200, past the icons, so a press there hits the
    // name.
    Point RowPoint(int row, int x = 200) const { return {x, 100 + row * 30 + 10}; }
    std::vector<std::u16string> Texts() {
        std::vector<std::u16string> texts;
        for (const PaintOp& op : ControlWorld::DrawOps(list)) {
            if (op.kind == PaintKind::DrawString) {
                texts.push_back(op.text);
            }
        }
        return texts;
    }

    // Declared before the list, which is built from world.ui and world.window and therefore must
    // come after them.
    ControlWorld world{1.5f};
    MacroLibraryTree tree;
    SelectedLocation selection;
    CEditShowList list;
};

TEST_F(TreeFixture, IsControl2015WithThirteenRows) {
    EXPECT_EQ(list.Identifier(), 2015u);
    // 13 rows: the list is 503 − 100 = 403 pixels high, and 403 / 30 leaves 13 whole rows.
    EXPECT_EQ(list.VisibleRows(), 13);
}

TEST_F(TreeFixture, PressSelectsTheRowAndTheSharedLocation) {
    list.OnLButtonDown(0, RowPoint(2));
    EXPECT_EQ(list.SelectedRow(), 2);
    EXPECT_EQ(selection, MacroLocation::At(2));
    list.OnLButtonUp(0, RowPoint(2));
    // Only the release adds a notification, code 2; the press added none.
    EXPECT_EQ(world.Codes(2015), (std::vector<intptr_t>{2}));
    list.OnLButtonDown(0, RowPoint(3));
    EXPECT_EQ(list.SelectedRow(), -1) << "below the last row";
    EXPECT_TRUE(selection.IsNone());
}

TEST_F(TreeFixture, PressOnAFolderIconOpensIt) {
    // x 60 lies within the 24-pixel folder icon that starts 3 pixels inside the list.
    list.OnLButtonDown(0, RowPoint(0, 50 + 10));
    EXPECT_EQ(tree.ItemAt(MacroLocation::At(0))->IsOpen, 1);
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"F", u"a", u"G", u"E", u"M"}));
    // The name of an open folder's row does not toggle it.
    list.OnLButtonDown(0, RowPoint(2, 200));
    EXPECT_EQ(tree.ItemAt(MacroLocation::At(0, 1))->IsOpen, 0);
    // G is at depth 1: its icon area reaches 2 x 16 x 1.5 pixels from the left.
    list.OnLButtonDown(0, RowPoint(2, 50 + 40));
    EXPECT_EQ(tree.ItemAt(MacroLocation::At(0, 1))->IsOpen, 1);
    // With G open, its child adds a sixth row.
    EXPECT_EQ(Texts().size(), 6u);
    EXPECT_TRUE(world.notes.empty()) << "presses do not notify";
}

TEST_F(TreeFixture, DoubleClickOnAFolderTogglesItAndNotifies) {
    list.OnLButtonDblClk(0, RowPoint(1));
    EXPECT_EQ(tree.ItemAt(MacroLocation::At(1))->IsOpen, 1);
    list.OnLButtonDblClk(0, RowPoint(2));
    // Only the folder's double click notifies, with code 10. With E open, row 2 is the macro M.
    EXPECT_EQ(world.Codes(2015), (std::vector<intptr_t>{10})) << "a macro row does nothing";
}

TEST_F(TreeFixture, RightClickOnAnEmptyRowSelectsNothingAndStillReports) {
    list.OnLButtonDown(0, RowPoint(1));
    int reports = 0;
    world.onNote = [&](uint32_t, uintptr_t, intptr_t code) {
        reports += code == 11;
    };
    // Row 6 lies past the three rows, so the selection of row 1 is cleared. Code 11 is still sent
    // once, and the release point is kept.
    list.OnRButtonUp(0, RowPoint(6));
    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_TRUE(selection.IsNone());
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(list.RightReleasePoint(), RowPoint(6));
    list.OnRButtonUp(0, RowPoint(0));
    EXPECT_EQ(selection, MacroLocation::At(0));
}

TEST_F(TreeFixture, DrawingIndentsByDepthAndFillsTheSelection) {
    tree.ItemAt(MacroLocation::At(0))->IsOpen = 1;
    list.SetSelectedRow(1);
    const std::vector<PaintOp> ops = ControlWorld::DrawOps(list);
    ASSERT_GE(ops.size(), 4u);
    EXPECT_EQ(ops[0].colour, 0x0E0C0Bu) << "the frames' dark inset, not a grey block";
    EXPECT_EQ(ops[0].rect, list.GetRect());
    // Row 0: open folder icon then its name after it; indent = (16 + 3) x 1.5 = 28.
    EXPECT_NE(ops[1].image.find(u"foldr_open.png"), std::u16string::npos);
    // The icon is at 50 + 3 and 100 + 1, sized 16 × 1.5 = 24.
    EXPECT_EQ(ops[1].dest, (RectF{53, 101, 24, 24}));
    EXPECT_EQ(ops[2].rect.left, 53 + 28);
    EXPECT_EQ(ops[2].colour, 0xFFFFFFu);
    EXPECT_EQ(ops[2].flags, 0x40024u);
    // Row 1: the selected macro at depth 1.
    EXPECT_EQ(ops[3].kind, PaintKind::Fill);
    // The selection band covers row 1's 30 pixels, y 130 to 160, and x 53 to 262, 3 pixels inside
    // each side.
    EXPECT_EQ(ops[3].rect, (Rect{53, 130, 262, 160}));
    EXPECT_EQ(ops[4].text, u"a");
    EXPECT_EQ(ops[4].rect.left, 53 + 28);
}

TEST_F(TreeFixture, EnsureVisibleScrollsToTheSelection) {
    for (int i = 0; i < 20; ++i) {
        tree.AddMacro(MacroLocation::None(), u"m" + std::u16string(1, char16_t(u'A' + i)));
    }
    list.SetSelectedRow(20);
    list.EnsureVisible();
    // Twenty more macros make 23 rows. To show row 20, the first row becomes 20 − 13 + 1 = 8, so
    // row 20 is the last visible.
    EXPECT_EQ(list.FirstVisibleRow(), 20 - 13 + 1);
    list.OnLButtonDown(0, RowPoint(0));
    // Points are now relative to the first visible row, so the top row is row 8: three sample
    // rows, then mA to mF.
    EXPECT_EQ(list.SelectedRow(), 8);
    EXPECT_EQ(Texts().front(), u"mF");
}

struct StepsFixture : testing::Test {
    StepsFixture() : list(world.ui, world.window, 0, {0, 0, 143, 269}, u"") {
        list.LoadIcons(u"skins\\macro_time.png", u"skins\\macro_down.png", u"skins\\macro_up.png");
        macro.InsertAction(0, MacroAction::Key(0x41, false));
        macro.InsertAction(1, MacroAction::Delay(50));
        macro.InsertAction(2, MacroAction::Key(0x41, true));
        // A raw step for key code 0xE6, which must show as Move Up 3.
        macro.InsertAction(3, {{0xE6, 0, 0, 0xFD}});
        list.SetMacro(&macro);
    }
    ControlWorld world;
    MacroRecord macro;
    CImageShowList list;
};

TEST_F(StepsFixture, EachStepShowsItsTextAndIcon) {
    EXPECT_EQ(list.Identifier(), 2020u);
    std::vector<std::u16string> icons;
    std::vector<std::u16string> texts;
    for (const PaintOp& op : ControlWorld::DrawOps(list)) {
        if (op.kind == PaintKind::DrawImage) {
            // Keeps only the file name after the last slash, so the folder part does not matter.
            icons.push_back(op.image.substr(op.image.rfind(u'/') + 1));
            if (icons.size() == 1) {
                EXPECT_EQ(op.dest, (RectF{2, 3, 13, 13}));
            }
        } else if (op.kind == PaintKind::DrawString) {
            texts.push_back(op.text);
        }
    }
    EXPECT_EQ(icons, (std::vector<std::u16string>{u"macro_down.png", u"macro_time.png",
                                                  u"macro_up.png", u"macro_down.png"}));
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"A", u"50ms", u"A", u"Move Up 3"}));
}

TEST_F(StepsFixture, PressSelectsAStepAndIgnoresRowsBelowTheLast) {
    // y 45 hits row 2. y 85 lies below the fourth and last step, so the selection stays.
    list.OnLButtonDown(0, {50, 45});
    EXPECT_EQ(list.SelectedRow(), 2);
    list.OnLButtonDown(0, {50, 85});
    EXPECT_EQ(list.SelectedRow(), 2);
    list.OnLButtonDblClk(0, {50, 5});
    EXPECT_EQ(world.Codes(2020), (std::vector<intptr_t>{10}));
}

TEST(ImageShowList, WithoutAMacroTheListIsEmpty) {
    ControlWorld world;
    CImageShowList list(world.ui, world.window, 0, {0, 0, 143, 269}, u"");
    EXPECT_EQ(list.RowCount(), 0);
    // Without a macro only the background op is drawn.
    EXPECT_EQ(ControlWorld::DrawOps(list).size(), 1u);
    list.OnLButtonDown(0, {20, 5});
    EXPECT_EQ(list.SelectedRow(), -1);
}

} // namespace
