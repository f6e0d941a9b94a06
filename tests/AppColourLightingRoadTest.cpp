/*
 * Runs the program with the emulated mouse through two roads: a palette pick for a DPI-level
 * colour button, and an effect chosen from the lighting popup. Each case checks the model, the
 * button or zone, whether timer 30 is armed, and the frame the mouse receives 20 ms later. It also
 * checks the modal windows shown. Ten seconds after the last case, the profile file is read back.
 * The cases of a test share one program run, so each sees what the earlier ones changed.
 */
#include "ProgramRun.h"
#include "mainwnd/CColorPaletteDlg.h"
#include "settings/ProfileFile.h"
#include "ui/CColorSelectButton.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using apptest::ProgramRun;

// Index 1 of a frame holds the command byte, as the checks below read it.
constexpr size_t kPayload = 5; // the first payload byte of a command frame
constexpr uint8_t kSetDpiColours = 0x03;
constexpr uint8_t kSetLighting = 0x06;

// The whole program with the emulated mouse: what a pick in the palette or a lighting choice
// makes the mouse receive, and what the files hold ten seconds later.
struct ColourLightingRoad : ProgramRun {
    std::vector<uint32_t> palette;

    void SetUp() override {
        ProgramRun::SetUp();
        // The expected colours come from the same resource picture the palette dialog shows.
        const auto picture = platform.LoadResourceImage(CColorPaletteDlg::kPictureResource);
        ASSERT_TRUE(picture);
        palette = picture->ReadRgb();
    }
    Colour PaletteAt(Point base) const {
        // Rows are taken as 500 pixels wide; at() throws for a point beyond the pixels read.
        const uint32_t p = palette.at(size_t(base.y) * 500 + size_t(base.x));
        // Turns the 0x00RRGGBB pixel into a Colour.
        return Rgb(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p));
    }
    // The next palette: a click at a base point, then OK or the close button.
    void AnswerPalette(Point base, bool confirm) {
        // The handler is queued and runs when the next dialog opens, with that dialog's window.
        dialogs.push_back([this, base, confirm](WindowId w) {
            // The point is in base units, and each axis is scaled the way the dialog scales it.
            const Point scaled{ui->Scale(base.x), ui->Scale(base.y)};
            ClickAt(w, scaled);
            ClickBase(w, confirm ? CColorPaletteDlg::kOkRect : CColorPaletteDlg::kCloseRect);
        });
    }
    void ChooseEffect(int item) {
        // Control 3120 opens the effect list; the newest window must be that popup.
        ClickControl(3120);
        const WindowId list = platform.Windows().back();
        ASSERT_EQ(platform.Kind(list), WindowKind::PopupList);
        // Rows start one unit down and are 22 units high, so item n's centre is 1 + (n - 1) * 22 +
        // 11. Item 6 gives 122 base units, which is 183 pixels at scale 1.5.
        ClickAt(list, {80, ui->Scale(1 + (item - 1) * 22 + 11)});
    }
    // The frames the mouse took, each as its bytes.
    std::vector<std::vector<uint8_t>> Frames() const {
        std::vector<std::vector<uint8_t>> frames;
        for (const FrameRecord& f : mouse.Frames())
            frames.push_back(f.bytes);
        return frames;
    }
    ProfileSettings SavedProfile() const {
        ProfileSettings saved;
        // Reads the file of the current profile's slot.
        EXPECT_TRUE(ProfileFile::Read(
            saved, model.settings->ProfileSlotPath(model.settings->GetCurrentProfile())));
        return saved;
    }
};

