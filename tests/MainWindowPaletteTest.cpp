/*
 * Tests the colour palette dialog with its picture loaded from resources. It checks that a click
 * picks the picture's colour only on a swatch, that OK and Enter store the pick while Escape is
 * ignored, and that the dialog is listed as a secondary window while it is open. Each Palette test
 * runs at UI scales 1, 1.5 and 2. Run starts the modal dialog and performs its steps from the
 * platform's modal hook, which runs inside DoModal. The test steps therefore read the dialog's
 * state and then close it themselves. Two plain tests cover a missing picture and the mapping from
 * a palette target to a colour in the profile.
 */
#include "DialogTestSupport.h"
#include "dialogs/SecondaryWindowTable.h"
#include "mainwnd/CColorPaletteDlg.h"
#include "settings/ProfileSettings.h"
#include "text/TextFormat.h"
#include "ui/CStaticText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using dialog_test::ScaledBench;

// The colour that the DPI level holds before each run, so any change made by the dialog shows up.
constexpr Colour kStart = Rgb(0x12, 0x34, 0x56);
// The DPI level whose indication colour the palette edits in most tests.
constexpr size_t kLevel = 3;
constexpr int kVkReturn = 0x0D;
constexpr int kVkEscape = 0x1B;

// Points of the palette picture in base units, and whether a click there picks its colour.
struct PickCase {
    // Names the case in failure messages.
    const char* what;
    // A point in unscaled picture coordinates; ClickBase scales it to the UI scale before
    // clicking.
    Point base;
    // Whether a click at this point changes the working colour to the colour under it; if not, the
    // colour stays kStart.
    bool picks;
};

// Points that must not pick land on a swatch area's gap or edge, between the two areas, on the
// title line or in the preview well.
constexpr PickCase kPickCases[] = {
    {"a swatch of the hue field", {24, 36}, true},
    {"a grey swatch", {258, 42}, true},
    {"a vivid swatch", {460, 175}, true},
    {"the gap between two field swatches", {31, 36}, false},
    {"the gap between two grey swatches", {273, 42}, false},
    {"the edge of the swatch area", {244, 100}, false},
    {"the accent line of the title, outside both areas", {30, 20}, false},
    {"between the two areas", {232, 100}, false},
    {"the preview well", {270, 240}, false},
};

// Parameterised by UI scale through ScaledBench, so every click and pixel sample has to go through
// ui.Scale.
struct Palette : ScaledBench {
    std::unique_ptr<ProfileSettings> profile = std::make_unique<ProfileSettings>();
    // Resource 287 as its file holds it.
    std::unique_ptr<Image> picture;
    // The picture's pixels in row-major order, 500 per row, each as 0xRRGGBB.
    std::vector<uint32_t> rgb;

    void SetUp() override {
        // The secondary-window list is cleared first so that the listing test can expect exactly
        // one entry.
        SecondaryWindows().Clear();
        texts.Set(4, u"OK");
        // Assertions stop the test here if the picture cannot be loaded or does not have the size
        // PictureAt indexes by.
        picture = platform.LoadResourceImage(CColorPaletteDlg::kPictureResource);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->GetSize(), (Size{500, 291}));
        rgb = picture->ReadRgb();
        profile->DPILevelIndication[kLevel] = kStart;
    }
    Colour PictureAt(Point base) const {
        // Index y * 500 + x; for example, (24, 36) reads entry 36 * 500 + 24 = 18024, and the .at
        // call throws on points outside the picture.
        const uint32_t p = rgb.at(size_t(base.y) * 500 + size_t(base.x));
        return Rgb(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p));
    }
    // Runs the palette; the steps act inside its modal run.
    int Run(PaletteTarget target, const std::function<void(CColorPaletteDlg&)>& steps) {
        // The dialog lives on this frame, so the hook's reference to it is valid only while
        // DoModal runs.
        CColorPaletteDlg dialog(ui, *profile, target, 0);
        // The first Pump processes the dialog's queued setup before the steps send input to it.
        platform.SetModalHook([&](WindowId) {
            platform.Pump();
            steps(dialog);
        });
        return dialog.DoModal();
    }
    // Moves the pointer before clicking, so the dialog sees the same point for hover and click.
    void ClickBase(const CColorPaletteDlg& dialog, Point base) {
        const Point at{ui.Scale(base.x), ui.Scale(base.y)};
        platform.MouseMove(dialog.Window(), at);
        platform.Click(dialog.Window(), at);
    }
    // Control rectangles are already in window coordinates, so the centre is clicked without
    // scaling.
    void ClickControl(const CColorPaletteDlg& dialog, int id) {
        const Rect r = dialog.FindControl(unsigned(id))->GetRect();
        ClickAt(dialog, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    void ClickAt(const CColorPaletteDlg& dialog, Point at) {
        platform.MouseMove(dialog.Window(), at);
        platform.Click(dialog.Window(), at);
    }
    // Returns "?" when the id is not a static text control, so the mismatch shows up in the
    // failure output.
    static std::u16string Shown(const CColorPaletteDlg& dialog, int id) {
        const auto* text = dialog.ControlAs<CStaticText>(unsigned(id));
        return text ? text->DisplayText() : u"?";
    }
};

TEST_P(Palette, TheGapsOfThePickAreasAreExactlyTheIgnoredColour) {
    // Each pick area's first and last rows and columns must be exactly the gap colour; this is why
    // the edge cases in kPickCases pick nothing.
    for (const Rect& area : CColorPaletteDlg::kPickAreas) {
        for (int x = area.left; x < area.right; ++x)
            for (int y : {area.top, area.bottom - 1})
                ASSERT_EQ(PictureAt({x, y}), CColorPaletteDlg::kGapColour) << x << "," << y;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x : {area.left, area.right - 1})
                ASSERT_EQ(PictureAt({x, y}), CColorPaletteDlg::kGapColour) << x << "," << y;
    }
}

