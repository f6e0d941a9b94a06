/*
 * Drives the main window dialog on the headless backend as a user would and checks its layout, its
 * collapsible sections, the value controls bound to profile settings, the button function menus
 * with their submenus, the connection icons and the sensor pages. The dialog reads world.table[0]
 * in RefreshPages, writes it back in CollectPages, and sets pending.buttons when a button
 * assignment changes. Clicks go to the centre of a control found by identifier, and menu rows are
 * hit through Row's fixed 22-pixel pitch. SetUp pumps once after Create, so each test starts from
 * a painted, laid-out window.
 */
#include "LeftButtonCases.h"
#include "SettingsTestSupport.h"
#include "mainwnd/ButtonChoice.h"
#include "mainwnd/CCorvexDlg.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sensor/SensorTable.h"
#include "settings/ButtonAssignment.h"
#include "settings/ButtonMenu.h"
#include "text/TextFormat.h"
#include "ui/CBattery.h"
#include "ui/CCheckButton.h"
#include "ui/CComboButton.h"
#include "ui/CLevelBar.h"
#include "ui/CListPopup.h"
#include "ui/CPowerManageButton.h"
#include "ui/CSliderControl.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

namespace {

struct MainWindow : ::testing::Test {
    settings_test::ProfileWorld world;
    HeadlessPlatform platform{HeadlessSetup{.programFolder = CORVEX_ASSETS_DIR u"/"}};
    SensorTables sensor;
    PendingFlags pending;
    DeviceStatus status;
    UiContext ui{platform, world.texts, CORVEX_ASSETS_DIR u"/", 1.0f};
    // Members are built in declaration order, so dlg, which is given ui, the world's table and
    // settings, sensor, pending and status, has to stay the last member.
    CCorvexDlg dlg{ui, {world.table, world.settings, sensor, pending, status}};

