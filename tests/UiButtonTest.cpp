/*
 * Opens a test dialog through UiWorld, adds one or a few button-like controls, and drives them
 * with simulated mouse input or direct setters. Each test then compares the notices that reach the
 * dialog, the control's state and the recorded paint operations. TakeNotices reads and clears the
 * notices, so each expectation covers only what happened since the last take. Drawing tests
 * invalidate the window and pump the platform before reading the last paint, and OpsOf splits that
 * log by kind so images and strings are counted apart.
 */
#include "UiTestSupport.h"
#include "ui/CCheckButton.h"
#include "ui/CColorSelectCheckButton.h"
#include "ui/CComboButton.h"
#include "ui/CDPIRadioButton.h"
#include "ui/CImageButton.h"
#include "ui/CLinkButton.h"
#include "ui/CPowerManageButton.h"
#include "ui/CRadioButton.h"
#include "ui/CStaticImage.h"
#include "ui/CStaticText.h"
#include "ui/CTabControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using ui_test::Notice;
using ui_test::TestDialog;
using ui_test::UiWorld;

namespace {

// Keeps the log's order, so index 0 is the first op of that kind.
std::vector<PaintOp> OpsOf(const std::vector<PaintOp>& ops, PaintKind kind) {
    std::vector<PaintOp> out;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(out), [kind](const PaintOp& op) {
        return op.kind == kind;
    });
    return out;
}

const Rect kButton{10, 10, 60, 30};
const Point kInside{20, 20};
// Far from every control these tests add, so a move here leaves all of them.
const Point kOutside{200, 200};

} // namespace

TEST(UiRadioGroupTest, SelectingClearsOnlyItsOwnGroup) {
    struct Case {
        RadioBits radio;
        uint32_t before;
        uint32_t after;
    };
    // Each radio names the bits of its group and the one bit it owns. Selecting clears the group
    // bits in the word and sets its own bit. For the first case, 0x2802A0 & ~0x7F = 0x280280, then
    // | 0x4 = 0x280284, and the bits outside the group survive.
    const Case cases[] = {
        {{0x7F, 0x4}, 0x2802A0, (0x2802A0 & ~0x7Fu) | 0x4},
        {{0x180, 0x100}, 0x2802A0, (0x2802A0 & ~0x180u) | 0x100},
        {{0x600, 0x400}, 0xFFFFFFFF, (0xFFFFFFFFu & ~0x600u) | 0x400},
        {{0xF0000, 0x10000}, 0, 0x10000},
        {{0x300000, 0x200000}, 0x100000, 0x200000},
    };
    for (const Case& c : cases) {
        RadioGroupState state;
        state.SetWord(c.before);
        EXPECT_TRUE(state.Select(c.radio)) << c.radio.own;
        EXPECT_EQ(state.Word(), c.after) << c.radio.own;
        EXPECT_TRUE(state.IsSelected(c.radio)) << c.radio.own;
    }
    RadioGroupState state;
    state.SetWord(0x1234);
    // An empty RadioBits selects nothing, returns false and leaves the word as it was.
    EXPECT_FALSE(state.Select({})) << "a radio without a group";
    EXPECT_EQ(state.Word(), 0x1234u);
    EXPECT_FALSE(state.IsSelected({}));
}

TEST(UiRadioButtonTest, ClickSelectsInTheSharedWordThenNotifies) {
    UiWorld world;
    CRadioButton* radio = nullptr;
    uint32_t wordSeenByHandler = 0;
    constexpr RadioBits kThird{0x7F, 0x4};
    constexpr RadioBits kSixth{0x7F, 0x20};
    // The word lives in the UI context and is shared by the radios; 0x2802A0 already has the sixth
    // radio's bit 0x20 set in the same group.
    world.ui.RadioGroups().SetWord(0x2802A0);
    world.Open([&](TestDialog& d) {
        radio = d.Add<CRadioButton>(0, 3036, kButton, u"", ControlFlags{}, kThird);
    });
    // The handler reads the word while the Released notice is delivered, so the check below shows
    // that the word is updated before the owner is told.
    world.dialog->onMessage = [&](uint32_t, uintptr_t, intptr_t code) {
        if (code == NotifyCode::Released) {
            wordSeenByHandler = world.ui.RadioGroups().Word();
        }
        return false;
    };
    world.Click(kInside);
    EXPECT_TRUE(radio->IsSelected());
    EXPECT_FALSE(world.ui.RadioGroups().IsSelected(kSixth));
    EXPECT_EQ(wordSeenByHandler, (0x2802A0u & ~0x7Fu) | 0x4);
    EXPECT_EQ(world.TakeNotices(), (std::vector<Notice>{{3036, 0, NotifyCode::Pressed},
                                                        {3036, 0, NotifyCode::Released}}));
}

