/*
 * Builds, once, the table of every control of the main window and supplies the scaling helpers the
 * painting uses. BuildControls appends entries group by group through small factory helpers, then
 * gives right-column controls made without a size the size of their column placement. Their
 * positions come from the column layout at paint time. MainWindowControls keeps the table in a
 * function-local static, and FindControlEntry searches it by identifier. Several entries share an
 * identifier, so the order of appends matters. ScaleEdge, ScaleRect and ScalePanel turn base-pixel
 * rectangles into scaled pixels.
 */
#include "mainwnd/MainWindowLayout.h"

#include "mainwnd/MainWindowColumn.h"
#include "mainwnd/MainWindowIds.h"
#include "mainwnd/MainWindowSections.h"
#include "platform/Messages.h"
#include "settings/ButtonAssignment.h"
#include "ui/CComboProfilePopup.h"

#include <array>
#include <string>

namespace {

using K = ControlKind;
using D = Display;
constexpr uint32_t kLeft = TextFlag::Left;
constexpr uint32_t kCentre = TextFlag::Center;

// The sixteen button controls, in the order of their rows: control, left, top, badge number.
struct KeyRow {
    int control;
    int x;
    int y;
    // Number drawn in the row's badge; values 10 to 16 pick a two-digit picture.
    int badge;
};
// Rows run 29 or 30 base pixels apart from y 108: nine on the left at x 70 and seven on the right
// at x 278. The control numbers do not follow the badge order, so badge 12 belongs to
// kFirstKeyControl + 0.
constexpr std::array<KeyRow, 16> kKeyRows{{
    {kFirstKeyControl + 7, 70, 108, 1},
    {kFirstKeyControl + 8, 70, 138, 2},
    {kFirstKeyControl + 9, 70, 167, 3},
    {kFirstKeyControl + 10, 70, 196, 4},
    {kFirstKeyControl + 11, 70, 225, 5},
    {kFirstKeyControl + 12, 70, 254, 6},
    {kFirstKeyControl + 14, 70, 283, 7},
    {kFirstKeyControl + 15, 70, 312, 8},
    {kFirstKeyControl + 13, 70, 341, 9},
    {kFirstKeyControl + 5, 278, 108, 10},
    {kFirstKeyControl + 6, 278, 138, 11},
    {kFirstKeyControl + 0, 278, 167, 12},
    {kFirstKeyControl + 1, 278, 196, 13},
    {kFirstKeyControl + 2, 278, 225, 14},
    {kFirstKeyControl + 3, 278, 254, 15},
    {kFirstKeyControl + 4, 278, 283, 16},
}};

using Controls = std::vector<ControlEntry>;

// The header must be one the section table holds; the list number returned tags every control of
// that section.
int ListOf(int header) {
    return FindSection(header)->list;
}

std::vector<std::u16string> CheckPictures() {
    return {u"check_nr.png", u"check_ov.png", u"check_dn.png"};
}
std::vector<std::u16string> RadioPictures() {
    return {u"radio_nr.png", u"radio_ov.png", u"radio_dn.png"};
}

ControlEntry Label(int id, int list, BaseRect rect, int text, uint32_t format,
                   D display = D::Shown) {
    // Text comes from the language table by number; the power label passes 0 and so carries none.
    return {.id = id,
            .kind = K::StaticText,
            .list = list,
            .rect = rect,
            .textNumber = text,
            .textFormat = format,
            .display = display};
}

ControlEntry FixedLabel(int id, int list, BaseRect rect, std::u16string text, uint32_t format,
                        D display = D::Shown) {
    // Like Label, but the text is the literal in fixedText and no text number is set.
    return {.id = id,
            .kind = K::StaticText,
            .list = list,
            .rect = rect,
            .fixedText = std::move(text),
            .textFormat = format,
            .display = display};
}

ControlEntry Picture(int id, int list, BaseRect rect, std::u16string picture,
                     D display = D::Shown) {
    // A single picture; display decides whether and when it appears.
    return {.id = id,
            .kind = K::StaticImage,
            .list = list,
            .rect = rect,
            .pictures = {std::move(picture)},
            .display = display};
}

ControlEntry Slider(int id, int list, BaseRect rect, int stops, int initial, D display) {
    // Every slider uses the same knob picture and margins 6 and 7; stops gives its number of
    // positions and initial the starting one.
    return {.id = id,
            .kind = K::Slider,
            .list = list,
            .rect = rect,
            .pictures = {u"Slider_Circle.png"},
            .display = display,
            .stops = stops,
            .marginA = 6,
            .marginB = 7,
            .initial = initial};
}

ControlEntry Header(int id, BaseRect rect, std::u16string normal, std::u16string checked,
                    int text) {
    // normal fills the first two picture slots and checked the third. With repaintsWindow set,
    // toggling a header redraws the whole window, which the column needs because its layout is
    // worked out at paint time.
    return {.id = id,
            .kind = K::CheckButton,
            .rect = rect,
            .pictures = {normal, normal, std::move(checked)},
            .textNumber = text,
            .textFormat = kLeft,
            .leftInset = 10,
            .whiteCheckedText = true,
            .repaintsWindow = true};
}

void AddCentre(Controls& c) {
    // Both mouse views and the unused pictures share kMousePicture, so they are told apart by role
    // and order; FindControlEntry(kMousePicture) returns this top view, the first entry of the
    // table.
    ControlEntry top = Picture(kMousePicture, 0, {437, 171, 400, 400}, u"mouse/mouse_nr.png");
    top.role = ControlRole::TopView;
    c.push_back(top);
    ControlEntry side =
        Picture(kMousePicture, 0, {437, 171, 400, 400}, u"mouse/mouse_nr2.png", D::NotShownAtStart);
    side.role = ControlRole::SideView;
    c.push_back(side);
    // The three connection icons share one 50 by 50 place above the mouse, all hidden at start.
    c.push_back(
        Picture(kIconWired, 0, {617, 121, 50, 50}, u"Status_Wired.png", D::NotShownAtStart));
    c.push_back(
        Picture(kIconReceiver, 0, {617, 121, 50, 50}, u"Status_Wireless.png", D::NotShownAtStart));
    c.push_back(Picture(kIconBle, 0, {617, 121, 50, 50}, u"Status_BLE.png", D::NotShownAtStart));
    // Centred under the mouse views (437 + 400 / 2).
    ControlEntry notice =
        Label(kOfflineNotice, 0, {537, 600, 200, 18}, kTextOffline, kCentre, D::NotShownAtStart);
    notice.textColour = kTextYellow;
    c.push_back(notice);
    c.push_back(Picture(kMousePicture, 0, {552, 570, 170, 24}, u"device name.png", D::NeverShown));
    c.push_back(Picture(kMousePicture, 0, {519, 10, 90, 30}, u"Logo pic.png", D::NeverShown));
}

void AddBattery(Controls& c) {
    // One picture per gauge state; the percent label beside it starts as fixed text.
    c.push_back({.id = kBatteryGauge,
                 .kind = K::Battery,
                 .rect = {80, 461, 30, 61},
                 .pictures = {u"battery_full.png", u"battery_empty.png", u"battery_charging.png",
                              u"battery_lighting.png"}});
    ControlEntry percent = FixedLabel(kBatteryText, 0, {115, 508, 40, 18}, u"100%", kLeft);
    percent.font = FontKind::Battery;
    c.push_back(percent);
    const std::array<std::pair<const char16_t*, int>, 3> legend{
        {{u"battery_green.png", kTextBatteryHigh},
         {u"battery_orange.png", kTextBatteryMedium},
         {u"battery_red.png", kTextBatteryLow}}};
    const std::array<int, 3> dotTops{469, 490, 512};
    const std::array<int, 3> textTops{467, 488, 510};
    // Each dot sits 2 base pixels below its text line (469 against 467), and the rows step 21 or
    // 22 pixels.
    for (size_t i = 0; i < legend.size(); ++i) {
        c.push_back(Picture(kBatteryLegendDot, 0, {165, dotTops[i], 8, 8}, legend[i].first));
        c.push_back(Label(kLeftLabel, 0, {180, textTops[i], 140, 18}, legend[i].second, kLeft));
    }
}

void AddPowerSaving(Controls& c) {
    ControlEntry dial{.id = kPowerDial, .kind = K::PowerManageButton, .rect = {81, 563, 140, 84}};
    // One picture per minute setting from 3 to 10, so picture index i is the file for i + 3
    // minutes.
    for (int minutes = 3; minutes <= 10; ++minutes) {
        // Single digits come from one character, and 10 needs two: 7 gives power_manage_7min.png,
        // 10 gives power_manage_10min.png.
        const std::u16string n =
            minutes == 10 ? u"10" : std::u16string(1, char16_t(u'0' + minutes));
        dial.pictures.push_back(u"power_manage_" + n + u"min.png");
    }
    c.push_back(dial);
    // The label and the two switches sit close under the dial, so the last switch keeps a
    // margin above the panel's bottom edge (707).
    c.push_back(Label(kPowerLabel, 0, {36, 649, 230, 18}, 0, kCentre));
    // Both switches start checked and sit 18 base pixels apart; their labels share kLeftLabel with
    // the other left-column labels.
    c.push_back({.id = kMotionWakeupSwitch,
                 .kind = K::CheckButton,
                 .rect = {50, 667, 15, 15},
                 .pictures = CheckPictures(),
                 .checked = true});
    c.push_back(Label(kLeftLabel, 0, {70, 667, 200, 18}, kTextMotionWakeup, kLeft));
    c.push_back({.id = kMotionLightingSwitch,
                 .kind = K::CheckButton,
                 .rect = {50, 685, 15, 15},
                 .pictures = CheckPictures(),
                 .checked = true});
    c.push_back(Label(kLeftLabel, 0, {70, 685, 200, 18}, kTextMotionLighting, kLeft));
}

void AddWindowButtons(Controls& c) {
    // Exit sits at x 1092 and minimise 20 pixels to its left, each with two pictures.
    c.push_back({.id = kExitButton,
                 .kind = K::ImageButton,
                 .rect = {1092, 12, 15, 15},
                 .pictures = {u"exit_nr.png", u"exit_ov.png"}});
    c.push_back({.id = kMinimiseButton,
                 .kind = K::ImageButton,
                 .rect = {1072, 12, 15, 15},
                 .pictures = {u"min_nr.png", u"min_ov.png"}});
}

void AddBadges(Controls& c) {
    // Each badge sits 26 pixels left of and 1 pixel below its row; badge 14 builds
    // serial_number14.png and badge 7 builds serial_number7.png.
    for (const KeyRow& row : kKeyRows)
        c.push_back(Picture(kMousePicture, 0, {row.x - 26, row.y + 1, 20, 20},
                            u"mouse/serial_number" + std::u16string(row.badge >= 10 ? u"1" : u"") +
                                char16_t(u'0' + row.badge % 10) + u".png"));
}

void AddButtonControls(Controls& c) {
    // All sixteen combos carry kMsgKeyNotify as their message and start with the literal Disable
    // as their text.
    for (const KeyRow& row : kKeyRows)
        c.push_back({.id = row.control,
                     .kind = K::ComboButton,
                     .rect = {row.x, row.y, 162, 21},
                     .pictures = {u"combo2_nr.png", u"combo2_ov.png"},
                     .fixedText = u"Disable",
                     .textFormat = kCentre,
                     .message = kMsgKeyNotify});
    c.push_back({.id = kMacroManagerButton,
                 .kind = K::ImageButton,
                 .rect = {44, 387, 214, 25}, // inside its panel (36, 378, 230 x 43)
                 .pictures = {u"button1_nr.png", u"button1_ov.png"},
                 .textNumber = kTextMacroManager,
                 .textFormat = kCentre});
}

// Never shown: the profiles are reached through the profile list button alone.
void AddProfileControls(Controls& c) {
    c.push_back({.id = kProfileSelector,
                 .kind = K::ComboButton,
                 .rect = {36, 600, 162, 21},
                 .pictures = {u"combo2_nr.png", u"combo2_ov.png"},
                 .fixedText = u"Disable",
                 .textFormat = kCentre,
                 .display = D::NeverShown,
                 .message = kMsgProfileSelector});
    // Tabs are 80 wide at a pitch of 82, so tab 4 starts at 364 and each gap is 2 pixels.
    for (int tab = 0; tab < 5; ++tab)
        c.push_back({.id = kFirstProfileTab + tab,
                     .kind = K::TabControl,
                     .rect = {36 + 82 * tab, 630, 80, 24},
                     .pictures = {u"profile_slot_nr.png", u"profile_slot_ov.png",
                                  u"profile_slot_nr2.png", u"profile_slot_ov2.png"},
                     .textFormat = kCentre,
                     .display = D::NeverShown,
                     .leftInset = 6,
                     .repaintsWindow = true});
    const std::array<int, 4> adds{kProfileAddButton1, kProfileAddButton2, kProfileAddButton3,
                                  kProfileAddButton4};
    // The four add buttons step 22 pixels from x 446.
    for (size_t i = 0; i < adds.size(); ++i)
        c.push_back({.id = adds[i],
                     .kind = K::ImageButton,
                     .rect = {446 + 22 * int(i), 630, 20, 20},
                     .pictures = {u"add_nr.png", u"add_ov.png"},
                     .display = D::NeverShown});
    ControlEntry profileHeader = Header(kHeaderProfiles, {36, 600, 230, 25}, u"header2_nr.png",
                                        u"header2_ov.png", CComboProfilePopup::kHeaderText);
    profileHeader.display = D::NeverShown;
    // Disabled as well as never shown, so it cannot be checked.
    profileHeader.disabled = true;
    c.push_back(profileHeader);
    c.push_back({.id = kProfileButton,
                 .kind = K::ImageButton,
                 .rect = {36, 660, 69, 20},
                 .pictures = {u"button2_nr.png", u"button2_ov.png"},
                 .textNumber = kTextProfileButton,
                 .textFormat = kCentre,
                 .display = D::NeverShown});
}

// Titles: they take no input.
void AddLeftHeaders(Controls& c) {
    const std::array<std::pair<int, BaseRect>, 3> headers{
        {{kHeaderButtons, {36, 64, 413, 25}},
         {kHeaderBattery, {36, 426, 230, 25}},
         {kHeaderPowerSaving, {36, 538, 230, 25}}}};
    const std::array<int, 3> texts{kTextHeaderButtons, kTextHeaderBattery, kTextHeaderPowerSaving};
    for (size_t i = 0; i < headers.size(); ++i) {
        // Same pictures as the profile header; disabled so that clicks do not check them.
        ControlEntry h = Header(headers[i].first, headers[i].second, u"header2_nr.png",
                                u"header2_ov.png", texts[i]);
        h.disabled = true;
        c.push_back(h);
    }
}

void AddSectionHeaders(Controls& c) {
    // Every section header starts at kHeaderAtStart, and LayoutColumn moves all but the fixed
    // section's at paint time. A fourth picture, header_dis.png, follows the three that Header
    // sets, and the starting check state comes from the table.
    for (const SectionRow& row : Sections()) {
        ControlEntry h =
            Header(row.header, kHeaderAtStart, u"header_nr.png", u"header_ov.png", row.text);
        h.checked = row.openAtStart;
        h.display = row.headerDisplay;
        h.pictures.push_back(u"header_dis.png");
        c.push_back(h);
    }
}

void AddBottomLine(Controls& c) {
    // The only entry in this table that sets reportsMoves.
    c.push_back({.id = kProfileListButton,
                 .kind = K::ImageButton,
                 .rect = {36, 710, 69, 20},
                 .pictures = {u"button2_nr.png", u"button2_ov.png"},
                 .textNumber = kTextOpen,
                 .textFormat = kCentre,
                 .reportsMoves = true});
    ControlEntry version = Label(kVersionLabel, 0, {150, 712, 210, 18}, kTextVersion, kLeft);
    // Adds the version number as a suffix to the text of kTextVersion.
    version.textSuffix = u":2.1.14";
    c.push_back(version);
    c.push_back({.id = kWebLink,
                 .kind = K::LinkButton,
                 .rect = {526, 711, 200, 18}, // on the line of the buttons, below the band's edge
                 .fixedText = u"https://corvex.example/",
                 .textFormat = kCentre,
                 .font = FontKind::Link});
    c.push_back({.id = kFactoryResetButton,
                 .kind = K::ImageButton,
                 .rect = {1040, 710, 69, 20},
                 .pictures = {u"button2_nr.png", u"button2_ov.png"},
                 .textNumber = kTextFactoryReset,
                 .textFormat = kCentre});
}

// Levels 6 and 7 exist and carry their values; the section offers six.
D DpiLevelDisplay(int level) {
    return level >= 6 ? D::NeverShown : D::Shown;
}

void AddDpiSection(Controls& c) {
    // Each level has five controls spaced 36 pixels apart. Level i's bar is at x 883 + 36i, and
    // its 26-wide label, switch and colour box are at 874 + 36i. A label's centre (887) therefore
    // lines up with its 7-wide bar (883 to 890).
    const int list = ListOf(kHeaderDpi);
    for (int i = 0; i < kDpiLevels; ++i)
        c.push_back({.id = kFirstDpiValueBox + i,
                     .kind = K::DpiValueShow,
                     .list = list,
                     .rect = {883 + 36 * i, 102, 7, 132},
                     .pictures = {u"mouse/dpi_bar_1.png", u"mouse/dpi_bar_2.png"},
                     .display = DpiLevelDisplay(i),
                     .marginA = 12,
                     .marginB = 12});
    for (int i = 0; i < kDpiLevels; ++i)
        c.push_back({.id = kFirstDpiLabel + i,
                     .kind = K::DpiRadioButton,
                     .list = list,
                     .rect = {874 + 36 * i, 239, 26, 11},
                     .pictures = {u"dpi_value.png", u"dpi_value.png", u"dpi_value.png"},
                     .font = FontKind::DpiLabel,
                     .display = DpiLevelDisplay(i)});
    for (int i = 0; i < kDpiLevels; ++i)
        c.push_back({.id = kFirstDpiSwitch + i,
                     .kind = K::CheckButton,
                     .list = list,
                     .rect = {881 + 36 * i, 253, 11, 11},
                     .pictures = {u"check_button_dpi_nr.png", u"check_button_dpi_ov.png",
                                  u"check_button_dpi_dn.png"},
                     .display = DpiLevelDisplay(i)});
    for (int i = 0; i < kDpiLevels; ++i)
        c.push_back({.id = kFirstDpiColour + i,
                     .kind = K::ColorSelectButton,
                     .list = list,
                     .rect = {874 + 36 * i, 267, 26, 12},
                     .display = DpiLevelDisplay(i)});
    // The vertical sliders share the value boxes' rectangles and pictures but are never shown.
    for (int i = 0; i < kDpiLevels; ++i)
        c.push_back({.id = kFirstDpiSlider + i,
                     .kind = K::VerticalSlider,
                     .list = list,
                     .rect = {883 + 36 * i, 102, 7, 132},
                     .pictures = {u"mouse/dpi_bar_1.png", u"mouse/dpi_bar_2.png"},
                     .display = D::NeverShown,
                     .marginA = 12,
                     .marginB = 12});
}

void AddLightingSection(Controls& c) {
    const int list = ListOf(kHeaderLighting);
    // These controls have no rectangle here; SizeFromPlacements gives them the size of their
    // placement, and the column places them at paint time.
    c.push_back({.id = kEffectSelector,
                 .kind = K::ComboButton,
                 .list = list,
                 .pictures = {u"combo3_nr.png", u"combo3_ov.png"},
                 .fixedText = u"Disable",
                 .textFormat = kCentre,
                 .message = kMsgEffectSelector});
    c.push_back(Label(kBrightnessCaption, list, {}, kTextBrightness, kLeft));
    c.push_back(Picture(kBrightnessBar, list, {}, u"Slider_bar.png"));
    // Brightness has 4 stops and speed 3, both starting at position 1; their value labels start as
    // the literal 6.
    c.push_back(Slider(kBrightnessSlider, list, {}, 4, 1, D::Shown));
    c.push_back(FixedLabel(kBrightnessValue, list, {}, u"6", kLeft));
    c.push_back(Label(kSpeedCaption, list, {}, kTextSpeed, kLeft));
    c.push_back(Picture(kSpeedBar, list, {}, u"Slider_bar.png"));
    c.push_back(Slider(kSpeedSlider, list, {}, 3, 1, D::Shown));
    c.push_back(FixedLabel(kSpeedValue, list, {}, u"6", kLeft));
    c.push_back(Label(kColourCaption, list, {}, kTextColours, kLeft));
    // Slot i is control kFirstColourSlot + i, 3180 to 3187, which LightingPage maps back to a slot
    // index by subtraction.
    for (int i = 0; i < kColourSlots; ++i)
        c.push_back({.id = kFirstColourSlot + i,
                     .kind = K::ColorSelectCheckButton,
                     .list = list,
                     .pictures = {u"color_select_nr.png", u"color_select_check.png"}});
    c.push_back(Label(kDirectionCaption, list, {}, kTextDirection, kLeft));
    c.push_back({.id = kDirectionUp,
                 .kind = K::RadioButton,
                 .list = list,
                 .pictures = {u"up_nr.png", u"up_ov.png", u"up_check.png"}});
    c.push_back({.id = kDirectionDown,
                 .kind = K::RadioButton,
                 .list = list,
                 .pictures = {u"down_nr.png", u"down_ov.png", u"down_check.png"}});
}

void AddPointerSection(Controls& c) {
    const int list = ListOf(kHeaderPointer);
    // Only this button of the pointer section shows; every slider, bar, value, switch, radio and
    // caption below is NeverShown.
    c.push_back({.id = kPointerSettingsButton,
                 .kind = K::ImageButton,
                 .list = list,
                 .pictures = {u"button4_nr.png", u"button4_nr.png"},
                 .textNumber = kTextPointerSettings,
                 .textFormat = kCentre});
    const std::array<std::pair<int, int>, 3> sliders{
        {{kPointerSpeedSlider, 5}, {kWheelSpeedSlider, 4}, {kDoubleClickSlider, 5}}};
    // Stops and starting positions pair by index: pointer speed has 11 stops from 5, wheel speed
    // 10 from 4, and double click 11 from 5.
    const std::array<int, 3> stops{11, 10, 11};
    for (size_t i = 0; i < sliders.size(); ++i)
        c.push_back(Slider(sliders[i].first, list, {0, 0, 185, 13}, stops[i], sliders[i].second,
                           D::NeverShown));
    for (int bar : {kPointerSpeedBar, kWheelSpeedBar, kDoubleClickBar})
        c.push_back(Picture(bar, list, {0, 0, 185, 3}, u"Slider_bar2.png", D::NeverShown));
    const std::array<std::pair<int, const char16_t*>, 3> values{
        {{kPointerSpeedValue, u"6"}, {kWheelSpeedValue, u"5"}, {kDoubleClickValue, u"6"}}};
    for (const auto& [id, text] : values)
        c.push_back(FixedLabel(id, list, {0, 0, 40, 18}, text, kLeft, D::NeverShown));
    c.push_back({.id = kAccelerationSwitch,
                 .kind = K::CheckButton,
                 .list = list,
                 .rect = {0, 0, 15, 15},
                 .pictures = CheckPictures(),
                 .display = D::NeverShown});
    for (int radio : {kWheelLineRadio, kWheelPageRadio})
        c.push_back({.id = radio,
                     .kind = K::RadioButton,
                     .list = list,
                     .rect = {0, 0, 15, 15},
                     .pictures = RadioPictures(),
                     .display = D::NeverShown});
    // Captions 3 and 4 take each other's texts.
    const std::array<int, 6> captionText{0, 1, 2, 4, 3, 5};
    // With the swap, caption 3136 (i = 3) shows text 134 and caption 3137 shows text 133.
    for (int i = 0; i < 6; ++i)
        c.push_back(Label(kFirstPointerCaption + i, list, {0, 0, 90, 18},
                          kFirstTextPointerCaption + captionText[i], kLeft, D::NeverShown));
}

void AddPollingSection(Controls& c) {
    const int list = ListOf(kHeaderPolling);
    // The selector is never shown; the four picture radios are the choice shown at start, while
    // their captions and the seven list radios with captions start hidden.
    c.push_back({.id = kPollingSelector,
                 .kind = K::ComboButton,
                 .list = list,
                 .rect = {0, 0, 189, 25},
                 .pictures = {u"combo2_nr.png", u"combo2_ov.png"},
                 .fixedText = u"Disable",
                 .textFormat = kCentre,
                 .display = D::NeverShown,
                 .message = kMsgPollingSelector});
    const std::array<const char16_t*, 4> stems{u"125hz", u"250hz", u"500hz", u"1000hz"};
    for (int i = 0; i < kPollingPictureRates; ++i) {
        const std::u16string stem = stems[i];
        // The second and third picture slots both use the _dn file.
        c.push_back({.id = kFirstPollingPicture + i,
                     .kind = K::RadioButton,
                     .list = list,
                     .pictures = {stem + u"_nr.png", stem + u"_dn.png", stem + u"_dn.png"}});
    }
    for (int i = 0; i < kPollingPictureRates; ++i)
        c.push_back(Label(kFirstPollingPictureCaption + i, list, {0, 0, 47, 18},
                          kFirstTextPollingPicture + i, kCentre, D::NotShownAtStart));
    for (int i = 0; i < kPollingListRates; ++i)
        c.push_back({.id = kFirstPollingRadio + i,
                     .kind = K::RadioButton,
                     .list = list,
                     .pictures = RadioPictures(),
                     .display = D::NotShownAtStart});
    const std::array<const char16_t*, 7> rates{u"125Hz",  u"250Hz",  u"500Hz", u"1000Hz",
                                               u"2000Hz", u"4000Hz", u"8000Hz"};
    for (int i = 0; i < kPollingListRates; ++i)
        c.push_back(FixedLabel(kFirstPollingCaption + i, list, {0, 0, 47, 18}, rates[i], kCentre,
                               D::NotShownAtStart));
}

void AddLiftOffSection(Controls& c) {
    const int list = ListOf(kHeaderLiftOff);
    // Two radios, low then high, each with a centred caption in the same order.
    for (int i = 0; i < 2; ++i)
        c.push_back({.id = kFirstLiftOffRadio + i,
                     .kind = K::RadioButton,
                     .list = list,
                     .pictures = RadioPictures()});
    for (int i = 0; i < 2; ++i)
        c.push_back(Label(kFirstLiftOffCaption + i, list, {}, kFirstTextLiftOff + i, kCentre));
}

void AddDebounceSection(Controls& c) {
    const int list = ListOf(kHeaderDebounce);
    c.push_back(Picture(kDebounceBar, list, {0, 0, 145, 3}, u"Slider_bar.png"));
    // 31 stops starting at position 1; the value label begins as the literal 12ms.
    c.push_back(Slider(kDebounceSlider, list, {0, 0, 145, 13}, 31, 1, D::Shown));
    c.push_back(FixedLabel(kDebounceValue, list, {0, 0, 31, 18}, u"12ms", kLeft));
}

void AddSensorSection(Controls& c) {
    const int list = ListOf(kHeaderSensor);
    // The three sensor switches all start checked.
    for (int id : {kAngleSnapSwitch, kMotionSyncSwitch, kRippleSwitch})
        c.push_back({.id = id,
                     .kind = K::CheckButton,
                     .list = list,
                     .pictures = CheckPictures(),
                     .checked = true});
    for (int i = 0; i < 3; ++i)
        c.push_back(Label(kFirstSensorCaption + i, list, {}, kFirstTextSensorSwitch + i, kLeft));
}

void AddPairingSection(Controls& c) {
    const int list = ListOf(kHeaderPairing);
    // Both picture slots use the same file, as with the pointer settings button.
    c.push_back({.id = kPairButton,
                 .kind = K::ImageButton,
                 .list = list,
                 .pictures = {u"button2_nr.png", u"button2_nr.png"},
                 .textNumber = kTextPair,
                 .textFormat = kCentre});
}

// Section controls made without a size take the size of their place in the column.
void SizeFromPlacements(Controls& controls) {
    // Runs after every group is added and touches only entries whose width is still 0, so sizes
    // set in an Add function are kept. Once a placement has set the width, later placements with
    // the same identifier no longer match. The first matching placement in table order therefore
    // wins, and every entry sharing that identifier gets it.
    for (const SectionRow& section : Sections())
        for (const SectionPlacement& place : section.placements)
            for (ControlEntry& entry : controls)
                if (entry.id == place.id && entry.rect.width == 0) {
                    entry.rect.width = place.offset.width;
                    entry.rect.height = place.offset.height;
                }
}

// The append order is the table order that FindControlEntry relies on for shared identifiers;
// SizeFromPlacements has to stay last.
Controls BuildControls() {
    Controls c;
    AddCentre(c);
    AddBattery(c);
    AddPowerSaving(c);
    AddWindowButtons(c);
    AddBadges(c);
    AddButtonControls(c);
    AddProfileControls(c);
    AddLeftHeaders(c);
    AddSectionHeaders(c);
    AddBottomLine(c);
    AddDpiSection(c);
    AddLightingSection(c);
    AddPointerSection(c);
    AddPollingSection(c);
    AddLiftOffSection(c);
    AddDebounceSection(c);
    AddSensorSection(c);
    AddPairingSection(c);
    SizeFromPlacements(c);
    return c;
}

} // namespace