    // If Create fails, the ASSERT ends the test before any control is looked up. The Pump lets the
    // first paint and layout run, and every rectangle read below depends on that.
    void SetUp() override {
        ASSERT_TRUE(dlg.Create());
        platform.Pump();
    }
    // The identifier must name an existing control, because the result of FindControl is used
    // without a null check.
    Rect RectOf(int id) const { return dlg.FindControl(unsigned(id))->GetRect(); }
    // The pointer moves to the centre before the click, so the click arrives after a hover at the
    // same point.
    void ClickAt(const Rect& r) {
        const Point p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        platform.MouseMove(dlg.Window(), p);
        platform.Click(dlg.Window(), p);
    }
    // The centre of a row (1-based) of a menu popup, in its client pixels.
    static Point Row(int item) { return {80, 1 + (item - 1) * 22 + 11}; }
};

// Only the pump in SetUp has run, so these rectangles come from the first paint alone, with no
// click before them.
TEST_F(MainWindow, StartStateIsLaidOutAtTheFirstPaint) {
    EXPECT_EQ(RectOf(3400), (Rect{437, 171, 837, 571}));
    EXPECT_EQ(RectOf(3002), (Rect{846, 290, 1108, 315}));
    EXPECT_EQ(RectOf(3120), (Rect{886, 326, 1075, 351}));
    EXPECT_EQ(RectOf(3013), (Rect{846, 490, 1108, 515}));
    EXPECT_TRUE(dlg.FindControl(3400)->IsDisplayed());
}

// The click changes which sections are open at once, but rectangles and visibility are read only
// after Pump, once layout has run again.
TEST_F(MainWindow, OpeningPollingClosesLightingAndMovesTheColumn) {
    ClickAt(RectOf(3004));
    EXPECT_TRUE(dlg.IsSectionOpen(3001));
    EXPECT_TRUE(dlg.IsSectionOpen(3004));
    EXPECT_FALSE(dlg.IsSectionOpen(3002));
    platform.Pump();
    EXPECT_EQ(RectOf(3004).top, 124 + 196);
    EXPECT_FALSE(dlg.FindControl(3120)->IsDisplayed());
    EXPECT_TRUE(dlg.FindControl(3030)->IsDisplayed()); // class 1: the picture radios
}

// Two controls carry identifier 3400: FindControl returns the top view, while the side view is the
// second entry of list 0. Hovering thumb button 2020 swaps them, moving away keeps the side view,
// and hovering 2019 swaps back.
TEST_F(MainWindow, PointingAtAThumbButtonShowsTheSideView) {
    const CControlBase* side = dlg.List(0)[1].get(); // made right after the top view
    ASSERT_EQ(side->Identifier(), 3400u);
    EXPECT_FALSE(side->IsDisplayed());
    const Rect control = RectOf(2020);
    platform.MouseMove(dlg.Window(), {control.left + 5, control.top + 5});
    EXPECT_FALSE(dlg.FindControl(3400)->IsDisplayed());
    EXPECT_TRUE(side->IsDisplayed());
    // This point lies outside both thumb controls, so it checks that leaving a button does not
    // restore the top view.
    platform.MouseMove(dlg.Window(), {5, 400});
    EXPECT_FALSE(dlg.FindControl(3400)->IsDisplayed()); // leaving keeps the view
    const Rect top = RectOf(2019);
    platform.MouseMove(dlg.Window(), {top.left + 5, top.top + 5});
    EXPECT_TRUE(dlg.FindControl(3400)->IsDisplayed());
    EXPECT_FALSE(side->IsDisplayed());
}

TEST_F(MainWindow, ValueControlsAreCreatedWithTheirStopsAndShowTheProfile) {
    ProfileSettings& profile = world.table[0];
    // Brightness is stored per effect. The slider shows the entry of the effect in ModeValue[0],
    // so the test writes that entry and not a fixed one.
    const size_t effect = profile.Lighting1.ModeValue[0];
    profile.Lighting1.Brightness[effect] = 3;
    profile.XYSettingX[4] = 9;
    profile.XYSettingY[4] = 11;
    profile.SetScrollWheelSpeed(7);
    dlg.RefreshPages();

    // Each control is cast to its expected class, so a wrong control type fails here rather than
    // as a wrong value.
    const auto* brightness = dynamic_cast<CSliderControl*>(dlg.FindControl(3220));
    ASSERT_NE(brightness, nullptr);
    EXPECT_EQ(brightness->Stops().size(), 4u);
    EXPECT_EQ(brightness->GetPos(), 3);
    const auto* wheel = dynamic_cast<CSliderControl*>(dlg.FindControl(2041));
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->GetPos(), 7);
    const auto* display = dynamic_cast<CDPIValueShowControl*>(dlg.FindControl(3304));
    ASSERT_NE(display, nullptr);
    // The value display has one level per sensor DPI step, and it shows entry 4 of the X and Y
    // arrays as Level 9 and SecondValue 11.
    EXPECT_EQ(display->LevelCount(), int(sensor.DpiStepCount()));
    EXPECT_EQ(display->Level(), 9);
    EXPECT_EQ(display->SecondValue(), 11);
    EXPECT_NE(dynamic_cast<CVerticalSliderControl*>(dlg.FindControl(3280)), nullptr);
    // Control 3280 exists as a vertical slider but is not shown at start.
    EXPECT_FALSE(dlg.FindControl(3280)->IsShown());
    EXPECT_NE(dynamic_cast<CBattery*>(dlg.FindControl(kBatteryGauge)), nullptr);
}

// Key 7's name appears as the value text of combo 2020. Check 3540 is written to pair 20, the same
// pair SetAngleSnap fills in the table of BoundSettingsShowInTheirControlsAndComeBackChanged.
TEST_F(MainWindow, RefreshShowsKeyNamesAndCollectStoresSwitches) {
    world.table[0].Keys[7].Name = u"Back";
    dlg.RefreshPages();
    auto* combo = dynamic_cast<CComboButton*>(dlg.FindControl(2020));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->ValueText(), u"Back");
    auto* snap = dynamic_cast<CCheckButton*>(dlg.FindControl(3540));
    ASSERT_NE(snap, nullptr);
    // The check is flipped from whatever it holds, so the test does not depend on its initial
    // state.
    snap->SetCheck(!snap->GetCheck());
    const bool wanted = snap->GetCheck();
    dlg.CollectPages();
    EXPECT_EQ(world.table[0].GetPair(20, 1), wanted ? u"1" : u"0");
}

// A power-down time that no wedge shows keeps the dial where it was and is not replaced by the
// wedge's minutes when the pages are read back.
TEST_F(MainWindow, APowerTimeOffTheDialSurvivesRefreshAndCollect) {
    // A time of 10 selects wedge 6. A time of 7 has no wedge, so the second refresh must leave
    // wedge 6 selected, and CollectPages must write the profile's 7 rather than the wedge's 10.
    auto* dial = dynamic_cast<CPowerManageButton*>(dlg.FindControl(kPowerDial));
    ASSERT_NE(dial, nullptr);
    world.table[0].SetPowerDownTime(10);
    dlg.RefreshPages();
    world.table[0].SetPowerDownTime(7);
    dlg.RefreshPages();
    EXPECT_EQ(dial->SelectedWedge(), 6) << "the wedge of 10 stays";
    dlg.CollectPages();
    EXPECT_EQ(world.table[0].GetPair(16, 1), u"7");
}

