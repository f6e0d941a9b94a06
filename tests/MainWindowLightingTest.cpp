/*
 * Drives the main dialog on a headless platform to test the lighting section and the DPI colour
 * buttons. Covered are the effect selector's pop-up list, what a choice stores in the lighting
 * zone, the hidden per-effect controls, the timed colour-slot toggle and the palette dialog. The
 * fixture builds a profile world and creates the dialog. It also reads one palette pixel, so a
 * colour picked through the palette can be recognised. Input arrives as synthetic mouse moves and
 * clicks, notify codes sent to the dialog, and advanced timer milliseconds. A settings change
 * shows as pending.settings together with the armed apply timer.
 */
#include "SettingsTestSupport.h"
#include "mainwnd/CColorPaletteDlg.h"
#include "mainwnd/CCorvexDlg.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sensor/SensorTable.h"
#include "text/TextFormat.h"
#include "ui/CColorSelectButton.h"
#include "ui/CColorSelectCheckButton.h"
#include "ui/CComboButton.h"
#include "ui/CSliderControl.h"
#include "ui/CStaticText.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr int kSelector = 3120;
// Timer armed on the dialog window whenever a change marks the settings.
constexpr int kApplyTimer = 30;
// A vivid swatch of the palette picture, in its base units.
constexpr Point kSwatch{460, 175};

// The lighting section and the DPI colour buttons on a main window without a device link.
struct LightingSection : ::testing::Test {
    settings_test::ProfileWorld world;
    HeadlessPlatform platform{HeadlessSetup{.programFolder = CORVEX_ASSETS_DIR u"/"}};
    SensorTables sensor;
    PendingFlags pending;
    DeviceStatus status;
    UiContext ui{platform, world.texts, CORVEX_ASSETS_DIR u"/", 1.0f};
    // Members are built in declaration order, so world, platform, sensor, pending and status exist
    // before ui and dlg take references to them. Reordering would hand over unconstructed objects.
    CCorvexDlg dlg{ui, {world.table, world.settings, sensor, pending, status}};
    Colour swatchColour = 0;

