/*
 * Runs the fire-key dialog: two edit fields for byte values, with the first at least 5. A 100 ms
 * timer calls ClampValues, which rewrites any value above 255 as "255" and then shows a modal
 * notice. noticeOpen_ keeps ticks that arrive while a notice is open from opening another. OnChar
 * warns about non-digits but lets them through, so the checks read whatever the edits hold.
 * Releasing OK runs Confirm, which clamps, checks the first minimum, hands the owner a
 * FunctionResult and ends the dialog.
 */
#include "dialogs/CFireKeyDlg.h"

#include "dialogs/CAttentionDlg.h"
#include "dialogs/SecondaryWindowTable.h"
#include "ui/CImageButton.h"
#include "ui/CStaticText.h"
#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

#include <limits>

namespace {

// Rectangles in unscaled dialog units.
constexpr Rect kTitleRect{20, 3, 230, 27};
constexpr Rect kCloseRect{405, 4, 420, 19};
constexpr Rect kFirstCaptionRect{70, 30, 240, 48};
constexpr Rect kSecondCaptionRect{250, 30, 420, 48};
constexpr Rect kFirstEditRect{70, 50, 168, 72};
constexpr Rect kSecondEditRect{250, 50, 348, 72};
constexpr Rect kExplanationRect{70, 75, 420, 106};
// Below the explanation, in the places the other function dialogs give them.
constexpr Rect kOkRect{260, 110, 329, 130};
constexpr Rect kCancelRect{350, 110, 419, 130};
constexpr Colour kTitleColour = 0xFFFFFF;
constexpr Colour kTextColour = 0xB4B4B4;
// The edits' Tahoma 10 pt is 40/3 pixels at 96 dpi; scaled first, then divided, so it stays exact.
constexpr int kEditFontPixelsTimes3 = 40;
constexpr char16_t kFirstInitial[] = u"50";
constexpr char16_t kSecondInitial[] = u"0";
constexpr char16_t kMaxText[] = u"255";
// Enter and Escape are only claimed in OnKeyDown and trigger nothing else there.
constexpr int kEnter = 0x0D;
constexpr int kEscape = 0x1B;
constexpr char16_t kBackspace = 0x08;

} // namespace

// Reads leading digits only: "12a" gives 12, "" gives 0, and "99999999999" gives 4294967295. The
// check after each digit keeps the 64-bit accumulator far from overflow.
uint32_t ReadDecimal(const std::u16string& text) {
    uint64_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + uint64_t(c - u'0');
        if (value > std::numeric_limits<uint32_t>::max())
            return std::numeric_limits<uint32_t>::max();
    }
    return uint32_t(value);
}

CFireKeyDlg::CFireKeyDlg(UiContext& ui, WindowId owner) : CDlgBase(ui, owner) {
    SetWindowSize(ui.Scale(kWidth), ui.Scale(kHeight));
}

bool CFireKeyDlg::OnInitDialog() {
    CDlgBase::OnInitDialog();
    frame_.Load(Ui(), u"skins\\Frame_common.bmp");
    SecondaryWindows().Add(Window());
    // From here on, each tick checks the edits through OnTimer.
    SetTimer(kCheckTimer, kCheckMs);
    return true;
}

void CFireKeyDlg::CreateControls(int, int, int, int) {
    if (ControlsCreated())
        return;
    SetControlsCreated();
    UiContext& ui = Ui();
    const uint32_t single = TextFlag::Left | TextFlag::VCenter | TextFlag::SingleLine;
    Add<CStaticText>(0, kLabel, ui.Scale(kTitleRect), ui.Text(kTitleText), kTitleColour, single);
    AddCloseButton(kCloseRect);
    Add<CStaticText>(0, kLabel, ui.Scale(kFirstCaptionRect), ui.Text(kFirstCaptionText),
                     kTextColour, single);
    Add<CStaticText>(0, kLabel, ui.Scale(kSecondCaptionRect), ui.Text(kSecondCaptionText),
                     kTextColour, single);
    Add<CStaticText>(0, kLabel, ui.Scale(kExplanationRect), ui.Text(kExplanationText), kTextColour,
                     TextFlag::Left | TextFlag::WordBreak);
    const uint32_t caption = TextFlag::Center | kCaptionFormat;
    auto* cancel =
        Add<CImageButton>(0, kCancelButton, ui.Scale(kCancelRect), ui.Text(kCancelText), caption);
    cancel->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
    auto* ok = Add<CImageButton>(0, kOkButton, ui.Scale(kOkRect), ui.Text(kOkText), caption);
    ok->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");

    // If Scale maps 40 to 60, the font is 60 / 3 = 20 pixels. Dividing first would give 13 * 1.5 =
    // 19.5.
    editFont_ = CreateControlFont(ui, -(ui.Scale(kEditFontPixelsTimes3) / 3), u"Tahoma");
    first_ = CreateEditField(ui.Scale(kFirstEditRect), *editFont_);
    second_ = CreateEditField(ui.Scale(kSecondEditRect), *editFont_);
    // If either edit fails to be created, no initial text is set, and ClampValues and Confirm then
    // do nothing.
    if (first_ && second_) {
        first_->SetText(kFirstInitial);
        second_->SetText(kSecondInitial);
        first_->Focus();
    }
}