TEST_F(ColourLightingRoad, APaletteColourGoesToTheMouseOnlyWhenItChangesTheLevel) {
    struct Case {
        const char* what;
        size_t level;
        Point base;
        bool confirm;
        bool sent;
    };
    const Case cases[] = {
        {"a swatch, confirmed", 0, {460, 175}, true, true},
        {"the gap between two swatches, confirmed", 1, {31, 36}, true, false},
        {"outside the pick areas, confirmed", 2, {232, 100}, true, false},
        {"a swatch, closed", 3, {300, 80}, false, false},
    };
    const ProfileSettings atStart = model.CurrentProfile();
    for (const Case& c : cases) {
        mouse.ClearFrames();
        modals.clear();
        const Colour picked = PaletteAt(c.base);
        const Colour before = model.CurrentProfile().DPILevelIndication[c.level];
        const Colour expected = c.sent ? picked : before;
        // The picked colour must differ from the current one, or a sent and an unsent case would
        // look alike.
        ASSERT_NE(picked, before) << c.what;
        AnswerPalette(c.base, c.confirm);
        // The colour buttons are numbered 3270 plus the level.
        ClickControl(3270 + int(c.level));
        EXPECT_EQ(model.CurrentProfile().DPILevelIndication[c.level], expected) << c.what;
        EXPECT_EQ(
            main->Dialog().ControlAs<CColorSelectButton>(3270 + unsigned(c.level))->GetColor(),
            expected)
            << c.what;
        // Only a confirmed palette arms timer 30.
        EXPECT_EQ(platform.IsTimerArmed(main->Window(), 30), c.confirm) << c.what;
        EXPECT_TRUE(Frames().empty()) << c.what << ": nothing before timer 30";

        // Twenty milliseconds let timer 30 fire.
        platform.AdvanceMs(20);
        const auto frames = Frames();
        if (!c.sent) {
            EXPECT_TRUE(frames.empty()) << c.what;
            // Without a frame, only the palette dialog was modal; a sent frame also shows the
            // progress window.
            EXPECT_EQ(modals, std::vector<std::u16string>{u"dialog"}) << c.what;
            continue;
        }
        ASSERT_EQ(frames.size(), 1u) << c.what;
        EXPECT_EQ(frames[0][1], kSetDpiColours);
        const auto levels = model.CurrentProfile().DPILevelIndication;
        // Three bytes per level, low byte first. A level of 0x00332211 at level 1 gives 0x11,
        // 0x22, 0x33 at payload offsets 3, 4 and 5.
        for (size_t level = 0; level < levels.size(); ++level)
            for (size_t byte = 0; byte < 3; ++byte)
                EXPECT_EQ(frames[0][kPayload + level * 3 + byte],
                          uint8_t(levels[level] >> (8 * byte)))
                    << c.what << ", level " << level;
        // The firmware keeps each level's triple in the same low-first order.
        EXPECT_EQ(
            mouse.Firmware().dpiColours[c.level],
            (std::array<uint8_t, 3>{uint8_t(picked), uint8_t(picked >> 8), uint8_t(picked >> 16)}));
        EXPECT_EQ(modals, (std::vector<std::u16string>{u"dialog", u"progress"})) << c.what;
    }

    // After ten seconds, the file holds only the first case's new colour.
    platform.AdvanceMs(10000);
    const ProfileSettings saved = SavedProfile();
    EXPECT_EQ(saved.DPILevelIndication[0], PaletteAt(cases[0].base));
    for (size_t level = 1; level < 4; ++level)
        EXPECT_EQ(saved.DPILevelIndication[level], atStart.DPILevelIndication[level]) << level;
}

TEST_F(ColourLightingRoad, ALightingEffectGoesToTheMouseUnlessItHoldsItAlready) {
    struct Case {
        const char* what;
        int item;
        uint8_t effect;
        bool sent;
    };
    // Item 2 is the effect the profile holds already, so it sends nothing; item 11 stands for
    // effect 0.
    const Case cases[] = {
        {"the current effect", 2, 2, false},
        {"item 6", 6, 6, true},
        {"item 11: effect 0", 11, 0, true},
    };
    for (const Case& c : cases) {
        mouse.ClearFrames();
        modals.clear();
        ChooseEffect(c.item);
        const LightingZone& zone = model.CurrentProfile().Lighting1;
        // The zone's name is text 99 plus the item, so item 6 gives text 105.
        EXPECT_EQ(zone.Name, model.texts.Get(size_t(99 + c.item))) << c.what;
        EXPECT_EQ(zone.ModeValue, (std::array<uint8_t, 3>{c.effect, 0, 0})) << c.what;
        EXPECT_TRUE(platform.IsTimerArmed(main->Window(), 30)) << c.what;

        platform.AdvanceMs(20);
        const auto frames = Frames();
        if (!c.sent) {
            EXPECT_TRUE(frames.empty()) << c.what;
            EXPECT_TRUE(modals.empty()) << c.what << ": no progress without a frame";
            continue;
        }
        ASSERT_EQ(frames.size(), 1u) << c.what;
        EXPECT_EQ(frames[0][1], kSetLighting) << c.what;
        // The brightness plus 1 goes in the high nibble and the speed plus 1 in the low one:
        // brightness 2 and speed 3 give 3 * 16 + 4 = 52.
        const uint8_t levels =
            uint8_t((zone.Brightness[c.effect] + 1) * 16 + zone.Speed[c.effect] + 1);
        EXPECT_EQ(
            std::vector<uint8_t>(frames[0].begin() + kPayload, frames[0].begin() + kPayload + 3),
            (std::vector<uint8_t>{0, c.effect, levels}))
            << c.what;
        EXPECT_EQ(mouse.Firmware().lightingEffect, c.effect) << c.what;
        EXPECT_EQ(modals, std::vector<std::u16string>{u"progress"}) << c.what;
    }

    platform.AdvanceMs(10000);
    const ProfileSettings saved = SavedProfile();
    // The last case chose item 11, so the file holds text 110 and effect 0.
    EXPECT_EQ(saved.Lighting1.Name, model.texts.Get(110));
    EXPECT_EQ(saved.Lighting1.ModeValue, (std::array<uint8_t, 3>{0, 0, 0}));
}

} // namespace
