/*
 * Builds and paints the on-screen display window. The constructor makes two fonts from the style.
 * Create places a topmost, half-transparent window flush with the work area's lower right corner.
 * SetLines stores new text and repaints, and OnPaint draws the three stored lines plus the profile
 * name on a filled background. Create and Destroy both check window_, so repeated calls do
 * nothing. OnDestroyed also clears window_, so Destroy never reaches a window that has already
 * closed.
 */
#include "dialogs/COSDDialog.h"

namespace {

constexpr int kVariablePitchSwiss = 0x22;
constexpr Colour kWhite = 0xFFFFFF;

} // namespace

COSDDialog::COSDDialog(Platform& platform, Style style, std::function<std::u16string()> profileName)
    : platform_(platform), style_(std::move(style)), profileName_(std::move(profileName)) {
    // fontA_ is the bold, smaller face used for three of the four rows; fontB_, at twice its
    // height and normal weight, draws only the resolution line.
    fontA_ = platform_.MakeFont(
        {style_.face, Scaled(24), Scaled(12), 700, style_.charset, kVariablePitchSwiss});
    fontB_ = platform_.MakeFont(
        {style_.face, Scaled(48), Scaled(24), 400, style_.charset, kVariablePitchSwiss});
}

COSDDialog::~COSDDialog() {
    // If the window already closed, OnDestroyed has set window_ to 0, so this call does nothing
    // more.
    Destroy();
}

Rect COSDDialog::PlaceIn(const Rect& workArea, float uiScale) {
    // Example: at uiScale 1.5 the window is 270 by 210. With a work area ending at (1920, 1040),
    // it spans (1650, 830)-(1920, 1040). The casts drop fractional pixels.
    const int w = static_cast<int>(kWidth * uiScale);
    const int h = static_cast<int>(kHeight * uiScale);
    return {workArea.right - w, workArea.bottom - h, workArea.right, workArea.bottom};
}

void COSDDialog::Create() {
    // A second Create while the window exists keeps the current window.
    if (window_ != 0)
        return;
    window_ = platform_.MakeWindow(*this, WindowKind::Osd, 0,
                                   PlaceIn(platform_.WorkArea(), style_.uiScale));
    platform_.SetOpacity(window_, kOpacity);
    platform_.SetTopmost(window_, true);
    platform_.Show(window_, ShowCommand::ShowNoActivate);
}

void COSDDialog::SetLines(OsdLines lines) {
    lines_ = std::move(lines);
    // Lines set before Create are kept and painted once the window exists.
    if (window_ != 0)
        platform_.Invalidate(window_);
}

void COSDDialog::Destroy() {
    if (window_ != 0)
        platform_.DestroyWindow(window_);
    window_ = 0;
}

// Centred across the whole width: fixed starting points leave the block off to the right
// whatever the text and the face.
void COSDDialog::DrawLine(Surface& surface, const std::u16string& text, int y, const Font& font,
                          const Rect& client) const {
    const Rect rect{client.left + Scaled(kMargin), Scaled(y), client.right - Scaled(kMargin),
                    client.bottom};
    surface.DrawString(text, rect, font, kWhite,
                       TextFlag::Center | TextFlag::SingleLine | TextFlag::EndEllipsis);
}

void COSDDialog::OnPaint(Surface& surface, const Rect& client) {
    surface.Fill(client, kBackground);
    // Rows start at base tops 20, 44, 92 and 116. The 48-high large font fills 44 to 92, and the
    // small font rows are 24 high each.
    DrawLine(surface, lines_.line1, 20, *fontA_, client);
    DrawLine(surface, lines_.line2, 44, *fontB_, client);
    DrawLine(surface, lines_.line3, 92, *fontA_, client);
    // An empty profileName_ function draws an empty fourth line instead of being called.
    DrawLine(surface, profileName_ ? profileName_() : std::u16string(), 116, *fontA_, client);
}