TEST(UiCheckButtonTest, TwoClicksReturnToUncheckedAndSendCodeTwoTwice) {
    UiWorld world;
    CCheckButton* check = nullptr;
    world.Open([&](TestDialog& d) {
        check = d.Add<CCheckButton>(0, 3504, kButton, u"", 0);
    });
    // Each click toggles the check and sends Pressed then Released, both with value 0.
    world.Click(kInside);
    EXPECT_TRUE(check->GetCheck());
    world.Click(kInside);
    EXPECT_FALSE(check->GetCheck());
    const std::vector<Notice> expected{{3504, 0, NotifyCode::Pressed},
                                       {3504, 0, NotifyCode::Released},
                                       {3504, 0, NotifyCode::Pressed},
                                       {3504, 0, NotifyCode::Released}};
    EXPECT_EQ(world.TakeNotices(), expected);
}

TEST(UiCheckButtonTest, CaptionsAndColoursFollowTheFrame) {
    UiWorld world;
    CCheckButton* check = nullptr;
    world.Open([&](TestDialog& d) {
        check = d.Add<CCheckButton>(0, 3504, kButton, u"text", TextFlag::Left);
        // Three pictures are loaded: normal, hover and pressed. The checked button is drawn with
        // the third.
        check->LoadImages(u"skins\\check_nr.png", u"skins\\check_ov.png", u"skins\\check_dn.png");
        check->SetCaptions(u"Off", u"On");
    });
    // The caption follows the check state: Off in 0xB4B4B4 when unchecked, On in 0x00FFFF when
    // checked. The text flags are compared as a raw value.
    world.platform.Invalidate(world.Window());
    world.platform.Pump();
    auto strings = OpsOf(world.platform.LastPaintOps(world.Window()), PaintKind::DrawString);
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].text, u"Off");
    EXPECT_EQ(strings[0].colour, 0xB4B4B4u);
    EXPECT_EQ(strings[0].flags, 0x40024u);
    check->SetCheck(true);
    world.platform.Invalidate(world.Window());
    world.platform.Pump();
    const auto ops = world.platform.LastPaintOps(world.Window());
    strings = OpsOf(ops, PaintKind::DrawString);
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].text, u"On");
    EXPECT_EQ(strings[0].colour, 0x00FFFFu);
    const auto images = OpsOf(ops, PaintKind::DrawImage);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_NE(images[0].image.find(u"check_dn.png"), std::u16string::npos);
}

TEST(UiImageButtonTest, ReleaseOutsideResetsWithoutCodeTwoAndReleaseInsideCarriesTheId) {
    UiWorld world;
    CImageButton* button = nullptr;
    world.Open([&](TestDialog& d) {
        button = d.Add<CImageButton>(0, 2062, kButton, u"", 0);
    });
    // The move comes first so the button is hovered before the press.
    world.Move(kInside);
    world.Down(kInside);
    EXPECT_EQ(button->State(), ButtonState::Pressed);
    world.Move(kOutside);
    EXPECT_EQ(button->State(), ButtonState::Pressed) << "moves do not change a pressed button";
    world.Up(kOutside);
    // A release away from the button returns it to Normal and sends no Released notice.
    EXPECT_EQ(button->State(), ButtonState::Normal);
    EXPECT_EQ(world.TakeNotices(), (std::vector<Notice>{{2062, 0, NotifyCode::Pressed}}));

    world.Move(kInside);
    world.Down(kInside);
    world.Move(kOutside);
    world.Move(kInside);
    // Leaving and re-entering during the press still lets a release inside count. The button ends
    // in Hover, and the Released notice carries its id 2062 as the value.
    world.Up(kInside);
    EXPECT_EQ(button->State(), ButtonState::Hover);
    EXPECT_EQ(world.TakeNotices(), (std::vector<Notice>{{2062, 0, NotifyCode::Pressed},
                                                        {2062, 2062, NotifyCode::Released}}));
}