// What a switch, slider or dial holds, and setting it as the user would.
int ValueOf(const CControlBase* control) {
    // Each control class is tried in turn, and -1 comes back for any other control. No shown value
    // in the table below is -1, so such a control fails the comparison.
    if (auto* check = dynamic_cast<const CCheckButton*>(control))
        return check->GetCheck() ? 1 : 0;
    if (auto* slider = dynamic_cast<const CSliderControl*>(control))
        return slider->GetPos();
    if (auto* dial = dynamic_cast<const CPowerManageButton*>(control))
        return dial->Value();
    return -1;
}

// The three casts are independent ifs. A control that matches none of them is left unchanged, and
// its later check in the profile then fails.
void Choose(CControlBase* control, int value) {
    if (auto* check = dynamic_cast<CCheckButton*>(control))
        check->SetCheck(value != 0);
    if (auto* slider = dynamic_cast<CSliderControl*>(control))
        slider->SetPos(value);
    if (auto* dial = dynamic_cast<CPowerManageButton*>(control))
        dial->SelectValue(value);
}

// Each setting the user can change shows in its control, and a change there reaches the profile.
TEST_F(MainWindow, BoundSettingsShowInTheirControlsAndComeBackChanged) {
    using P = ProfileSettings;
    // pair is the index whose second field CollectPages writes, set is the profile setter used to
    // seed it, control is the identifier, shown is the seeded value the control must display, and
    // chosen is the value then put into the control.
    struct Setting {
        size_t pair;
        void (P::*set)(int);
        int control;
        int shown;
        int chosen;
    };
    // Example: the first row sets double-click speed 8, expects control 2044 to show 8, moves it
    // to 2, and then requires pair 4 to read "2".
    const Setting settings[] = {
        {4, &P::SetDoubleClickSpeed, 2044, 8, 2},
        {5, &P::SetPointerSpeed, 2043, 3, 9},
        {6, &P::SetAccelerationEnable, 2030, 1, 0},
        {7, &P::SetScrollWheelSpeed, 2041, 6, 1},
        {15, &P::SetMoveLightingOnOffMode, 3501, 0, 1},
        {16, &P::SetPowerDownTime, 3500, 10, 3},
        {18, &P::SetKeyDebounce, 3530, 12, 4},
        {19, &P::SetMotionWakeup, 3504, 0, 1},
        {20, &P::SetAngleSnap, 3540, 1, 0},
        {21, &P::SetMotionSync, 3541, 0, 1},
        {22, &P::SetRippleControl, 3542, 1, 0},
    };
    ProfileSettings& profile = world.table[0];
    // All eleven settings are seeded before a single RefreshPages, so one refresh has to fill
    // every control.
    for (const Setting& s : settings)
        (profile.*s.set)(s.shown);
    dlg.RefreshPages();
    // Checking and changing happen in one pass, followed by one CollectPages. That call has to
    // carry every change back together.
    for (const Setting& s : settings) {
        EXPECT_EQ(ValueOf(dlg.FindControl(unsigned(s.control))), s.shown) << s.control;
        Choose(dlg.FindControl(unsigned(s.control)), s.chosen);
    }
    dlg.CollectPages();
    for (const Setting& s : settings)
        EXPECT_EQ(profile.GetPair(s.pair, 1), TextFormat::Dec(s.chosen)) << s.pair;
}

