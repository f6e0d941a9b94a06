/*
 * Builds a test window showing one control of every kind and one open popup of every list class,
 * and paints them all into one picture. The constructor sizes the window and fills a demo macro
 * library; CreateControls builds the controls once, from GalleryButtons' table and from the gauges
 * and lists made here. OnInitDialog posts kOpenPopups, and OnMessage answers it by opening the
 * popups beside the controls. Render forces the chosen hover and press states, paints the dialog
 * and lays each live popup over it at its recorded position. With logging on, each message and
 * popup choice becomes one line on standard output.
 */
#include "CGalleryDlg.h"

#include "GalleryButtons.h"
#include "OffsetSurface.h"
#include "macro/ui/CEditShowList.h"
#include "macro/ui/CImageShowList.h"
#include "macro/ui/CMacroListPopup.h"
#include "ui/CBattery.h"
#include "ui/CComboActionInsertPopup.h"
#include "ui/CComboLightingPopup.h"
#include "ui/CComboPollingRatePopup.h"
#include "ui/CComboPopup.h"
#include "ui/CComboProfilePopup.h"
#include "ui/CDPILockPopup.h"
#include "ui/CDPIPopup.h"
#include "ui/CLevelBar.h"
#include "ui/CMultimediaPopup.h"
#include "ui/COfficePopup.h"
#include "ui/CProfilePopup.h"
#include "ui/CProfileRKeyPopup.h"
#include "ui/CRadioButton.h"
#include "ui/CSliderControl.h"
#include "ui/CVScrollBar.h"
#include "ui/CWindowsManagePopup.h"
#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

#include <cstdio>
#include <functional>
#include <span>