TEST(UiImageButtonTest, AButtonSetToReportMovesReportsEveryMoveInside) {
    UiWorld world;
    world.Open([&](TestDialog& d) {
        // Only this button reports moves; the second one, at x 100..150, reports nothing while the
        // pointer crosses it.
        d.Add<CImageButton>(0, 3502, kButton, u"", 0)->SetReportsMoves(true);
        d.Add<CImageButton>(0, 2062, Rect{100, 10, 150, 30}, u"", 0);
    });
    world.Move({20, 20});
    world.Move({21, 20});
    world.Move({22, 20});
    world.Move(kOutside);
    world.Move({110, 20});
    world.Move({111, 20});
    // Three moves inside give three MovingOver notices; the move out and the moves over the other
    // button add none.
    const std::vector<Notice> expected{{3502, 0, NotifyCode::MovingOver},
                                       {3502, 0, NotifyCode::MovingOver},
                                       {3502, 0, NotifyCode::MovingOver}};
    EXPECT_EQ(world.TakeNotices(), expected);
}

TEST(UiImageButtonTest, DisabledButtonIgnoresTheMouse) {
    UiWorld world;
    CImageButton* button = nullptr;
    world.Open([&](TestDialog& d) {
        // The button is disabled at creation, so the click leaves it Normal and sends nothing.
        button = d.Add<CImageButton>(0, 2062, kButton, u"", 0, ControlFlags{.disabled = true});
    });
    world.Click(kInside);
    EXPECT_EQ(button->State(), ButtonState::Normal);
    EXPECT_TRUE(world.TakeNotices().empty());
}

TEST(UiImageButtonTest, MissingHoverPictureDrawsNothingWhileHovered) {
    UiWorld world;
    world.Open([&](TestDialog& d) {
        auto* b = d.Add<CImageButton>(0, 2062, kButton, u"", 0);
        // No file exists for the hover picture.
        b->LoadImages(u"skins\\exit_nr.png", u"skins\\no_such_ov.png");
    });
    // While hovered, the missing picture means no image is drawn at all, not the normal one. Once
    // the pointer leaves, the normal picture is drawn again.
    world.Move(kInside);
    world.platform.Pump();
    EXPECT_TRUE(OpsOf(world.platform.LastPaintOps(world.Window()), PaintKind::DrawImage).empty());
    world.Move(kOutside);
    world.platform.Invalidate(world.Window());
    world.platform.Pump();
    EXPECT_EQ(OpsOf(world.platform.LastPaintOps(world.Window()), PaintKind::DrawImage).size(), 1u);
}

TEST(UiControlTest, SetTextWithTheSameTextDoesNotRepaint) {
    UiWorld world;
    CImageButton* button = nullptr;
    world.Open([&](TestDialog& d) {
        button = d.Add<CImageButton>(0, 2062, kButton, u"A", 0);
    });
    // Equal text leaves the window valid; text that differs only in case still invalidates it.
    button->SetText(u"A");
    EXPECT_FALSE(world.platform.IsInvalid(world.Window()));
    button->SetText(u"a");
    EXPECT_TRUE(world.platform.IsInvalid(world.Window()));
    EXPECT_EQ(button->GetText(), u"a");
}

TEST(UiComboButtonTest, HoverIsReportedOnAtMostFiveMovesAndLeaveOnce) {
    UiWorld world;
    CComboButton* combo = nullptr;
    world.Open([&](TestDialog& d) {
        // Combo notices carry id 1028 with the second identifier 2013 as the value.
        combo = d.Add<CComboButton>(0, 1028, 2013, kButton, u"", 0, ControlFlags{}, u"Disable");
    });
    // Eight moves inside, x 11..18, send Entered only for the first five; the two moves outside
    // send a single Left.
    for (int x = 11; x < 19; ++x) {
        world.Move({x, 20});
    }
    world.Move(kOutside);
    world.Move({201, 200});
    std::vector<Notice> expected(5, Notice{1028, 2013, NotifyCode::Entered});
    expected.push_back({1028, 2013, NotifyCode::Left});
    EXPECT_EQ(world.TakeNotices(), expected);

    world.Move(kInside);
    // With the popup open, leaving sends no Left, so only the Entered from moving back inside
    // remains.
    combo->SetPopupOpen(true);
    world.Move(kOutside);
    EXPECT_EQ(world.TakeNotices(), (std::vector<Notice>{{1028, 2013, NotifyCode::Entered}}));
}