// Keeps the paint operations of one kind in their painted order, so the tests can index them by
// position.
std::vector<PaintOp> OpsOf(const std::vector<PaintOp>& ops, PaintKind kind) {
    std::vector<PaintOp> out;
    for (const PaintOp& op : ops)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

TEST_F(MainWindow, PaintsBackgroundPanelsThenControls) {
    const auto& ops = platform.LastPaintOps(dlg.Window());
    const auto stretched = OpsOf(ops, PaintKind::StretchBitmap);
    ASSERT_EQ(stretched.size(), 1u + 4u + 2u); // background, left panels, DPI and lighting
    // The first stretched bitmap covers the whole client area with halftone scaling. Entries 5 and
    // 6 are the two right-column panels.
    EXPECT_EQ(stretched[0].image, u"#364");
    EXPECT_EQ(stretched[0].rect, (Rect{0, 0, 1127, 740}));
    EXPECT_TRUE(stretched[0].halftone);
    EXPECT_EQ(stretched[5].rect, (Rect{846, 89, 1108, 285}));
    EXPECT_EQ(stretched[6].rect, (Rect{846, 315, 1108, 395}));
    const auto images = OpsOf(ops, PaintKind::DrawImage);
    ASSERT_FALSE(images.empty());
    EXPECT_NE(images[0].image.find(u"mouse_nr.png"), std::u16string::npos);

    // Closing the lighting section removes one stretched panel, so the count drops from seven to
    // six.
    ClickAt(RectOf(3002)); // closes lighting
    platform.Pump();
    EXPECT_EQ(OpsOf(platform.LastPaintOps(dlg.Window()), PaintKind::StretchBitmap).size(), 6u);
}

// Each entry of kLeftButtonCases prepares the keys and clears pending and the fired timers, so
// every case is judged on its own. A restored assignment leaves pending.buttons false and arms the
// left-button warning timer. Any other case sets it and arms the apply timer.
TEST_F(MainWindow, AssignedFunctionFollowsTheLeftButtonRule) {
    // The rule text number gets the known name, so the names in ExpectedName can be compared as
    // plain strings.
    world.texts.Set(kLeftButtonTextNumber, kRuleLeftName);
    std::vector<int> fired;
    dlg.SetTimerHandler([&](int id) {
        fired.push_back(id);
    });
    for (const auto& c : kLeftButtonCases) {
        PrepareLeftButtonCase(world.table[0].Keys, c);
        pending = {};
        fired.clear();
        dlg.AssignButton(c.control, kRuleChosenName, c.chosen);
        EXPECT_EQ(pending.buttons, !c.restored) << c.what;
        EXPECT_EQ(world.table[0].Keys[KeyIndexOfControl(c.control)].Value, ExpectedValue(c))
            << c.what;
        EXPECT_EQ(dynamic_cast<CComboButton*>(dlg.FindControl(unsigned(c.control)))->ValueText(),
                  ExpectedName(c))
            << c.what;
        const int timer = c.restored ? kTimerLeftButtonWarning : kTimerApply;
        EXPECT_TRUE(platform.IsTimerArmed(dlg.Window(), timer)) << c.what;
        // After 100 ms, exactly the expected timer has fired once and is no longer armed, which
        // shows it is one-shot.
        platform.AdvanceMs(100);
        EXPECT_EQ(fired, std::vector<int>{timer}) << c.what;
        EXPECT_FALSE(platform.IsTimerArmed(dlg.Window(), timer)) << c.what << ": one-shot";
    }
}

// Clicking combo 2015 opens the function menu as a second window. Choosing a row writes the item's
// text and code into key 2, sets pending.buttons, and closes the popup.
TEST_F(MainWindow, ClickOpensTheFunctionMenuAndAChoiceAssignsIt) {
    world.table[0].Keys[0].Value = kLeftButtonCode;
    // The third item of the menu: the middle button.
    const MainMenuItem& middle = MainMenu()[2];
    world.texts.Set(size_t(middle.textNumber), u"Middle");
    ClickAt(RectOf(2015));
    const auto windows = platform.Windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(platform.Kind(windows[1]), WindowKind::PopupList);
    EXPECT_TRUE(dynamic_cast<CComboButton*>(dlg.FindControl(2015))->IsPopupOpen());

    const WindowId menu = windows[1];
    // Row maps a 1-based item to a point in its row: item 3 gives y = 1 + 2 * 22 + 11 = 56.
    platform.MouseMove(menu, Row(middle.item));
    platform.Click(menu, Row(middle.item));
    platform.Pump();
    EXPECT_EQ(world.table[0].Keys[2].Name, u"Middle");
    EXPECT_EQ(world.table[0].Keys[2].Value, middle.code);
    EXPECT_TRUE(pending.buttons);
    EXPECT_FALSE(dynamic_cast<CComboButton*>(dlg.FindControl(2015))->IsPopupOpen());
    EXPECT_EQ(platform.Windows().size(), 1u); // the menu closed
}

// Deactivating the popup closes it without any assignment, and the combo no longer reports an open
// popup.
TEST_F(MainWindow, DismissingTheMenuAssignsNothing) {
    ClickAt(RectOf(2020));
    ASSERT_EQ(platform.Windows().size(), 2u);
    platform.Deactivate(platform.Windows()[1]);
    platform.Pump();
    EXPECT_EQ(platform.Windows().size(), 1u);
    EXPECT_FALSE(pending.buttons);
    EXPECT_FALSE(dynamic_cast<CComboButton*>(dlg.FindControl(2020))->IsPopupOpen());
}

// For each function-menu item that has a submenu, hovering its row opens a third window. That list
// starts at the menu's right edge, is 2 + 22 pixels per row tall, and its top is no lower than the
// hovered row. Clicking its first row assigns that row's code to key 2.
TEST_F(MainWindow, HoveringASubmenuItemOpensItsListAndAChoiceThereAssignsIt) {
    world.table[0].Keys[0].Value = kLeftButtonCode;
    struct Case {
        int item; // of the function menu
        ButtonSubmenu submenu;
        size_t rows;
        ButtonFunction firstCode;
    };
    const Case cases[] = {
        {6, ButtonSubmenu::Dpi, SubmenuItems(ButtonSubmenu::Dpi).size(),
         SubmenuItems(ButtonSubmenu::Dpi)[0].code},
        {11, ButtonSubmenu::Multimedia, SubmenuItems(ButtonSubmenu::Multimedia).size(),
         SubmenuItems(ButtonSubmenu::Multimedia)[0].code},
        {12, ButtonSubmenu::Office, SubmenuItems(ButtonSubmenu::Office).size(),
         SubmenuItems(ButtonSubmenu::Office)[0].code},
        {13, ButtonSubmenu::Windows, SubmenuItems(ButtonSubmenu::Windows).size(),
         SubmenuItems(ButtonSubmenu::Windows)[0].code},
        {15, ButtonSubmenu::DpiLock, DpiLockMenu().size(), DpiLockMenu()[0].code},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        pending.buttons = false;
        // The DPI lock list is not built from SubmenuItems, so its first entry takes its name from
        // kDpiLockTextNumber.
        const bool lock = c.submenu == ButtonSubmenu::DpiLock;
        world.texts.Set(lock ? kDpiLockTextNumber : SubmenuItems(c.submenu)[0].textNumber,
                        u"First");
        ClickAt(RectOf(2015));
        ASSERT_EQ(platform.Windows().size(), 2u);
        const WindowId menu = platform.Windows()[1];
        platform.MouseMove(menu, Row(c.item));
        ASSERT_EQ(platform.Windows().size(), 3u);
        const WindowId list = platform.Windows()[2];
        EXPECT_EQ(platform.Kind(list), WindowKind::PopupList);
        const Rect menuRect = platform.WindowRect(menu);
        const Rect listRect = platform.WindowRect(list);
        EXPECT_EQ(listRect.left, menuRect.right);
        EXPECT_EQ(listRect.bottom - listRect.top, int(2 + 22 * c.rows));
        // For item 6, the list's top must be at most 1 + 5 * 22 = 111 pixels below the menu's top.
        EXPECT_LE(listRect.top, menuRect.top + 1 + (c.item - 1) * 22);

        platform.MouseMove(list, Row(1));
        platform.Click(list, Row(1));
        EXPECT_EQ(world.table[0].Keys[2].Value, c.firstCode);
        // The lock's first entry is named from the text with "-200" appended. The other submenus
        // use the text unchanged.
        EXPECT_EQ(world.table[0].Keys[2].Name, lock ? u"First-200" : u"First");
        EXPECT_TRUE(pending.buttons);
        EXPECT_TRUE(platform.IsTimerArmed(dlg.Window(), 30));
        EXPECT_FALSE(dynamic_cast<CComboButton*>(dlg.FindControl(2015))->IsPopupOpen());
        EXPECT_EQ(platform.Windows().size(), 1u); // menu and sub-list closed
        platform.AdvanceMs(20);
    }
}

// On combo 2016, hovering row 6 opens a sub-list. Row 5 closes only that sub-list and leaves the
// menu open. Row 11 opens another sub-list. Moving away and deactivating the sub-list then closes
// everything without assigning.
TEST_F(MainWindow, AnOrdinaryItemClosesTheSubmenuAndLeavingItEndsTheMenu) {
    ClickAt(RectOf(2016));
    const WindowId menu = platform.Windows()[1];
    platform.MouseMove(menu, Row(6));
    ASSERT_EQ(platform.Windows().size(), 3u);
    platform.MouseMove(menu, Row(5));
    ASSERT_EQ(platform.Windows().size(), 2u); // the menu stays
    EXPECT_TRUE(dynamic_cast<CComboButton*>(dlg.FindControl(2016))->IsPopupOpen());

    platform.MouseMove(menu, Row(11));
    ASSERT_EQ(platform.Windows().size(), 3u);
    platform.MouseMove(dlg.Window(), {5, 5}); // the pointer leaves both lists
    platform.Deactivate(platform.Windows()[2]);
    EXPECT_EQ(platform.Windows().size(), 1u);
    EXPECT_FALSE(dynamic_cast<CComboButton*>(dlg.FindControl(2016))->IsPopupOpen());
    EXPECT_FALSE(pending.buttons);
}

} // namespace