namespace {

// Window size in base units; every position in these tables goes through UiContext::Scale before
// use.
constexpr Size kBaseSize{1380, 935};
// The main window's picture lies above the band of buttons at the bottom.
constexpr int kBandTop = 790;
constexpr Colour kBackground = 0x141414;
constexpr Colour kLabel = 0xB4B4B4;
constexpr int kLabelHeight = 16;
// Resource number of the background picture handed to LoadResourceImage.
constexpr int kMainBackground = 364;

// Notification message the gallery gives its popups, and the one it posts itself to open them.
constexpr uint32_t kPopupMessage = 0x500;
// Posted from OnInitDialog; OnMessage handles it itself and does not pass it on to the base class.
constexpr uint32_t kOpenPopups = 0x501;

// IDs that OnMouseMove and FindControl look up; kBattery is shared by all three battery gauges.
constexpr unsigned kSlider = 3220;
constexpr unsigned kLevelSlider = 3280;
constexpr unsigned kLevelShow = 3300;
constexpr unsigned kScrollBar = 2021;
constexpr unsigned kBattery = 3406;

// One popup of the gallery: the caption drawn above it, a factory that builds it, and its anchor
// corner.
struct PopupPlace {
    const char* label;
    std::function<std::unique_ptr<CWndPopup>(UiContext&)> make;
    Point at; // base units
};

// Factory for popup classes whose constructor takes only the UiContext.
template <class T> std::function<std::unique_ptr<CWndPopup>(UiContext&)> Make() {
    return [](UiContext& ui) {
        return std::make_unique<T>(ui);
    };
}

// Order matters: Render pairs popups_[i] with kPopups[i] by position to find which popup gets a
// hovered row.
const PopupPlace kPopups[] = {
    {"CComboPopup", Make<CComboPopup>(), {500, 40}},
    {"CDPIPopup", Make<CDPIPopup>(), {500, 440}},
    {"CProfilePopup", Make<CProfilePopup>(), {500, 530}},
    {"CComboProfilePopup",
     [](UiContext& ui) {
         // Rows 0 and 1 get names, row 4 an empty name and row 2 is made current, so named, empty
         // and current rows appear together.
         auto popup = std::make_unique<CComboProfilePopup>(ui, u"skins\\header2_nr.png");
         popup->SetProfileName(0, u"Work");
         popup->SetProfileName(1, u"Games");
         popup->SetProfileName(4, u"");
         popup->SetCurrentRow(2);
         return popup;
     },
     {500, 620}},
    {"CDPILockPopup", Make<CDPILockPopup>(), {750, 40}},
    {"CMultimediaPopup", Make<CMultimediaPopup>(), {750, 310}},
    {"CProfileRKeyPopup", Make<CProfileRKeyPopup>(), {750, 560}},
    {"CComboPollingRatePopup", Make<CComboPollingRatePopup>(), {750, 680}},
    {"CComboLightingPopup", Make<CComboLightingPopup>(), {960, 40}},
    {"COfficePopup", Make<COfficePopup>(), {960, 310}},
    {"CWindowsManagePopup", Make<CWindowsManagePopup>(), {960, 540}},
    {"CComboActionInsertPopup", Make<CComboActionInsertPopup>(), {1170, 40}},
    {"CMacroListPopup",
     [](UiContext& ui) {
         return std::make_unique<CMacroListPopup>(ui, CMacroListPopup::kMacroSelected);
     },
     {1170, 280}},
};

// Captions for the controls made in CreateGauges and CreateLists, each in a base-unit rectangle.
constexpr GalleryCaption kControlLabels[] = {
    {"CSliderControl", {24, 310, 200, 326}},       {"CVerticalSliderControl", {30, 385, 205, 401}},
    {"CDPIValueShowControl", {30, 405, 205, 421}}, {"CBattery", {270, 310, 400, 326}},
    {"CEditShowList", {20, 466, 170, 482}},        {"CImageShowList", {190, 466, 330, 482}},
    {"CVScrollBar", {360, 745, 480, 761}},
};
// The slider's bar is a picture of its own.
constexpr Rect kSliderBar{30, 345, 175, 348};

// Row of the popup that the screenshot shows hovered, by label.
struct HoverShown {
    const char* label;
    size_t row;
};
// Rows count from 0 in the popup's Items(): the combo popup is shown with row 5 hovered, the
// lighting popup with row 2.
constexpr HoverShown kHovered[] = {{"CComboPopup", 5}, {"CComboLightingPopup", 2}};

// Widens byte by byte, one char16_t per char, which suits the ASCII labels in these tables.
std::u16string Wide(const char* text) {
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// The root gets a folder Games holding two macros, an empty folder Work and a macro Signature at
// top level; Games is marked open.
void FillDemoLibrary(MacroLibraryTree& library, MacroRecord& macro) {
    const MacroLocation games = library.AddFolder(MacroLocation::None(), u"Games");
    library.AddMacro(games, u"Jump and duck");
    library.AddMacro(games, u"Reload");
    library.AddFolder(MacroLocation::None(), u"Work");
    library.AddMacro(MacroLocation::None(), u"Signature");
    library.ItemAt(games)->IsOpen = 1;
    const MacroAction steps[] = {
        MacroAction::Key(0x11, false), MacroAction::Delay(50),       MacroAction::Key(0x43, false),
        MacroAction::Delay(120),       MacroAction::Key(0x43, true), {{0xE5, 0, 0, 0xF6}},
        {{0xE7, 0, 0, 0x02}},          MacroAction::Key(0x11, true),
    };
    // Each step is inserted at the next index, so the macro keeps the order of the array.
    uint32_t index = 0;
    for (const MacroAction& step : steps) {
        macro.InsertAction(index++, step);
    }
}

} // namespace

CGalleryDlg::CGalleryDlg(UiContext& ui, bool logNotifications)
    : CDlgBase(ui, 0, WindowKind::Main), logNotifications_(logNotifications) {
    // Scaled here so the window opens at the size Draw lays out for.
    SetWindowSize(ui.Scale(kBaseSize.width), ui.Scale(kBaseSize.height));
    FillDemoLibrary(library_, macro_);
    // background_ may stay empty; Draw then leaves only the solid fill.
    background_ = ui.GetPlatform().LoadResourceImage(kMainBackground);
    int width = 0;
    int height = 0;
    // The slider's bar is a separate image so Draw can paint it before the controls.
    LoadSkinImage(ui.GetPlatform(), ui.SkinPath(u"skins\\Slider_bar.png"), sliderBar_, width,
                  height);
}

bool CGalleryDlg::OnInitDialog() {
    if (!CDlgBase::OnInitDialog()) {
        return false;
    }
    // Posting defers the popups until the message loop handles the message, after initialisation
    // has returned.
    Ui().GetPlatform().Post(Window(), kOpenPopups, 0, 0);
    return true;
}

void CGalleryDlg::CreateControls(int, int, int, int) {
    // The rectangle arguments are not used because every place comes from base-unit tables; the
    // flag makes later calls do nothing.
    if (ControlsCreated()) {
        return;
    }
    SetControlsCreated();
    CreateButtons();
    CreateGauges();
    CreateLists();
}

void CGalleryDlg::CreateButtons() {
    AddGalleryButtons(*this, 0);
}

void CGalleryDlg::CreateGauges() {
    UiContext& ui = Ui();
    auto* slider = Add<CSliderControl>(1, kSlider, ui.Scale({24, 340, 181, 353}), u"", 11,
                                       ui.Scale(6), ui.Scale(7));
    slider->LoadImage(u"skins\\Slider_Circle.png");
    slider->SetPos(4);
    auto* levelSlider =
        Add<CVerticalSliderControl>(1, kLevelSlider, ui.Scale({210, 335, 217, 467}), u"", 8, 0, 0);
    levelSlider->LoadImages(u"skins\\mouse\\dpi_bar_1.png", u"skins\\mouse\\dpi_bar_2.png");
    levelSlider->SetLevel(5);
    auto* levelShow =
        Add<CDPIValueShowControl>(1, kLevelShow, ui.Scale({230, 335, 237, 467}), u"", 8, 0, 0);
    levelShow->LoadImages(u"skins\\mouse\\dpi_bar_1.png", u"skins\\mouse\\dpi_bar_2.png");
    levelShow->SetLevel(1);
    // Three gauges side by side at base left 270, 310 and 350, each 30 wide and at level 60, one
    // per mode.
    const int modes[] = {CBattery::Normal, CBattery::Charging, CBattery::Full};
    for (int i = 0; i < 3; ++i) {
        const int left = 270 + i * 40;
        auto* battery = Add<CBattery>(1, kBattery, ui.Scale({left, 340, left + 30, 401}), u"");
        battery->LoadImages(u"skins\\battery_full.png", u"skins\\battery_empty.png",
                            u"skins\\battery_charging.png", u"skins\\battery_lighting.png");
        battery->SetMode(modes[i]);
        battery->SetLevel(60);
    }
}

void CGalleryDlg::CreateLists() {
    UiContext& ui = Ui();
    auto* tree = Add<CEditShowList>(2, 0, ui.Scale({20, 490, 163, 759}), u"", library_, selection_);
    tree->LoadIcons(u"skins\\foldr_open.png", u"skins\\foldr_close.png");
    tree->SetSelectedRow(1);
    auto* steps = Add<CImageShowList>(2, 0, ui.Scale({190, 490, 333, 759}), u"");
    steps->LoadIcons(u"skins\\macro_time.png", u"skins\\macro_down.png", u"skins\\macro_up.png");
    // The list keeps a pointer to macro_, so it shows the dialog's own demo steps.
    steps->SetMacro(&macro_);
    steps->SetSelectedRow(2);
    auto* scroll = Add<CVScrollBar>(2, kScrollBar, ui.Scale({335, 490, 353, 761}), u"");
    scroll->LoadArrows();
    scroll->SetScrollInfo(0, steps->VisibleRows(), 20);
}

void CGalleryDlg::OpenPopups() {
    // Runs once: a second kOpenPopups, or a direct call after the first, finds popups_ filled and
    // returns.
    if (!popups_.empty()) {
        return;
    }
    UiContext& ui = Ui();
    Platform& platform = ui.GetPlatform();
    for (const PopupPlace& place : kPopups) {
        std::unique_ptr<CWndPopup> popup = place.make(ui);
        // Taken before ownership moves into CWndPopup::Open; popups_ keeps only this non-owning
        // pointer for painting.
        CWndPopup* raw = popup.get();
        if (auto* list = dynamic_cast<CListPopup*>(raw)) {
            // Only list popups report choices; the handler captures the popup's index at the time
            // it is made and prints only when logging is on.
            list->SetChoiceHandler([this, index = popups_.size()](const PopupResult& chosen) {
                if (logNotifications_) {
                    LogChoice(index, chosen);
                }
            });
        }
        // The base-unit anchor is scaled to dialog client pixels, kept for Render, and turned into
        // screen pixels; the popup opens on a 1-by-1 rectangle at that point.
        const Point at{ui.Scale(place.at.x), ui.Scale(place.at.y)};
        const Point screen = platform.ClientToScreen(Window(), at);
        const WindowId id = CWndPopup::Open(std::move(popup), Window(),
                                            {screen.x, screen.y, screen.x + 1, screen.y + 1},
                                            kPopupMessage, popups_.size());
        // A popup whose window did not open is not recorded, so Render never paints it.
        if (id != 0) {
            popups_.push_back({raw, id, at});
        }
    }
}

std::unique_ptr<Image> CGalleryDlg::Render() {
    Platform& platform = Ui().GetPlatform();
    const Rect client = platform.ClientRect(Window());
    std::unique_ptr<Image> picture = platform.CreateImage({client.right, client.bottom});
    // Hover and press states are applied first so those buttons paint in them.
    ShowGalleryButtonStates(*this);
    platform.PaintInto(*picture, [&](Surface& surface) {
        OnPaint(surface, client);
        // Popups are painted after the dialog so they lie on top of it.
        for (size_t i = 0; i < popups_.size(); ++i) {
            const OpenPopup& open = popups_[i];
            // A popup whose window has since closed is skipped.
            if (!platform.IsWindow(open.window)) {
                continue;
            }
            for (const HoverShown& hovered : kHovered) {
                if (Wide(hovered.label) == Wide(kPopups[i].label)) {
                    auto* list = dynamic_cast<CListPopup*>(open.popup);
                    const Rect row = list->Items().at(hovered.row).row;
                    // A synthetic move to 4 pixels inside the row's top-left corner puts the row
                    // under the pointer, so it paints hovered.
                    open.popup->OnMouseMove(0, {row.left + 4, row.top + 4});
                }
            }
            // Drawing is shifted by the popup's client position, so the popup's own coordinates
            // land where it sits over the dialog.
            OffsetSurface placed(surface, open.at);
            open.popup->OnPaint(placed, platform.ClientRect(open.window));
        }
    });
    return picture;
}

void CGalleryDlg::Draw(Surface& surface, const Rect& client) {
    FillSolid(surface, client, kBackground);
    if (background_) {
        // The picture is stretched only over the part above the button band; the band keeps the
        // fill colour.
        const Rect above{client.left, client.top, client.right, Ui().Scale(kBandTop)};
        surface.StretchBitmap(*background_, above, {0, 0, 1127, 740}, true);
    }
    DrawSkinImage(surface, sliderBar_, Ui().Scale(kSliderBar));
    const Font* font = DialogFont();
    for (const auto& captions :
         {std::span<const GalleryCaption>(kControlLabels), GalleryButtonCaptions()}) {
        for (const GalleryCaption& caption : captions) {
            DrawCaption(surface, Wide(caption.label), Ui().Scale(caption.at), font, kLabel,
                        kCaptionFormat);
        }
    }
    for (const PopupPlace& place : kPopups) {
        // Each popup's caption sits in a 200-wide strip ending 2 units above its anchor;
        // CComboPopup at (500, 40) gets (500, 22) to (700, 38) before scaling.
        const Rect label = Ui().Scale(
            {place.at.x, place.at.y - kLabelHeight - 2, place.at.x + 200, place.at.y - 2});
        DrawCaption(surface, Wide(place.label), label, font, kLabel, kCaptionFormat);
    }
    // Controls come last so they cover the background and the slider bar.
    DrawControls(surface, client);
}

intptr_t CGalleryDlg::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == kOpenPopups) {
        OpenPopups();
        return 0;
    }
    // Every other message is logged before the base class sees it.
    if (logNotifications_) {
        Log(message, wParam, lParam);
    }
    // Selecting a radio changes the look of the other members of its group too.
    if (lParam == NotifyCode::Released && dynamic_cast<CRadioButton*>(FindControl(message))) {
        Invalidate();
    }
    return CDlgBase::OnMessage(message, wParam, lParam);
}