TEST_P(Palette, AClickPicksTheColourUnderThePointerOnlyOnASwatch) {
    for (const PickCase& c : kPickCases) {
        const Colour there = PictureAt(c.base);
        if (c.picks) {
            ASSERT_NE(there, CColorPaletteDlg::kGapColour) << c.what;
        }
        // These values are filled inside the modal run and checked only after DoModal returns.
        Colour working = 0;
        std::u16string red, green, blue;
        Colour preview = 0;
        const int result = Run(PaletteTarget::DpiLevel(kLevel), [&](CColorPaletteDlg& dialog) {
            ClickBase(dialog, c.base);
            platform.Pump();
            working = dialog.WorkingColour();
            red = Shown(dialog, CColorPaletteDlg::kRedText);
            green = Shown(dialog, CColorPaletteDlg::kGreenText);
            blue = Shown(dialog, CColorPaletteDlg::kBlueText);
            const Rect well = ui.Scale(CColorPaletteDlg::kPreview);
            preview = platform.Pixel(dialog.Window(),
                                     {(well.left + well.right) / 2, (well.top + well.bottom) / 2});
            // The close button ends the run with Cancel, so the test can check that a pick alone
            // does not change the profile.
            ClickControl(dialog, CDlgBase::kCloseButton);
        });
        // A point that does not pick leaves the working colour at the start colour.
        const Colour expected = c.picks ? there : kStart;
        EXPECT_EQ(working, expected) << c.what;
        EXPECT_EQ(preview, expected) << c.what;
        // The red channel is the low byte of a Colour, green is the next byte and blue the byte
        // above it; each is shown in decimal.
        EXPECT_EQ(red, TextFormat::Dec(expected & 0xFF)) << c.what;
        EXPECT_EQ(green, TextFormat::Dec((expected >> 8) & 0xFF)) << c.what;
        EXPECT_EQ(blue, TextFormat::Dec((expected >> 16) & 0xFF)) << c.what;
        EXPECT_EQ(result, DialogResult::Cancel) << c.what;
        // Closing discards the pick; only a confirmed pick is written to the profile.
        EXPECT_EQ(profile->DPILevelIndication[kLevel], kStart) << c.what << ": closed, unchanged";
    }
}