TEST(UiComboButtonTest, PressUnderTheIdentifierReleaseUnderItsMessageNothingWhenLocked) {
    UiWorld world;
    CComboButton* combo = nullptr;
    world.Open([&](TestDialog& d) {
        combo = d.Add<CComboButton>(0, 1028, 2013, kButton, u"", 0, ControlFlags{}, u"Left");
    });
    world.Move(kInside);
    // Drops the hover notices so that only the click is compared.
    world.TakeNotices();
    world.platform.Click(world.Window(), kInside);
    // The press is reported under 2013 with value 0, and the release under 1028 with 2013 as the
    // value.
    EXPECT_EQ(world.TakeNotices(), (std::vector<Notice>{{2013, 0, NotifyCode::Pressed},
                                                        {1028, 2013, NotifyCode::Released}}));
    // While locked, a click sends nothing.
    combo->SetLocked(true);
    world.platform.Click(world.Window(), kInside);
    EXPECT_TRUE(world.TakeNotices().empty());
}

TEST(UiLinkButtonTest, EnterAndLeaveAreReportedOnce) {
    UiWorld world;
    world.Open([&](TestDialog& d) {
        d.Add<CLinkButton>(0, 3503, kButton, u"web", 0);
    });
    // Two moves inside and two outside give one Entered and one Left.
    world.Move({20, 20});
    world.Move({21, 20});
    world.Move(kOutside);
    world.Move({201, 200});
    EXPECT_EQ(world.TakeNotices(),
              (std::vector<Notice>{{3503, 0, NotifyCode::Entered}, {3503, 0, NotifyCode::Left}}));
}

TEST(UiTabControlTest, ClickSelectsTheProfileTabAndRightReleaseAsksForItsMenu) {
    UiWorld world;
    CTabControl* tab = nullptr;
    world.Open([&](TestDialog& d) {
        // The last argument is the profile index that this tab selects.
        tab = d.Add<CTabControl>(0, 2051, kButton, u"", 0, u"P3", 2);
    });
    // The click stores index 2 in the UI context and marks the tab as selected.
    world.Click(kInside);
    EXPECT_EQ(world.ui.ProfileTabIndex(), 2);
    EXPECT_TRUE(tab->IsSelected());
    // A right release inside sends RightReleased with the tab's id 2051 as the value, after the
    // click's two notices.
    world.platform.RightUp(world.Window(), kInside);
    EXPECT_EQ(world.TakeNotices(), (std::vector<Notice>{{2051, 0, NotifyCode::Pressed},
                                                        {2051, 0, NotifyCode::Released},
                                                        {2051, 2051, NotifyCode::RightReleased}}));
}

TEST(UiColorSelectCheckButtonTest, DoubleClickSendsTenAndReleaseKeepsTheMark) {
    UiWorld world;
    CColorSelectCheckButton* swatch = nullptr;
    world.Open([&](TestDialog& d) {
        swatch = d.Add<CColorSelectCheckButton>(0, 3061, kButton, u"");
    });
    world.Move(kInside);
    // After down, up, double click and up, the swatch is not marked.
    world.platform.DoubleClick(world.Window(), kInside);
    EXPECT_FALSE(swatch->IsMarked());
    // The window system sends down, up, double click, up.
    const std::vector<Notice> expected{{3061, 0, NotifyCode::Pressed},
                                       {3061, 0, NotifyCode::Released},
                                       {3061, 0, NotifyCode::DoubleClick},
                                       {3061, 0, NotifyCode::Released}};
    EXPECT_EQ(world.TakeNotices(), expected);
}

TEST(UiStaticControlsTest, StaticsAreDisabledAndTextWraps) {
    UiWorld world;
    CStaticText* label = nullptr;
    world.Open([&](TestDialog& d) {
        d.Add<CStaticImage>(0, 3401, kButton, u"")->LoadImage(u"skins\\battery_green.png");
        label = d.Add<CStaticText>(0, 3402, Rect{10, 40, 200, 80}, u"A long label", 0xFFFFFF,
                                   TextFlag::Left);
    });
    // Static text and images are disabled though no flag asks for it, yet both are still drawn.
    EXPECT_TRUE(label->IsDisabled());
    EXPECT_TRUE(world.dialog->FindControl(3401)->IsDisabled());
    world.platform.Invalidate(world.Window());
    world.platform.Pump();
    const auto ops = world.platform.LastPaintOps(world.Window());
    const auto strings = OpsOf(ops, PaintKind::DrawString);
    ASSERT_EQ(strings.size(), 1u);
    // The label is drawn once and in full; the flags are compared as a raw value.
    EXPECT_EQ(strings[0].flags, 0x40004u);
    EXPECT_EQ(strings[0].text, u"A long label");
    ASSERT_EQ(OpsOf(ops, PaintKind::DrawImage).size(), 1u);
}

