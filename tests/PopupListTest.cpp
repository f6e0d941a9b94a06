/*
 * Drives list popups through the headless platform and checks their layout, painting, hover,
 * clicks and the messages their owner receives. Each test builds a PopupWorld and opens a popup
 * with OpenList, which hands the popup to a window but keeps a raw pointer for reading items and
 * hover. Mouse, activation and close events are then fed to that window. Choices reach
 * world.choices through the recorder that PopupWorld::Open installs, and owner messages reach
 * world.received through the recording owner window. Several tests have the owner close the popup
 * from inside its own callbacks, then check that nothing more is reported.
 */
#include "PopupTestSupport.h"
#include "ui/CDPIPopup.h"
#include "ui/CMultimediaPopup.h"

#include <gtest/gtest.h>

namespace {

using popup_test::PopupWorld;

// A list with a separator between its two items, for the rules that only separators show.
class SeparatedPopup : public CListPopup {
  public:
    explicit SeparatedPopup(UiContext& ui) : CListPopup(ui, 3, kMenuPictures, {162, 22, 1}) {}

  protected:
    // Item 0 is "one", item 1 the separator and item 2 "two", so the row indices used by the tests
    // count the separator.
    void InitItems() override {
        AddItem(u"one", 1, false);
        AddSeparator();
        AddItem(u"two", 2, true);
    }
};

// The popup is owned by its window, so this pointer is usable only while window is still a live
// id.
struct Opened {
    CListPopup* popup;
    WindowId window;
};

template <class T> Opened OpenList(PopupWorld& world) {
    auto popup = std::make_unique<T>(world.ui);
    T* raw = popup.get();
    return {raw, world.Open(std::move(popup))};
}

TEST(PopupList, LaysOutAtScaleOneAndAHalfAndShowsAtItsPosition) {
    PopupWorld world;
    Opened dpi = OpenList<CDPIPopup>(world);
    ASSERT_NE(dpi.window, 0u);
    // At scale 1.5 the DPI list is 243 by 101 pixels, with its top-left at the corner of the
    // anchor rect that PopupWorld::Open passes.
    EXPECT_EQ(world.platform.WindowRect(dpi.window), (Rect{300, 200, 300 + 243, 200 + 101}));
    EXPECT_EQ(world.platform.Kind(dpi.window), WindowKind::PopupList);
    EXPECT_EQ(world.platform.Owner(dpi.window), world.ownerWindow);
    EXPECT_TRUE(world.platform.IsVisible(dpi.window));
    EXPECT_EQ(dpi.popup->Items().size(), 3u);
    // Row 1 is inset one pixel on each side of the 243-pixel window and is 33 pixels high, from 34
    // to 67. Its text is text number 41, which the world sets to "T41".
    EXPECT_EQ(dpi.popup->Items()[1].row, (Rect{1, 34, 241, 67}));
    EXPECT_EQ(dpi.popup->Items()[1].text, u"T41");
}

TEST(PopupList, HoverPaintsTheHoverRowAndWhiteText) {
    PopupWorld world;
    Opened list = OpenList<SeparatedPopup>(world);
    // After clearing, LastPaintOps holds only the repaint that the hover causes.
    world.platform.ClearPaints();
    world.platform.MouseMove(list.window, world.RowCentre(*list.popup, 2));
    EXPECT_EQ(list.popup->HoverIndex(), 2);
    const std::vector<PaintOp>& ops = world.platform.LastPaintOps(list.window);
    std::vector<std::u16string> pictures;
    std::vector<Colour> textColours;
    for (const PaintOp& op : ops) {
        if (op.kind == PaintKind::DrawImage) {
            pictures.push_back(op.image.substr(op.image.rfind(u'/') + 1));
        }
        if (op.kind == PaintKind::DrawString) {
            textColours.push_back(op.colour);
            EXPECT_EQ(op.flags, 0x40025u);
        }
    }
    // Only the two items draw a picture: the plain row uses menu_nr.png and the hovered row uses
    // menusub_ov.png. The separator draws no image.
    EXPECT_EQ(pictures, (std::vector<std::u16string>{u"menu_nr.png", u"menusub_ov.png"}));
    // The plain row's text is grey 0xB4B4B4 and the hovered row's text is white.
    EXPECT_EQ(textColours, (std::vector<Colour>{0xB4B4B4, 0xFFFFFF}));
    ASSERT_FALSE(ops.empty());
    // The paint begins with a fill in colour 0, before any row is drawn.
    EXPECT_EQ(ops[0].kind, PaintKind::Fill);
    EXPECT_EQ(ops[0].colour, 0u);
    bool separatorFilled = false;
    for (const PaintOp& op : ops) {
        // The separator is drawn as a fill of exactly its row rectangle in 0xDEA035.
        separatorFilled |= op.kind == PaintKind::Fill && op.colour == 0xDEA035 &&
                           op.rect == list.popup->Items()[1].row;
    }
    EXPECT_TRUE(separatorFilled);
}

TEST(PopupList, PointingAtASeparatorClearsTheHoverAndReportsNothing) {
    PopupWorld world;
    Opened list = OpenList<SeparatedPopup>(world);
    world.platform.MouseMove(list.window, world.RowCentre(*list.popup, 0));
    ASSERT_EQ(list.popup->HoverIndex(), 0);
    const Rect separator = list.popup->Items()[1].row;
    // The separator's top edge counts as inside it, so this point selects no item and clears the
    // earlier hover.
    world.platform.MouseMove(list.window, {20, separator.top});
    EXPECT_EQ(list.popup->HoverIndex(), -1);
    world.platform.Click(list.window, {20, separator.top});
    EXPECT_TRUE(world.choices.empty());
}

TEST(PopupList, ClickReportsTheChoiceWithTextAndCode) {
    PopupWorld world;
    Opened list = OpenList<CMultimediaPopup>(world);
    // Row 5 of the multimedia list carries text 50, so the recorded choice text is "T50".
    const Point row = world.RowCentre(*list.popup, 5);
    world.platform.MouseMove(list.window, row);
    world.platform.Click(list.window, row);
    ASSERT_EQ(world.choices.size(), 1u);
    EXPECT_EQ(world.choices[0].text, u"T50");
    EXPECT_EQ(world.choices[0].code, (ButtonFunction{{0x80, 0xE2, 0x00}}));
    EXPECT_TRUE(world.received.empty()) << "a choice is no message";
}

TEST(PopupList, PressOnOneItemAndReleaseOnAnotherReportsNothingAndRepaints) {
    PopupWorld world;
    Opened list = OpenList<CDPIPopup>(world);
    world.platform.MouseMove(list.window, world.RowCentre(*list.popup, 0));
    // Pressing the button captures the mouse to the popup window.
    world.platform.LeftDown(list.window, world.RowCentre(*list.popup, 0));
    EXPECT_EQ(world.platform.MouseCapture(), list.window);
    world.platform.MouseMove(list.window, world.RowCentre(*list.popup, 2));
    EXPECT_EQ(list.popup->HoverIndex(), 0) << "no hover change while the button is down";
    const size_t paints = world.platform.Paints(list.window).size();
    // Releasing over a different row than the pressed one cancels: capture is released, no choice
    // is made, hover goes to -1 and the list paints again.
    world.platform.LeftUp(list.window, world.RowCentre(*list.popup, 2));
    EXPECT_EQ(world.platform.MouseCapture(), 0u);
    EXPECT_TRUE(world.choices.empty());
    EXPECT_EQ(list.popup->HoverIndex(), -1);
    EXPECT_GT(world.platform.Paints(list.window).size(), paints);
}

TEST(PopupList, LosingActivationSendsTheDismissalOnce) {
    PopupWorld world;
    Opened list = OpenList<CMultimediaPopup>(world);
    // Deactivation sends the owner exactly one dismissal, carrying the kParam given to Open (2015)
    // and 3 as lParam. The window itself stays open.
    world.platform.Deactivate(list.window);
    const auto dismissals = world.Messages(0x415);
    ASSERT_EQ(dismissals.size(), 1u);
    EXPECT_EQ(dismissals[0].wParam, PopupWorld::kParam);
    EXPECT_EQ(dismissals[0].lParam, 3);
    EXPECT_EQ(world.received.size(), 1u);
    EXPECT_TRUE(world.platform.IsWindow(list.window)) << "the owner closes it";
}

TEST(PopupList, CloseRequestTellsTheOwnerAndTheWindowDeletesThePopup) {
    PopupWorld world;
    const WindowId window = OpenList<CDPIPopup>(world).window;
    // Close is posted, so it takes effect only when Pump dispatches it.
    world.platform.Post(window, Msg::Close, 0, 0);
    world.platform.Pump();
    EXPECT_EQ(world.Messages(0x401).size(), 1u);
    EXPECT_FALSE(world.platform.IsWindow(window));
    // A second close to the id that has gone is dropped.
    world.platform.Post(window, Msg::Close, 0, 0);
    world.platform.Pump();
    EXPECT_EQ(world.Messages(0x401).size(), 1u);
}

TEST(PopupList, OwnerMayCloseThePopupOutrightFromItsChoiceHandler) {
    PopupWorld world;
    Opened list = OpenList<CDPIPopup>(world);
    // Destroying the window inside the choice handler deletes the popup in the middle of its own
    // click handling. The test expects one choice and a dead window.
    world.onChoice = [&](const PopupResult&) {
        world.platform.DestroyWindow(list.window);
    };
    const Point row = world.RowCentre(*list.popup, 1);
    world.platform.MouseMove(list.window, row);
    world.platform.Click(list.window, row);
    EXPECT_FALSE(world.platform.IsWindow(list.window));
    EXPECT_EQ(world.choices.size(), 1u);
}

TEST(PopupList, OwnerClosingOnDismissalAndOnChoiceTogether) {
    PopupWorld world;
    Opened list = OpenList<CDPIPopup>(world);
    // Both callbacks post a close instead of destroying, so two closes may be queued for one
    // window.
    world.onOwnerMessage = [&](uint32_t message, uintptr_t, intptr_t) {
        if (message == 0x412) {
            world.platform.Post(list.window, Msg::Close, 0, 0);
        }
    };
    world.onChoice = [&](const PopupResult&) {
        world.platform.Post(list.window, Msg::Close, 0, 0);
    };
    const Point row = world.RowCentre(*list.popup, 0);
    world.platform.MouseMove(list.window, row);
    world.platform.LeftDown(list.window, row);
    // Deactivating while the left button is held makes the owner receive 0x412. Its handler posts
    // a close, and the window is gone by the time Deactivate returns.
    world.platform.Deactivate(list.window);
    EXPECT_FALSE(world.platform.IsWindow(list.window));
    // The release goes to a dead id, so no choice is recorded.
    world.platform.LeftUp(list.window, row);
    EXPECT_TRUE(world.choices.empty());
}

TEST(PopupList, DestroyingTheOwnerTakesThePopupWithIt) {
    PopupWorld world;
    const WindowId window = OpenList<CDPIPopup>(world).window;
    world.platform.DestroyWindow(world.ownerWindow);
    EXPECT_FALSE(world.platform.IsWindow(window));
}

TEST(PopupList, WithoutAnOwnerReportsAreDropped) {
    PopupWorld world;
    // The popup is built by hand so that CWndPopup::Open gets owner 0. A choice handler is still
    // set, yet neither it nor any owner receives anything.
    auto popup = std::make_unique<CDPIPopup>(world.ui);
    CDPIPopup* raw = popup.get();
    popup->SetChoiceHandler(world.ChoiceRecorder());
    const WindowId window =
        CWndPopup::Open(std::move(popup), 0, {10, 10, 20, 20}, PopupWorld::kChoice, 1);
    ASSERT_NE(window, 0u);
    const Point row = world.RowCentre(*raw, 0);
    world.platform.MouseMove(window, row);
    world.platform.Click(window, row);
    world.platform.Deactivate(window);
    EXPECT_TRUE(world.received.empty());
    EXPECT_TRUE(world.choices.empty());
    world.platform.DestroyWindow(window);
}

TEST(PopupList, LeavingTheWindowClearsTheHover) {
    PopupWorld world;
    Opened list = OpenList<CDPIPopup>(world);
    world.platform.MouseMove(list.window, world.RowCentre(*list.popup, 0));
    ASSERT_EQ(list.popup->HoverIndex(), 0);
    // The pointer moves onto the owner window first, then the popup gets the leave notice that
    // clears its hover.
    world.platform.MouseMove(world.ownerWindow, {5, 5});
    world.platform.MouseLeave(list.window);
    EXPECT_EQ(list.popup->HoverIndex(), -1);
}

} // namespace