const std::vector<ControlEntry>& MainWindowControls() {
    // Built on the first call and kept for the rest of the program; every caller gets a reference
    // to the same vector.
    static const Controls controls = BuildControls();
    return controls;
}

// A linear search that returns the first entry with the identifier, or nullptr if there is none.
// Later entries sharing an identifier, such as kMousePicture, kLeftLabel and kBatteryLegendDot,
// are never returned.
const ControlEntry* FindControlEntry(int id) {
    for (const ControlEntry& entry : MainWindowControls())
        if (entry.id == id)
            return &entry;
    return nullptr;
}

// Adds before scaling and truncates toward zero: origin 0 and base 846 at scale 1.25 give 1057
// from 1057.5.
int ScaleEdge(int origin, int base, float scale) {
    return static_cast<int>(static_cast<float>(origin + base) * scale);
}

// Each edge is scaled from its absolute base position, so neighbouring rectangles meet without
// gaps but widths may vary by a pixel. For example, x 3 and width 3 at scale 1.5 give left 4,
// right 9 and width 5.
Rect ScaleRect(Point origin, const BaseRect& base, float scale) {
    return {ScaleEdge(origin.x, base.x, scale), ScaleEdge(origin.y, base.y, scale),
            ScaleEdge(origin.x, base.x + base.width, scale),
            ScaleEdge(origin.y, base.y + base.height, scale)};
}