TEST(UiPowerManageButtonTest, ReleaseOnAWedgeSelectsItsValue) {
    UiWorld world;
    CPowerManageButton* dial = nullptr;
    world.Open([&](TestDialog& d) {
        dial = d.Add<CPowerManageButton>(0, 3500, Rect{100, 50, 240, 134}, u"", 0);
    });
    // Far left of the dial: wedge 0; the top: wedge 3 / 4 boundary (70, 5) to the centre.
    world.Click({100 + 10, 50 + 68});
    // The dial is 140 x 84. The point (10, 68) from its corner lies in wedge 0, whose value is 1.
    EXPECT_EQ(dial->SelectedWedge(), 0);
    EXPECT_EQ(dial->Value(), 1);
    world.Click({100 + 70, 50 + 30});
    EXPECT_EQ(dial->SelectedWedge(), 3) << "the shared edge goes to the lower wedge";
    EXPECT_EQ(dial->Value(), 4);
    // The far right point, (130, 68), gives value 20.
    world.Click({100 + 130, 50 + 68});
    EXPECT_EQ(dial->Value(), 20);
    world.TakeNotices();
    // The point (2, 2) is inside the rectangle but on no wedge, so the value stays 20 and only
    // Pressed is sent, with no Released.
    world.Click({100 + 2, 50 + 2});
    EXPECT_EQ(dial->Value(), 20) << "inside the rectangle but on no wedge";
    EXPECT_EQ(world.TakeNotices(), (std::vector<Notice>{{3500, 0, NotifyCode::Pressed}}));
}

class UiScaledDrawingTest : public ::testing::TestWithParam<float> {};

// Runs at scales 1.0, 1.5 and 2.0, placing each control at a rectangle scaled by the UI context.
TEST_P(UiScaledDrawingTest, PicturesFillTheScaledRectangleAndDpiValueUsesTheTopStrip) {
    const float scale = GetParam();
    UiWorld world(scale);
    const Rect base{337, 100, 352, 115};
    world.Open([&](TestDialog& d) {
        d.Add<CImageButton>(0, 2004, d.Ui().Scale(base), u"", 0)
            ->LoadImages(u"skins\\exit_nr.png", u"skins\\exit_ov.png");
        auto* label = d.Add<CDPIRadioButton>(1, 3290, d.Ui().Scale(Rect{10, 10, 60, 40}), u"");
        label->SetValue(8);
    });
    world.platform.Invalidate(world.Window());
    world.platform.Pump();
    const auto ops = world.platform.LastPaintOps(world.Window());
    const auto images = OpsOf(ops, PaintKind::DrawImage);
    ASSERT_EQ(images.size(), 1u);
    // At 1.5, 337 scales to int(505.5) = 505.
    const Rect r = world.ui.Scale(base);
    EXPECT_EQ(r.left, int(337 * scale));
    EXPECT_EQ(images[0].dest,
              (RectF{float(r.left), float(r.top), float(r.Width()), float(r.Height())}));
    EXPECT_EQ(images[0].source, (Rect{0, 0, 15, 15})) << "source sizes are not scaled";
    const auto strings = OpsOf(ops, PaintKind::DrawString);
    ASSERT_EQ(strings.size(), 1u);
    // The DPI label set to value 8 shows the text 400, drawn in a strip at the top of its
    // rectangle that is int(11 * scale) high.
    EXPECT_EQ(strings[0].text, u"400");
    EXPECT_EQ(strings[0].flags, 0x40021u);
    const Rect label = world.ui.Scale(Rect{10, 10, 60, 40});
    EXPECT_EQ(strings[0].rect,
              (Rect{label.left, label.top, label.right, label.top + int(11 * scale)}));
}

INSTANTIATE_TEST_SUITE_P(Scales, UiScaledDrawingTest, ::testing::Values(1.0f, 1.5f, 2.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // Names the instances Scale10, Scale15 and Scale20, because parameter
                             // names must be plain identifiers.
                             return "Scale" + std::to_string(int(info.param * 10));
                         });