// The three icon controls show one per connection kind: 3409 for wired, 3410 for receiver, 3408
// for Bluetooth. An empty description hides all three.
TEST_F(MainWindow, ConnectionShowsOneIconAndBluetoothCollapsesThePollingSection) {
    const auto iconsShown = [&] {
        return std::array<bool, 3>{dlg.FindControl(3409)->IsShown(),
                                   dlg.FindControl(3410)->IsShown(),
                                   dlg.FindControl(3408)->IsShown()};
    };
    EXPECT_EQ(iconsShown(), (std::array<bool, 3>{false, false, false}));
    dlg.ShowConnection({.icon = ConnectionKind::Wired});
    EXPECT_EQ(iconsShown(), (std::array<bool, 3>{true, false, false}));

    ClickAt(RectOf(3004));
    ASSERT_TRUE(dlg.IsSectionOpen(3004));
    // Bluetooth with collapse closes the open polling section, disables its header, and hides the
    // section's controls. A later click on the disabled header does not open it.
    dlg.ShowConnection({.icon = ConnectionKind::Ble,
                        .performanceHeaderEnabled = false,
                        .collapsePerformanceHeader = true});
    EXPECT_EQ(iconsShown(), (std::array<bool, 3>{false, false, true}));
    EXPECT_FALSE(dlg.IsSectionOpen(3004));
    EXPECT_TRUE(dlg.FindControl(3004)->IsDisabled());
    EXPECT_FALSE(dlg.FindControl(3030)->IsDisplayed()) << "the section's controls went with it";
    ClickAt(RectOf(3004));
    EXPECT_FALSE(dlg.IsSectionOpen(3004)) << "a disabled header does not open";

    // Both rate controls are disabled first, so the receiver call is seen re-enabling 3038 while
    // leaving 3040 disabled for rate class 4.
    dlg.FindControl(3038)->SetDisabled(true);
    dlg.FindControl(3040)->SetDisabled(true);
    dlg.ShowConnection({.icon = ConnectionKind::Receiver, .receiverRateClass = 4});
    EXPECT_EQ(iconsShown(), (std::array<bool, 3>{false, true, false}));
    EXPECT_FALSE(dlg.FindControl(3004)->IsDisabled());
    EXPECT_FALSE(dlg.FindControl(3038)->IsDisabled());
    EXPECT_TRUE(dlg.FindControl(3040)->IsDisabled()) << "class 4 offers six rates";

    dlg.ShowConnection({});
    EXPECT_EQ(iconsShown(), (std::array<bool, 3>{false, false, false}));
}

// After BuildSensorTables succeeds for this sensor, SensorPageShown turns on. SensorChanged then
// displays header 3011 and gives box 3307 the new number of DPI steps.
TEST_F(MainWindow, ASensorWithTheLiftOffPageShowsItsHeaderAndNewStepCounts) {
    ASSERT_FALSE(sensor.SensorPageShown());
    ASSERT_TRUE(sensor.BuildSensorTables(0x3370));
    ASSERT_TRUE(sensor.SensorPageShown());
    dlg.SensorChanged();
    platform.Pump();
    EXPECT_TRUE(dlg.FindControl(3011)->IsDisplayed());
    EXPECT_EQ(RectOf(3011).top, 154 + 196 + 80);
    // Control 3003 starts 30 pixels below the header's top, so the header's height is the only gap
    // between them.
    EXPECT_EQ(RectOf(3003).top, 154 + 30 + 196 + 80) << "no gap where the header would be";
    const auto* box = dynamic_cast<CDPIValueShowControl*>(dlg.FindControl(3307));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->LevelCount(), int(sensor.DpiStepCount()));
}
