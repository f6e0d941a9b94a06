/*
 * Runs a modal dialog that edits one profile colour through clicks into a palette picture. The
 * constructor copies the target colour into a working colour. OnInitDialog paints the palette into
 * a window-sized image and keeps its pixels, which later clicks read. The channel texts and the
 * preview show the working colour, and only Confirm writes it back into the profile. The dialog is
 * registered in the secondary-window table from OnInitDialog until OnDestroyed.
 */
#include "mainwnd/CColorPaletteDlg.h"

#include "dialogs/SecondaryWindowTable.h"
#include "settings/ProfileSettings.h"
#include "text/TextFormat.h"
#include "ui/CImageButton.h"
#include "ui/CStaticText.h"
#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

#include <algorithm>

namespace {

constexpr int kVkReturn = 0x0D;
constexpr int kVkEscape = 0x1B;
constexpr int kChannelFontHeight = 14;

struct ChannelText {
    int id;
    Rect rect;
    Colour colour; // tinted after its channel, so the bare number says which it is
    int shift;     // of the channel in the working colour
};

// The shifts read red from bits 0-7, green from bits 8-15 and blue from bits 16-23 of the working
// colour. A working colour of 0x204080 therefore shows red 128, green 64 and blue 32.
constexpr std::array<ChannelText, 3> kChannels{{
    {CColorPaletteDlg::kRedText, {316, 214, 376, 232}, Rgb(255, 110, 110), 0},
    {CColorPaletteDlg::kGreenText, {316, 232, 376, 250}, Rgb(110, 230, 110), 8},
    {CColorPaletteDlg::kBlueText, {316, 250, 376, 268}, Rgb(110, 160, 255), 16},
}};

Colour FromRgb(uint32_t pixel) {
    // Picture pixels are 0x00RRGGBB, so red comes from bits 16-23 here, the reverse of the order
    // kChannels reads from a Colour.
    return Rgb(uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel));
}

template <class Array> size_t Within(const Array& array, size_t index) {
    return index < array.size() ? index : 0;
}

} // namespace

// Any mode other than DpiLevel names an effect slot. The effect index and the slot are each
// clamped to entry 0 on their own.
Colour& TargetColour(ProfileSettings& profile, const PaletteTarget& target) {
    if (target.mode == PaletteTarget::Mode::DpiLevel)
        return profile.DPILevelIndication[Within(profile.DPILevelIndication, target.index)];
    auto& effect = profile.Lighting1.FixedColor[Within(profile.Lighting1.FixedColor, target.index)];
    return effect[Within(effect, target.slot)];
}

CColorPaletteDlg::CColorPaletteDlg(UiContext& ui, ProfileSettings& profile, PaletteTarget target,
                                   WindowId owner)
    : CDlgBase(ui, owner), profile_(profile), target_(target),
      working_(TargetColour(profile, target)) {
    SetWindowSize(ui.Scale(kWidth), ui.Scale(kHeight));
}

bool CColorPaletteDlg::OnInitDialog() {
    CDlgBase::OnInitDialog();
    PaintPicture();
    // Removed again in OnDestroyed.
    SecondaryWindows().Add(Window());
    return true;
}

void CColorPaletteDlg::PaintPicture() {
    Platform& platform = Ui().GetPlatform();
    auto palette = platform.LoadResourceImage(kPictureResource);
    // Without the resource there is no picture, and pixels_ stays empty. PictureColourAt then
    // finds nothing, so every click goes to the base dialog.
    if (!palette)
        return;
    // The picture is exactly the window's size, so a client point indexes its pixels directly,
    // with no scaling.
    pictureSize_ = WindowSize();
    picture_ = platform.CreateImage(pictureSize_);
    const Size source = palette->GetSize();
    // A plain copy: smoothing would blend swatches into the gaps and hand out colours that
    // the picture does not show.
    platform.PaintInto(*picture_, [&](Surface& surface) {
        surface.StretchBitmap(*palette, {0, 0, pictureSize_.width, pictureSize_.height},
                              {0, 0, source.width, source.height}, false);
    });
    // Read once here; every later click looks up this buffer rather than the screen.
    pixels_ = picture_->ReadRgb();
}

