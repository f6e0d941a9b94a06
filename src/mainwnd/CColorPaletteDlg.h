#pragma once

#include "colour/Colour.h"
#include "ui/CDlgBase.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class ProfileSettings;

// The colour of a profile the palette edits: the indicator colour of a DPI level, or a colour
// slot of a lighting effect.
struct PaletteTarget {
    enum class Mode { EffectSlot = 0, DpiLevel = 1 };
    Mode mode = Mode::DpiLevel;
    size_t index = 0; // the level, or the effect
    size_t slot = 0;  // the effect's slot

    static PaletteTarget DpiLevel(size_t level) { return {Mode::DpiLevel, level, 0}; }
    static PaletteTarget EffectSlot(size_t effect, size_t slot) {
        return {Mode::EffectSlot, effect, slot};
    }
};

// The colour the target names. An index past its array names entry 0, so a bad target can
// neither read nor write outside the record.
Colour& TargetColour(ProfileSettings& profile, const PaletteTarget& target);

// Picks a colour by a click into the palette picture. The colour comes from the picture as the
// dialog painted it, not from the screen (which Wayland and remote desktops do not hand out):
// a click into a pick area takes the colour under the pointer unless it is the gap colour.
// OK (its button or Enter) writes the colour into the target and ends with OK; close leaves
// the record as it was; Escape does nothing.
//
//     CColorPaletteDlg palette(ui, profile, PaletteTarget::DpiLevel(2), owner);
//     if (palette.DoModal() == DialogResult::Ok) ... // DPILevelIndication[2] holds the pick
class CColorPaletteDlg : public CDlgBase {
  public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 291;
    static constexpr int kPictureResource = 287;
    static constexpr int kOkButton = 2010;
    static constexpr int kOkText = 4;
    // "%d" of the red, green and blue byte of the working colour.
    static constexpr int kRedText = 2011;
    static constexpr int kGreenText = 2012;
    static constexpr int kBlueText = 2013;
    // The colour between the swatches; a click on it changes nothing.
    static constexpr Colour kGapColour = 0x0F0F0F;
    // Base units; right and bottom edges excluded.
    static constexpr std::array<Rect, 2> kPickAreas{{{18, 26, 222, 270}, {244, 26, 473, 190}}};
    static constexpr Rect kPreview{245, 212, 303, 270};
    static constexpr Rect kCloseRect{479, 3, 494, 18};
    static constexpr Rect kOkRect{404, 250, 473, 270};

    CColorPaletteDlg(UiContext& ui, ProfileSettings& profile, PaletteTarget target, WindowId owner);

    Colour WorkingColour() const { return working_; }

  protected:
    bool OnInitDialog() override;
    void CreateControls(int left, int top, int right, int bottom) override;
    void Draw(Surface& surface, const Rect& client) override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool OnKeyDown(int vk) override;
    void OnLButtonDown(uint32_t flags, Point point) override;
    void OnDestroyed() override;

  private:
    // The palette stretched over the client once; picks read its pixels.
    void PaintPicture();
    // The picture's colour at a client point inside a pick area; nothing elsewhere.
    std::optional<Colour> PictureColourAt(Point point) const;
    void ShowWorkingColour();
    void Confirm();

    ProfileSettings& profile_;
    PaletteTarget target_;
    Colour working_;
    std::unique_ptr<Image> picture_;
    Size pictureSize_;
    // Top-down rows of 0x00RRGGBB, as the picture was painted.
    std::vector<uint32_t> pixels_;
};