// Scales the size on its own, so equal base sizes give equal scaled sizes: the same x 3 and width
// 3 at 1.5 give left 4, width 4 and right 8.
Rect ScalePanel(const BaseRect& base, float scale) {
    const int left = ScaleEdge(0, base.x, scale);
    const int top = ScaleEdge(0, base.y, scale);
    return {left, top, left + ScaleEdge(0, base.width, scale),
            top + ScaleEdge(0, base.height, scale)};
}

// Five digits must fit a DPI label's 26 pixels, and the current level's red must read on the
// dark plate: a narrow face in bold (the free systems have it as Liberation Sans Narrow).
FontFace FontFaceOf(FontKind font) {
    if (font == FontKind::DpiLabel)
        return {u"Arial Narrow", 700};
    // Every kind but DpiLabel gets this face with weight 0.
    return {u"Tahoma", 0};
}

int FontHeight(FontKind font, float scale) {
    // Base heights go through ScaleEdge: at scale 1.5 the battery font is 24, the link 27 and the
    // DPI label 16. Control, and any kind not listed, gives 0.
    switch (font) {
    case FontKind::Battery:
        return ScaleEdge(0, 16, scale);
    case FontKind::Link:
        return ScaleEdge(0, 18, scale);
    case FontKind::DpiLabel:
        return ScaleEdge(0, 11, scale);
    case FontKind::Control:
        break;
    }
    return 0;
}