    void SetUp() override {
        // Eleven effect names, texts 100 to 110. The zone starts on text 101 with code 2, the same
        // as list item 2.
        for (size_t text = 100; text <= 110; ++text)
            world.texts.Set(text, u"Effect " + TextFormat::Dec(int64_t(text)));
        LightingZone& zone = Zone();
        zone.Name = world.texts.Get(101);
        zone.ModeValue = {2, 0, 0};
        ASSERT_TRUE(dlg.Create());
        platform.Pump();
        const auto picture = platform.LoadResourceImage(CColorPaletteDlg::kPictureResource);
        ASSERT_TRUE(picture);
        // Reads the picture as rows 500 pixels wide. at() throws if the swatch lies outside the
        // pixel data.
        const uint32_t p = picture->ReadRgb().at(size_t(kSwatch.y) * 500 + size_t(kSwatch.x));
        // Unpacks a 0xRRGGBB pixel into the colour type.
        swatchColour = Rgb(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p));
    }
    LightingZone& Zone() { return world.table[0].Lighting1; }
    CComboButton& Selector() { return *dlg.ControlAs<CComboButton>(kSelector); }
    void ClickAt(WindowId w, Point p) {
        platform.MouseMove(w, p);
        platform.Click(w, p);
    }
    void ClickControl(int id) {
        // Pumps pending messages before reading the rect, then clicks its integer centre.
        platform.Pump();
        const Rect r = dlg.FindControl(unsigned(id))->GetRect();
        ClickAt(dlg.Window(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    WindowId OpenPopup() const {
        const auto& windows = platform.Windows();
        // Yields 0 unless a second window exists and the newest is a pop-up list, so 0 means no
        // list is open.
        return windows.size() > 1 && platform.Kind(windows.back()) == WindowKind::PopupList
                   ? windows.back()
                   : 0;
    }
    // Inside the palette's modal run: a click on the swatch, then OK or the close button.
    void AnswerPalette(bool confirm) {
        // The hook runs inside the palette's modal loop with its window: it pumps, picks the
        // swatch, then presses OK or close.
        platform.SetModalHook([this, confirm](WindowId w) {
            platform.Pump();
            ClickAt(w, kSwatch);
            const Rect button = confirm ? CColorPaletteDlg::kOkRect : CColorPaletteDlg::kCloseRect;
            ClickAt(w, {(button.left + button.right) / 2, (button.top + button.bottom) / 2});
        });
    }
    bool ApplyArmed() const { return platform.IsTimerArmed(dlg.Window(), kApplyTimer); }
};

TEST_F(LightingSection, TheSelectorOpensTheElevenEffectsBelowItself) {
    ClickControl(kSelector);
    const WindowId list = OpenPopup();
    ASSERT_NE(list, 0u);
    EXPECT_TRUE(Selector().IsPopupOpen());
    const Rect selector = Selector().GetRect();
    const Point below = platform.ClientToScreen(dlg.Window(), {selector.left, selector.bottom});
    const Rect placed = platform.WindowRect(list);
    EXPECT_EQ((Point{placed.left, placed.top}), below);
    EXPECT_EQ(placed.Width(), 189);
    // One pixel of border above and below eleven rows of 22; the list is as wide as the 189-unit
    // selector.
    EXPECT_EQ(placed.Height(), 1 + 11 * 22 + 1);
}

TEST_F(LightingSection, AChoiceStoresNameAndCodeAndMarksTheSettings) {
    struct Case {
        int item;
        size_t text;
        std::array<uint8_t, 3> code;
    };
    // Item n stores text 99 + n and code n, except item 11, which stores code 0. Choosing item 2,
    // the current effect, still marks the settings.
    const Case cases[] = {{1, 100, {1, 0, 0}},
                          {5, 104, {5, 0, 0}},
                          {10, 109, {10, 0, 0}},
                          {11, 110, {0, 0, 0}},
                          {2, 101, {2, 0, 0}}};
    for (const Case& c : cases) {
        pending = {};
        ClickControl(kSelector);
        const WindowId list = OpenPopup();
        ASSERT_NE(list, 0u) << c.item;
        // Centre of row n below the one-pixel border: item 5 gives 1 + 88 + 11 = 100.
        ClickAt(list, {80, 1 + (c.item - 1) * 22 + 11});
        platform.Pump();
        EXPECT_EQ(Zone().Name, world.texts.Get(c.text)) << c.item;
        EXPECT_EQ(Zone().ModeValue, c.code) << c.item;
        EXPECT_EQ(Selector().ValueText(), world.texts.Get(c.text)) << c.item;
        EXPECT_FALSE(Selector().IsPopupOpen()) << c.item;
        EXPECT_EQ(OpenPopup(), 0u) << c.item;
        EXPECT_TRUE(pending.settings) << c.item;
        EXPECT_TRUE(ApplyArmed()) << c.item;
    }
}

// Each effect keeps its own colours, speed, brightness and direction; the hidden controls show
// those of the chosen effect and stay invisible while the section is open.
TEST_F(LightingSection, TheChosenEffectsValuesGoIntoTheHiddenControls) {
    struct Case {
        int item;
        size_t effect;
        uint8_t speed;
        uint8_t brightness;
        uint8_t direction;
        const char16_t* brightnessLabel;
        uint32_t directionBits;
    };
    // Item 11 shows effect 0 and items 5 and 1 their own number. Brightness 0, 2 and 3 label 25%,
    // 75% and 100%. Direction 1 sets 0x800 and direction 0 sets 0x1000 in the radio word.
    const Case cases[] = {{11, 0, 2, 0, 1, u"25%", 0x800},
                          {5, 5, 0, 2, 0, u"75%", 0x1000},
                          {1, 1, 1, 3, 1, u"100%", 0x800}};
    for (const Case& c : cases) {
        LightingZone& zone = Zone();
        zone.Speed[c.effect] = c.speed;
        zone.Brightness[c.effect] = c.brightness;
        zone.Direction[c.effect] = c.direction;
        // All three effects are filled before any choice, so each choice must load its own
        // effect's arrays rather than leftovers. Colour slots alternate marks by the effect's
        // parity.
        for (size_t slot = 0; slot < 8; ++slot) {
            zone.FixedColor[c.effect][slot] = Rgb(uint8_t(c.effect), uint8_t(slot), 0x40);
            zone.ColorSelected[c.effect][slot] = slot % 2 == c.effect % 2;
        }
    }
    for (const Case& c : cases) {
        ClickControl(kSelector);
        ASSERT_NE(OpenPopup(), 0u) << c.item;
        ClickAt(OpenPopup(), {80, 1 + (c.item - 1) * 22 + 11});
        for (int slot = 0; slot < 8; ++slot) {
            const auto* button = dlg.ControlAs<CColorSelectCheckButton>(unsigned(3180 + slot));
            EXPECT_EQ(button->GetColor(), Rgb(uint8_t(c.effect), uint8_t(slot), 0x40)) << c.item;
            EXPECT_EQ(button->IsMarked(), size_t(slot) % 2 == c.effect % 2) << c.item;
            EXPECT_FALSE(button->IsVisible()) << c.item;
        }
        EXPECT_EQ(dlg.ControlAs<CSliderControl>(3200)->GetPos(), c.speed) << c.item;
        // The speed label shows the slider position plus one.
        EXPECT_EQ(dlg.ControlAs<CStaticText>(3210)->DisplayText(), TextFormat::Dec(c.speed + 1));
        EXPECT_EQ(dlg.ControlAs<CSliderControl>(3220)->GetPos(), c.brightness) << c.item;
        EXPECT_EQ(dlg.ControlAs<CStaticText>(3230)->DisplayText(), c.brightnessLabel) << c.item;
        EXPECT_EQ(ui.RadioGroups().Word() & 0x1800, c.directionBits) << c.item;
        // These controls must stay hidden even after being loaded with the chosen effect's values.
        for (int id : {3161, 3162, 3163, 3164, 3190, 3191, 3200, 3210, 3220, 3230, 3240, 3250})
            EXPECT_FALSE(dlg.FindControl(unsigned(id))->IsVisible()) << id;
        EXPECT_TRUE(dlg.FindControl(kSelector)->IsDisplayed()) << c.item;
    }
}

TEST_F(LightingSection, DismissingTheListOrClickingTheSelectorAgainChangesNothing) {
    ClickControl(kSelector);
    ASSERT_NE(OpenPopup(), 0u);
    // Deactivating the list closes it like a dismissal.
    platform.Deactivate(OpenPopup());
    EXPECT_EQ(OpenPopup(), 0u);
    EXPECT_FALSE(Selector().IsPopupOpen());

    ClickControl(kSelector);
    ASSERT_NE(OpenPopup(), 0u);
    ClickControl(kSelector);
    EXPECT_EQ(OpenPopup(), 0u) << "a click on the open selector closes its list";
    ClickControl(kSelector);
    EXPECT_NE(OpenPopup(), 0u) << "and the next opens it again";

    // Neither dismissal nor reopening marks the settings or changes the start code.
    EXPECT_FALSE(pending.settings);
    EXPECT_EQ(Zone().ModeValue, (std::array<uint8_t, 3>{2, 0, 0}));
}

TEST_F(LightingSection, AColourSlotTogglesWhenItsTimerRunsOut) {
    struct Case {
        int slot;
        uint8_t before;
        uint8_t after;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{7, 1, 0}, Case{3, 0, 1}}) {
        pending = {};
        // Effect 2 is the zone's start code, so its slots are the ones toggled.
        uint8_t& selected = Zone().ColorSelected[2][size_t(c.slot)];
        selected = c.before;
        platform.Send(dlg.Window(), uint32_t(3180 + c.slot), 0, NotifyCode::Released);
        // Each slot arms its own timer, 1 + slot.
        EXPECT_TRUE(platform.IsTimerArmed(dlg.Window(), 1 + c.slot)) << c.slot;
        // The toggle fires at 150 ms: nothing at 149, the flip at 150.
        platform.AdvanceMs(149);
        EXPECT_EQ(selected, c.before) << c.slot;
        platform.AdvanceMs(1);
        EXPECT_EQ(selected, c.after) << c.slot;
        EXPECT_FALSE(platform.IsTimerArmed(dlg.Window(), 1 + c.slot)) << "one shot";
        EXPECT_TRUE(pending.settings) << c.slot;
        EXPECT_TRUE(ApplyArmed()) << c.slot;
        // Kills the apply timer so the next case's ApplyArmed reflects only that case.
        platform.KillTimer(dlg.Window(), kApplyTimer);
    }
}

TEST_F(LightingSection, ADoubleClickOnASlotEditsItsColourInsteadOfToggling) {
    uint8_t& selected = Zone().ColorSelected[2][4];
    const uint8_t before = selected;
    AnswerPalette(true);
    platform.Send(dlg.Window(), 3184, 0, NotifyCode::Released);
    // A double click before the 150 ms run-out cancels the pending toggle and opens the palette.
    // After 200 ms, the mark is still unchanged.
    platform.Send(dlg.Window(), 3184, 0, NotifyCode::DoubleClick);
    platform.AdvanceMs(200);
    EXPECT_EQ(selected, before);
    EXPECT_EQ(Zone().FixedColor[2][4], swatchColour);
    EXPECT_TRUE(pending.settings);
}

TEST_F(LightingSection, ADpiColourButtonEditsItsLevelThroughThePalette) {
    struct Case {
        const char* what;
        bool confirm;
        int level;
    };
    for (const Case& c : {Case{"closed", false, 1}, Case{"confirmed", true, 3}}) {
        pending = {};
        const Colour before = world.table[0].DPILevelIndication[size_t(c.level)];
        // The swatch must differ from the old colour, or the confirmed and closed cases could not
        // be told apart.
        ASSERT_NE(before, swatchColour);
        AnswerPalette(c.confirm);
        platform.Send(dlg.Window(), uint32_t(3270 + c.level), 0, NotifyCode::Released);
        // Closing the palette keeps the old colour and marks nothing; only OK stores the swatch
        // and arms the apply timer.
        const Colour expected = c.confirm ? swatchColour : before;
        EXPECT_EQ(world.table[0].DPILevelIndication[size_t(c.level)], expected) << c.what;
        EXPECT_EQ(dlg.ControlAs<CColorSelectButton>(unsigned(3270 + c.level))->GetColor(), expected)
            << c.what;
        EXPECT_EQ(pending.settings, c.confirm) << c.what;
        EXPECT_EQ(ApplyArmed(), c.confirm) << c.what;
    }
}

} // namespace