void CGalleryDlg::LogChoice(size_t popup, const PopupResult& chosen) const {
    // Prints the popup's index and the first three bytes of the chosen code in hex, then flushes
    // so a reader gets the line at once.
    std::printf("choice %zu %02X %02X %02X\n", popup, chosen.code.bytes[0], chosen.code.bytes[1],
                chosen.code.bytes[2]);
    std::fflush(stdout);
}

void CGalleryDlg::Log(uint32_t message, uintptr_t wParam, intptr_t lParam) const {
    // Three line shapes: a message equal to a control's ID prints that ID and the code; the combo
    // message carries the control in wParam; any other message prints all three values.
    if (FindControl(message) != nullptr) {
        std::printf("notify %u %ld\n", message, long(lParam));
    } else if (message == kGalleryComboMessage) {
        std::printf("notify %zu %ld\n", size_t(wParam), long(lParam));
    } else {
        std::printf("message %u %zu %ld\n", message, size_t(wParam), long(lParam));
    }
    // A script reads the lines while the window runs.
    std::fflush(stdout);
}

void CGalleryDlg::OnMouseMove(uint32_t flags, Point point) {
    CDlgBase::OnMouseMove(flags, point);
    // Dragging needs the left button held; plain moves reach only the base class.
    if ((flags & MouseFlag::LeftButton) == 0) {
        return;
    }
    // Both the slider and the scroll bar get the point while the button is held, each found by its
    // ID.
    if (auto* slider = dynamic_cast<CSliderControl*>(FindControl(kSlider))) {
        slider->DragTo(point.x, point.y);
    }
    if (auto* scroll = dynamic_cast<CVScrollBar*>(FindControl(kScrollBar))) {
        scroll->DragTo(point.x, point.y);
    }
}