TEST_P(Palette, OkAndEnterWriteThePickEscapeDoesNothing) {
    // A vivid swatch that kPickCases also lists as one that picks.
    const Point swatch{460, 175};
    struct Confirm {
        const char* what;
        std::function<void(Palette&, CColorPaletteDlg&)> act;
    };
    const Confirm confirms[] = {
        {"OK button",
         [](Palette& t, CColorPaletteDlg& d) {
             t.ClickControl(d, CColorPaletteDlg::kOkButton);
         }},
        {"Enter",
         [](Palette& t, CColorPaletteDlg& d) {
             t.platform.KeyDown(d.Window(), kVkReturn);
         }},
    };
    for (const Confirm& c : confirms) {
        // The loop reruns the dialog, so the start colour is restored first; otherwise the second
        // confirmation would find the first one's pick already stored.
        profile->DPILevelIndication[kLevel] = kStart;
        bool openAfterEscape = false;
        const int result = Run(PaletteTarget::DpiLevel(kLevel), [&](CColorPaletteDlg& dialog) {
            ClickBase(dialog, swatch);
            // Escape comes between the pick and the confirmation; the dialog staying on the modal
            // stack shows that it did not close.
            platform.KeyDown(dialog.Window(), kVkEscape);
            platform.Pump();
            openAfterEscape = platform.ModalStack().size() == 1;
            c.act(*this, dialog);
        });
        EXPECT_TRUE(openAfterEscape) << c.what;
        EXPECT_EQ(result, DialogResult::Ok) << c.what;
        EXPECT_EQ(profile->DPILevelIndication[kLevel], PictureAt(swatch)) << c.what;
    }
}

// The dialog is listed only while it runs: one entry during the run and none after DoModal
// returns.
TEST_P(Palette, ListedAsASecondaryWindowWhileOpen) {
    size_t listed = 0;
    Run(PaletteTarget::DpiLevel(0), [&](CColorPaletteDlg& dialog) {
        listed = SecondaryWindows().Count();
        EXPECT_EQ(SecondaryWindows().At(0), dialog.Window());
        ClickControl(dialog, CDlgBase::kCloseButton);
    });
    EXPECT_EQ(listed, 1u);
    EXPECT_EQ(SecondaryWindows().Count(), 0u);
}

// Every Palette test runs once for each scale; the pick points stay in base units and are scaled
// in ClickBase.
INSTANTIATE_TEST_SUITE_P(Scales, Palette, ::testing::Values(1.0f, 1.5f, 2.0f));

// Without its picture the palette offers nothing to pick; OK keeps the colour it was given.
TEST(PaletteWithoutPicture, PicksNothingAndConfirmsTheStartColour) {
    // The program folder does not exist, so the palette picture cannot be loaded.
    HeadlessPlatform platform{HeadlessSetup{.programFolder = u"/nonexistent/"}};
    LanguageTexts texts;
    UiContext ui{platform, texts, platform.ProgramFolder(), 1.0f};
    const auto profile = std::make_unique<ProfileSettings>();
    profile->DPILevelIndication[kLevel] = kStart;
    CColorPaletteDlg dialog(ui, *profile, PaletteTarget::DpiLevel(kLevel), 0);
    platform.SetModalHook([&](WindowId w) {
        platform.Pump();
        // Without a picture a click anywhere picks nothing, and Enter confirms the unchanged start
        // colour.
        platform.MouseMove(w, {100, 100});
        platform.Click(w, {100, 100});
        platform.KeyDown(w, kVkReturn);
    });
    EXPECT_EQ(dialog.DoModal(), DialogResult::Ok);
    EXPECT_EQ(profile->DPILevelIndication[kLevel], kStart);
}

TEST(PaletteTargetColour, NamesOneColourOfTheRecordAndEntryZeroPastTheArrays) {
    const auto profile = std::make_unique<ProfileSettings>();
    struct Expect {
        const char* what;
        PaletteTarget target;
        Colour* colour;
    };
    ProfileSettings& p = *profile;
    // Out-of-range indexes name entry 0 instead of an element past the array: level 8, effect 11
    // and slot 10 all become 0.
    const Expect cases[] = {
        {"level 5", PaletteTarget::DpiLevel(5), &p.DPILevelIndication[5]},
        {"level 8 means level 0", PaletteTarget::DpiLevel(8), &p.DPILevelIndication[0]},
        {"effect 4, slot 7", PaletteTarget::EffectSlot(4, 7), &p.Lighting1.FixedColor[4][7]},
        {"effect 11 means effect 0", PaletteTarget::EffectSlot(11, 2),
         &p.Lighting1.FixedColor[0][2]},
        {"slot 10 means slot 0", PaletteTarget::EffectSlot(3, 10), &p.Lighting1.FixedColor[3][0]},
    };
    for (const Expect& c : cases)
        EXPECT_EQ(&TargetColour(p, c.target), c.colour) << c.what;
}

} // namespace