void CColorPaletteDlg::CreateControls(int, int, int, int) {
    // Only the first call builds the controls; later calls return at once.
    if (ControlsCreated())
        return;
    SetControlsCreated();
    UiContext& ui = Ui();
    AddCloseButton(kCloseRect);
    auto* ok = Add<CImageButton>(0, kOkButton, ui.Scale(kOkRect), ui.Text(kOkText),
                                 TextFlag::Center | kCaptionFormat);
    ok->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
    for (const ChannelText& channel : kChannels) {
        auto* text = Add<CStaticText>(0, channel.id, ui.Scale(channel.rect), u"", channel.colour,
                                      TextFlag::Left | kCaptionFormat);
        text->SetFont(ui.Scale(kChannelFontHeight), u"Tahoma");
    }
    // Fills the channel texts with the starting colour.
    ShowWorkingColour();
}

void CColorPaletteDlg::Draw(Surface& surface, const Rect& client) {
    // Drawn in order: background, picture, controls, then the preview last, so nothing covers it.
    FillSolid(surface, client, BackgroundColour());
    if (picture_)
        surface.StretchBitmap(*picture_, {0, 0, pictureSize_.width, pictureSize_.height},
                              {0, 0, pictureSize_.width, pictureSize_.height}, false);
    DrawControls(surface, client);
    FillSolid(surface, Ui().Scale(kPreview), working_);
}

std::optional<Colour> CColorPaletteDlg::PictureColourAt(Point point) const {
    const bool inArea = std::ranges::any_of(kPickAreas, [&](const Rect& area) {
        return Ui().Scale(area).Contains(point);
    });
    const Rect picture{0, 0, pictureSize_.width, pictureSize_.height};
    // The index is row-major: with a width of 500, point (10, 3) gives 3 * 500 + 10 = 1510. The
    // point must lie in a pick area, inside the picture and within the buffer.
    const size_t at = size_t(point.y) * size_t(pictureSize_.width) + size_t(point.x);
    if (!inArea || !picture.Contains(point) || at >= pixels_.size())
        return std::nullopt;
    return FromRgb(pixels_[at]);
}

void CColorPaletteDlg::OnLButtonDown(uint32_t flags, Point point) {
    const std::optional<Colour> colour = PictureColourAt(point);
    // A click outside every pick area goes on to the base dialog.
    if (!colour)
        return CDlgBase::OnLButtonDown(flags, point);
    // A click on the gap between swatches changes nothing and redraws nothing.
    if (*colour == kGapColour)
        return;
    working_ = *colour;
    ShowWorkingColour();
    Invalidate();
}

void CColorPaletteDlg::ShowWorkingColour() {
    for (const ChannelText& channel : kChannels)
        if (auto* text = ControlAs<CStaticText>(unsigned(channel.id)))
            text->SetDisplayText(TextFormat::Dec(int((working_ >> channel.shift) & 0xFF)));
}

intptr_t CColorPaletteDlg::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Only the OK button's release confirms; other notifications of it go to the base dialog.
    if (message == kOkButton && lParam == NotifyCode::Released) {
        Confirm();
        return 0;
    }
    return CDlgBase::OnMessage(message, wParam, lParam);
}

bool CColorPaletteDlg::OnKeyDown(int vk) {
    if (vk == kVkReturn)
        Confirm();
    // Enter confirms, while Escape is consumed without closing. Every other key is passed on.
    return vk == kVkReturn || vk == kVkEscape;
}

void CColorPaletteDlg::OnDestroyed() {
    SecondaryWindows().Remove(Window());
    CDlgBase::OnDestroyed();
}

void CColorPaletteDlg::Confirm() {
    // The only place where the profile is written; closing by any other way leaves it unchanged.
    TargetColour(profile_, target_) = working_;
    EndDialog(DialogResult::Ok);
}