void CFireKeyDlg::Draw(Surface& surface, const Rect& client) {
    FillSolid(surface, client, BackgroundColour());
    // The frame is drawn over the unscaled dialog size, scaled, rather than over the client
    // rectangle.
    frame_.Draw(surface, Ui().Scale(Rect{0, 0, kWidth, kHeight}));
    DrawControls(surface, client);
}

intptr_t CFireKeyDlg::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == kOkButton && lParam == NotifyCode::Released) {
        Confirm();
        return 0;
    }
    return CDlgBase::OnMessage(message, wParam, lParam);
}

void CFireKeyDlg::OnTimer(int id) {
    if (id == kCheckTimer)
        ClampValues();
}

bool CFireKeyDlg::OnKeyDown(int vk) {
    return vk == kEnter || vk == kEscape;
}

// The character still reaches the edit; the timer and OK read what the edit holds.
bool CFireKeyDlg::OnChar(char16_t ch) {
    // Any other character, a minus sign for example, opens the digits-only notice while the key is
    // still passed on.
    if ((ch < u'0' || ch > u'9') && ch != kBackspace)
        ShowNotice(kDigitsOnlyText);
    return false;
}

void CFireKeyDlg::OnDestroyed() {
    SecondaryWindows().Remove(Window());
    // The edits are released before the base class destroys the window.
    first_.reset();
    second_.reset();
    CDlgBase::OnDestroyed();
}

// Both edits are corrected before any notice shows, so a tick during a notice finds nothing
// left to correct.
bool CFireKeyDlg::ClampValues() {
    if (!first_ || !second_ || noticeOpen_)
        return false;
    const bool firstHigh = ReadDecimal(first_->Text()) > kMaxValue;
    const bool secondHigh = ReadDecimal(second_->Text()) > kMaxValue;
    // "300" in the first edit becomes "255" here, and its notice follows below.
    if (firstHigh)
        first_->SetText(kMaxText);
    if (secondHigh)
        second_->SetText(kMaxText);
    if (firstHigh)
        ShowNotice(kFirstRangeText);
    if (secondHigh)
        ShowNotice(kSecondRangeText);
    return firstHigh || secondHigh;
}

// A value typed just before OK is checked here too, rather than sent cut to its low byte.
void CFireKeyDlg::Confirm() {
    if (!first_ || !second_ || ClampValues())
        return;
    const uint32_t first = ReadDecimal(first_->Text());
    // An empty first edit reads 0 and, like "3", gets the range notice; the dialog stays open. The
    // second value has no minimum.
    if (first < kMinFirst) {
        ShowNotice(kFirstRangeText);
        return;
    }
    const uint32_t second = ReadDecimal(second_->Text());
    // Once ClampValues has found nothing above 255, the uint8_t casts keep the full values.
    FunctionResult result{Ui().Text(kNameText), {{kFunctionType, uint8_t(first), uint8_t(second)}}};
    // Drops one trailing '+' from the name text: "Fire+" becomes "Fire". An empty name sends
    // nothing, but the dialog still ends with Ok.
    if (!result.name.empty() && result.name.back() == u'+')
        result.name.pop_back();
    if (!result.name.empty())
        Ui().GetPlatform().Send(Ui().GetPlatform().Owner(Window()), kResultMessage,
                                uintptr_t(kOkButton), reinterpret_cast<intptr_t>(&result));
    EndDialog(DialogResult::Ok);
}

void CFireKeyDlg::ShowNotice(int textNumber) {
    noticeOpen_ = true;
    // The notice is modal and owned by this dialog; CAttentionDlg ignores the empty title.
    CAttentionDlg notice(Ui(), u"", Ui().Text(size_t(textNumber)), Window());
    notice.DoModal();
    noticeOpen_ = false;
}
