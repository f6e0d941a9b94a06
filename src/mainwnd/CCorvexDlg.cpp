/*
 * Implements the main window. It builds its controls from the MainWindowControls table, recomputes
 * the layout of the collapsible sections on every draw, and routes messages to the page helpers in
 * turn. Page values go from the profile through values_ to the controls in RefreshPages, and back
 * from the controls in CollectPages. A key button opens the function menu popup in slot 0, with a
 * sub-list in slot 1. A menu choice, a dialog result or a chosen macro all end in AssignButton,
 * which stores the function, closes all popups, starts the timer AssignButtonChoice names and
 * refreshes the pages.
 */
#include "mainwnd/CCorvexDlg.h"

#include "dialogs/CAttentionDlg.h"
#include "macro/ui/CMacroSelectDlg.h"
#include "mainwnd/ButtonChoice.h"
#include "mainwnd/MainWindowColumn.h"
#include "mainwnd/MainWindowIds.h"
#include "mainwnd/MainWindowSections.h"
#include "mainwnd/PageBindings.h"
#include "mainwnd/SectionRule.h"
#include "sensor/SensorTable.h"
#include "settings/ButtonAssignment.h"
#include "settings/ProfileTable.h"
#include "settings/SettingsStore.h"
#include "ui/CBattery.h"
#include "ui/CCheckButton.h"
#include "ui/CColorSelectButton.h"
#include "ui/CColorSelectCheckButton.h"
#include "ui/CComboButton.h"
#include "ui/CComboPopup.h"
#include "ui/CDPILockPopup.h"
#include "ui/CDPIPopup.h"
#include "ui/CDPIRadioButton.h"
#include "ui/CImageButton.h"
#include "ui/CLevelBar.h"
#include "ui/CLinkButton.h"
#include "ui/CMultimediaPopup.h"
#include "ui/COfficePopup.h"
#include "ui/CPowerManageButton.h"
#include "ui/CRadioButton.h"
#include "ui/CSliderControl.h"
#include "ui/CStaticImage.h"
#include "ui/CStaticText.h"
#include "ui/CTabControl.h"
#include "ui/CWindowsManagePopup.h"
#include "ui/UiContext.h"

#include <algorithm>
#include <memory>

namespace {

constexpr Colour kWhite = 0xFFFFFF;
constexpr int kBackgroundResource = 364;
// Lighting controls the page keeps invisible while the section is open.
constexpr std::array<int, 12> kHiddenLighting{
    kColourCaption, kSpeedBar,      kBrightnessBar,     kSpeedSlider,
    kSpeedValue,    kSpeedCaption,  kBrightnessSlider,  kBrightnessValue,
    kDirectionUp,   kDirectionDown, kBrightnessCaption, kDirectionCaption};

// Rows of the function menu and its sub-lists, one pixel of frame above and below.
constexpr PopupGeometry kMenuRows{};
// The function menu in slot 0, the sub-list beside it in slot 1.
constexpr int kMenuSlot = 0;
constexpr int kSubmenuSlot = 1;

struct SubmenuPopup {
    ButtonSubmenu submenu;
    std::unique_ptr<CListPopup> (*make)(UiContext&);
};

// Gives each sub-list popup type a plain factory function for the table.
template <class Popup> std::unique_ptr<CListPopup> MakePopup(UiContext& ui) {
    return std::make_unique<Popup>(ui);
}

// ButtonSubmenu::None has no entry here, so ShowSubmenu opens nothing for it.
constexpr std::array<SubmenuPopup, 5> kSubmenuPopups{{
    {ButtonSubmenu::Dpi, MakePopup<CDPIPopup>},
    {ButtonSubmenu::Multimedia, MakePopup<CMultimediaPopup>},
    {ButtonSubmenu::Office, MakePopup<COfficePopup>},
    {ButtonSubmenu::Windows, MakePopup<CWindowsManagePopup>},
    {ButtonSubmenu::DpiLock, MakePopup<CDPILockPopup>},
}};

// The function menu's items that open a dialog of their own; the menu closes before it.
bool IsDialogItemMessage(uint32_t message) {
    // kOpenMacroSelect is listed here, but ButtonDialogs has no entry for it; DialogItemChosen
    // handles it itself.
    return message == CComboPopup::kOpenFireKey || message == CComboPopup::kOpenMacroSelect ||
           message == CComboPopup::kOpenShortcut || message == CComboPopup::kOpenQuickLaunch;
}

int SubmenuRows(ButtonSubmenu submenu) {
    // The DPI-lock sub-list takes its row count from DpiLockMenu and every other sub-list from
    // SubmenuItems. ShowSubmenu uses the count to size the popup's height.
    return submenu == ButtonSubmenu::DpiLock ? int(DpiLockMenu().size())
                                             : int(SubmenuItems(submenu).size());
}

std::u16string Skin(const std::u16string& relative) {
    // Table paths may use '/'. Every separator becomes '\\' under the skins folder, so
    // "dpi/bar.png" becomes "skins\\dpi\\bar.png".
    std::u16string path = u"skins\\" + relative;
    for (char16_t& c : path)
        if (c == u'/')
            c = u'\\';
    return path;
}

} // namespace

CCorvexDlg::CCorvexDlg(UiContext& ui, Model model)
    : CDlgBase(ui, 0, WindowKind::Main), model_(model),
      profilePage_(*this, model.profiles, model.settings, model.device),
      performancePage_(*this, model.profiles, model.settings, model.pending),
      serviceControls_(*this, model.profiles, model.settings, model.device),
      buttonDialogs_(
          ui,
          [this](int control, std::u16string name, const ButtonFunction& code, std::u16string url) {
              // Results from the shortcut, fire-key and quick-launch dialogs never carry a macro.
              AssignButton(control, std::move(name), code, nullptr, std::move(url));
          }),
      macros_(ui), dpiColours_(*this, model.profiles, model.settings, model.pending),
      lighting_(*this, model.profiles, model.settings, model.pending),
      dpiPage_(*this, model.profiles, model.settings, model.sensor, model.pending) {
    // The window takes the base size scaled by the UI scale.
    SetWindowSize(ui.Scale(kMainWindowBaseSize.width), ui.Scale(kMainWindowBaseSize.height));
    // The first window of the process starts the shared radio word.
    ui.RadioGroups().SetWord(RadioGroup::WordAtStart);
}

// The mouse-settings button is named first, then section visibility is set, and then the page
// values are filled in.
bool CCorvexDlg::OnInitDialog() {
    CDlgBase::OnInitDialog();
    performancePage_.NameMouseSettingsButton();
    ShowSections();
    RefreshPages();
    return true;
}

// The text is the language text when textNumber is non-zero, and the fixed text otherwise, with
// the suffix appended in both cases. A kind outside the switch returns nullptr, which
// CreateControls skips.
CControlBase* CCorvexDlg::CreateControl(const ControlEntry& entry, const Rect& rect) {
    const ControlFlags flags{true, entry.display == Display::Shown, entry.disabled};
    std::u16string text =
        (entry.textNumber ? Ui().Text(size_t(entry.textNumber)) : entry.fixedText) +
        entry.textSuffix;
    const unsigned id = unsigned(entry.id);
    const uint32_t format = entry.textFormat;
    const int list = entry.list;
    switch (entry.kind) {
    case ControlKind::ImageButton: {
        auto* button = Add<CImageButton>(list, id, rect, text, format, flags);
        button->SetReportsMoves(entry.reportsMoves);
        return button;
    }
    case ControlKind::CheckButton: {
        auto* check = Add<CCheckButton>(list, id, rect, text, format, flags);
        check->SetCheck(entry.checked);
        if (entry.whiteCheckedText)
            check->SetCheckedTextColor(kWhite);
        return check;
    }
    case ControlKind::RadioButton:
        // Each radio button gets the bits that SectionRadioBits gives for its id.
        return Add<CRadioButton>(list, id, rect, text, flags, SectionRadioBits(entry.id));
    case ControlKind::DpiRadioButton:
        return Add<CDPIRadioButton>(list, id, rect, text, flags);
    case ControlKind::ColorSelectButton:
        return Add<CColorSelectButton>(list, id, rect, text, rect, flags);
    case ControlKind::ColorSelectCheckButton:
        return Add<CColorSelectCheckButton>(list, id, rect, text, flags);
    case ControlKind::ComboButton:
        return Add<CComboButton>(list, uint32_t(entry.message), id, rect, u"", format, flags, text);
    case ControlKind::LinkButton:
        return Add<CLinkButton>(list, id, rect, text, format, flags);
    case ControlKind::PowerManageButton:
        return Add<CPowerManageButton>(list, id, rect, text, format, flags);
    case ControlKind::TabControl:
        // The tab's index is its id's distance from kFirstProfileTab.
        return Add<CTabControl>(list, id, rect, u"", format, text, entry.id - kFirstProfileTab,
                                flags);
    case ControlKind::StaticImage:
        return Add<CStaticImage>(list, id, rect, text, flags);
    case ControlKind::StaticText:
        return Add<CStaticText>(list, id, rect, text, entry.textColour, format, flags);
    case ControlKind::Slider:
        return CreateSlider(entry, rect, flags);
    case ControlKind::VerticalSlider:
        return CreateLevelBar<CVerticalSliderControl>(entry, rect, flags);
    case ControlKind::DpiValueShow:
        return CreateLevelBar<CDPIValueShowControl>(entry, rect, flags);
    case ControlKind::Battery: {
        auto* battery = Add<CBattery>(list, id, rect, text, flags);
        // A battery loads images only when the entry has exactly four pictures; otherwise it loads
        // none.
        if (entry.pictures.size() == 4)
            battery->LoadImages(Skin(entry.pictures[0]), Skin(entry.pictures[1]),
                                Skin(entry.pictures[2]), Skin(entry.pictures[3]));
        return battery;
    }
    }
    return nullptr;
}

CControlBase* CCorvexDlg::CreateSlider(const ControlEntry& entry, const Rect& rect,
                                       ControlFlags flags) {
    auto* slider = Add<CSliderControl>(entry.list, unsigned(entry.id), rect, u"", entry.stops,
                                       Ui().Scale(entry.marginA), Ui().Scale(entry.marginB), flags);
    // A slider uses only the first picture of its entry.
    if (!entry.pictures.empty())
        slider->LoadImage(Skin(entry.pictures[0]));
    slider->SetPos(entry.initial);
    return slider;
}

template <class Bar>
CControlBase* CCorvexDlg::CreateLevelBar(const ControlEntry& entry, const Rect& rect,
                                         ControlFlags flags) {
    // Without a count of its own a bar has one level per DPI step of the sensor.
    const int levels = entry.stops ? entry.stops : int(model_.sensor.DpiStepCount());
    auto* bar = Add<Bar>(entry.list, unsigned(entry.id), rect, u"", levels,
                         Ui().Scale(entry.marginA), Ui().Scale(entry.marginB), flags);
    // A level bar loads images only when the entry has exactly two pictures.
    if (entry.pictures.size() == 2)
        bar->LoadImages(Skin(entry.pictures[0]), Skin(entry.pictures[1]));
    return bar;
}

// Runs once. Each control's position is its base rect from the table, scaled and offset by the
// client origin, which is kept in clientOrigin_.
void CCorvexDlg::CreateControls(int left, int top, int, int) {
    if (ControlsCreated())
        return;
    SetControlsCreated();
    clientOrigin_ = {left, top};
    for (const ControlEntry& entry : MainWindowControls()) {
        CControlBase* control =
            CreateControl(entry, ScaleRect(clientOrigin_, entry.rect, Ui().UiScale()));
        if (!control)
            continue;
        // Every control derived from CButtonBase also gets all of the entry's pictures by slot,
        // and its scaled left text inset when the entry sets one.
        if (auto* button = dynamic_cast<CButtonBase*>(control)) {
            for (size_t slot = 0; slot < entry.pictures.size(); ++slot)
                button->LoadPicture(slot, Skin(entry.pictures[slot]));
            if (entry.leftInset)
                button->SetTextInsets(Ui().Scale(entry.leftInset), 0);
        }
        control->SetRepaintsWindow(entry.repaintsWindow);
        // Controls on the default font kind keep their font. Every other control gets the face,
        // weight and height of its font kind at the current scale.
        if (entry.font != FontKind::Control) {
            const FontFace face = FontFaceOf(entry.font);
            control->SetFont(FontHeight(entry.font, Ui().UiScale()), face.face, face.weight);
        }
        // ButtonNotified switches between the top and side views, so they are remembered here. A
        // later entry with the same role replaces an earlier one.
        if (entry.role == ControlRole::TopView)
            topView_ = control;
        else if (entry.role == ControlRole::SideView)
            sideView_ = control;
    }
}

// A section is open when its header check button is checked. A header that is missing or is not a
// check button counts as closed.
bool CCorvexDlg::IsSectionOpen(int header) const {
    const auto* check = ControlAs<CCheckButton>(header);
    return check && check->GetCheck();
}

// Every draw recomputes the layout. The plan built from the open sections, the sensor page and the
// rate class moves headers and controls before they are drawn. The background and frame images are
// loaded on each draw and skipped when missing.
void CCorvexDlg::Draw(Surface& surface, const Rect& client) {
    const float s = Ui().UiScale();
    Platform& platform = Ui().GetPlatform();
    surface.Fill(client, BackgroundColour());
    if (auto background = platform.LoadResourceImage(kBackgroundResource)) {
        const Size size = background->GetSize();
        surface.StretchBitmap(
            *background,
            {0, 0, Ui().Scale(kMainWindowBaseSize.width), Ui().Scale(kMainWindowBaseSize.height)},
            {0, 0, size.width, size.height}, true);
    }
    const auto isOpen = [this](int header) {
        return IsSectionOpen(header);
    };
    // Shown as well as hidden here: a sensor with the lift-off page may already be the stored
    // one at start, and its column space must not stay an empty gap.
    const bool sensorPage = model_.sensor.SensorPageShown();
    if (auto* header = FindControl(kHeaderLiftOff))
        header->SetShown(sensorPage);
    const ColumnPlan plan = PlanMainWindow(isOpen, sensorPage, model_.status.rateClass, s, client);
    // One frame image is stretched over each panel of the plan.
    if (auto frame = platform.LoadImageFile(Ui().SkinPath(u"skins\\Frame_Lighting_Setting.bmp"))) {
        const Size size = frame->GetSize();
        for (const Rect& panel : plan.panels)
            surface.StretchBitmap(*frame, panel, {0, 0, size.width, size.height}, true);
    }
    // The rects are set before DrawControls, so every control draws at this plan's position.
    for (const auto& [id, rect] : plan.headers)
        if (auto* header = FindControl(id))
            header->SetRect(rect);
    for (const auto& [id, rect] : plan.controls)
        if (auto* control = FindControl(id))
            control->SetRect(rect);
    DrawControls(surface, client);
}

void CCorvexDlg::ShowSections() {
    // Each control whose table list matches a section's list is made visible or hidden with that
    // section's header.
    for (const SectionRow& section : Sections()) {
        const bool open = IsSectionOpen(section.header);
        for (const ControlEntry& entry : MainWindowControls())
            if (entry.list == section.list)
                if (CControlBase* control = FindControl(entry.id))
                    control->SetVisible(open);
    }
}

// Reads the header's state as it is after the release. Opening a header closes the other headers
// that HeadersToCloseOnOpen names, judged by which sections are open at that moment.
void CCorvexDlg::HeaderReleased(int header) {
    if (IsSectionOpen(header))
        for (int other : HeadersToCloseOnOpen(header, [this](int h) {
                 return IsSectionOpen(h);
             }))
            if (auto* check = ControlAs<CCheckButton>(other))
                check->SetCheck(false);
    ShowSections();
    RefreshPages();
}

ProfileSettings& CCorvexDlg::CurrentProfile() {
    return model_.profiles[model_.settings.GetCurrentProfile()];
}

// Moves values from the profile to the controls. It starts from the current shared radio word,
// which RefreshPageValues may change and ApplyValues writes back.
void CCorvexDlg::RefreshPages() {
    Ui().SetProfileTabIndex(int(model_.settings.GetCurrentProfile()));
    values_.radioWord = Ui().RadioGroups().Word();
    RefreshPageValues(CurrentProfile(), model_.sensor, model_.status.rateClass, Ui().Texts(),
                      values_);
    ApplyValues();
    Invalidate();
}

// Runs after ShowSections in both of its callers. The lighting part at the end therefore hides the
// lighting controls and colour slots that ShowSections made visible.
void CCorvexDlg::ApplyValues() {
    for (size_t k = 0; k < values_.buttonNames.size(); ++k)
        if (auto* combo = ControlAs<CComboButton>(kFirstKeyControl + int(k)))
            combo->SetValueText(values_.buttonNames[k]);
    for (int i = 0; i < kDpiLevels; ++i)
        ShowDpiLevel(i);
    ShowBoundValues(*this, values_);
    Ui().RadioGroups().SetWord(values_.radioWord);
    for (const auto& [id, shown] : values_.pollingShown)
        if (CControlBase* control = FindControl(id))
            control->SetShown(shown);
    for (int i = 0; i < kColourSlots; ++i)
        if (auto* slot = ControlAs<CColorSelectCheckButton>(kFirstColourSlot + i)) {
            slot->SetColor(values_.slotColour[i]);
            slot->SetMarked(values_.slotChecked[i]);
        }
    // The open lighting section shows only its effect selector.
    const bool lightingOpen = IsSectionOpen(kHeaderLighting);
    // The effect selector is visible exactly when the lighting section is open.
    if (CControlBase* effect = FindControl(kEffectSelector))
        effect->SetVisible(lightingOpen);
    if (!lightingOpen)
        return;
    for (int id : kHiddenLighting)
        if (CControlBase* control = FindControl(id))
            control->SetVisible(false);
    for (int i = 0; i < kColourSlots; ++i)
        if (CControlBase* slot = FindControl(kFirstColourSlot + i))
            slot->SetVisible(false);
}

// DPI level i uses, in each control family, the control at that family's first id plus i.
void CCorvexDlg::ShowDpiLevel(int i) {
    if (auto* level = ControlAs<CCheckButton>(kFirstDpiSwitch + i))
        level->SetCheck(values_.levelEnabled[i]);
    if (auto* label = ControlAs<CDPIRadioButton>(kFirstDpiLabel + i)) {
        label->SetValue(int(values_.labelValue[i]));
        label->SetTextColor(values_.labelColour[i]);
        label->SetDisabled(values_.labelDisabled[i]);
    }
    if (auto* colour = ControlAs<CColorSelectButton>(kFirstDpiColour + i))
        colour->SetColor(values_.levelColour[i]);
    if (auto* box = ControlAs<CLevelBar>(kFirstDpiValueBox + i)) {
        box->SetLevel(values_.valueX[i]);
        box->SetSecondValue(values_.valueY[i]);
    }
}

// Moves values from the controls back into values_. Only the radio word, the bound controls and
// the DPI level switches are read; every other field of values_ keeps what RefreshPageValues put
// there.
void CCorvexDlg::ReadValues() {
    values_.radioWord = Ui().RadioGroups().Word();
    ReadBoundValues(*this, values_);
    for (int i = 0; i < kDpiLevels; ++i)
        if (auto* level = ControlAs<CCheckButton>(kFirstDpiSwitch + i))
            values_.levelEnabled[i] = level->GetCheck();
}

// The tab index is set first, then values_ is read and written into the current profile.
void CCorvexDlg::CollectPages() {
    Ui().SetProfileTabIndex(int(model_.settings.GetCurrentProfile()));
    ReadValues();
    CollectPageValues(values_, CurrentProfile());
}

void CCorvexDlg::ButtonNotified(int controlId, intptr_t code) {
    const int key = controlId - kFirstKeyControl;
    // Ignores ids outside the key combos, from kFirstKeyControl up to kFirstKeyControl + kKeyCount
    // - 1.
    if (key < 0 || key >= int(kKeyCount))
        return;
    if (code == NotifyCode::Released)
        return OpenFunctionMenu(controlId);
    if (code == NotifyCode::Entered)
        highlight_.PointerEntered(key);
    else if (code == NotifyCode::Left)
        highlight_.PointerLeft();
    else
        return;
    // Without both views remembered, the highlight changes but no view is switched.
    if (!topView_ || !sideView_)
        return;
    topView_->SetShown(!highlight_.SecondView());
    sideView_->SetShown(highlight_.SecondView());
    Invalidate(topView_->GetRect());
}

// Messages are tested in a fixed order: key notifications, the macro choice, the page helpers, the
// function menu, section headers, and finally the base dialog.
intptr_t CCorvexDlg::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == kMsgKeyNotify) {
        ButtonNotified(int(wParam), lParam);
        return 0;
    }
    if (message == CMacroSelectDlg::kMsgMacroChosen) {
        // Assigns only when TakeChoice hands over a choice.
        if (const auto chosen = macros_.TakeChoice(Ui().Texts()))
            AssignButton(chosen->control, chosen->assignment.name, chosen->assignment.code,
                         chosen->assignment.macro);
        return 0;
    }
    // Each helper returns true when it handled the message. The chain stops at the first helper
    // that does, so a message claimed by an earlier helper never reaches a later one.
    if (profilePage_.OnMessage(message, wParam, lParam) ||
        serviceControls_.OnMessage(message, wParam, lParam) ||
        performancePage_.OnMessage(message, wParam, lParam) ||
        dpiPage_.OnMessage(message, wParam, lParam) ||
        dpiColours_.OnMessage(message, wParam, lParam) ||
        lighting_.OnMessage(message, wParam, lParam) ||
        buttonDialogs_.Apply(message, wParam, lParam))
        return 0;
    // Dialog items are handled only while the menu is open, before the dismissal and hover tests.
    if (menu_.IsOpen() && IsDialogItemMessage(message)) {
        DialogItemChosen(message);
        return 0;
    }
    // The function menu's dismissal closes everything only when MainDismissed agrees.
    if (message == CWndPopup::DismissalMessage(CComboPopup::kKind) && menu_.MainDismissed()) {
        CloseFunctionMenu();
        return 0;
    }
    // Every hover message is consumed while the menu is open, and Hover may name a sub-list to
    // show. lParam carries the hovered row, counted from 1, which is how ShowSubmenu reads it.
    if (menu_.IsOpen() && SubmenuOfHoverMessage(message)) {
        if (const auto submenu = menu_.Hover(message))
            ShowSubmenu(*submenu, int(lParam));
        return 0;
    }
    if (menu_.IsOpen() && menu_.Submenu() != ButtonSubmenu::None &&
        message == SubmenuDismissMessage(menu_.Submenu())) {
        SubmenuDismissed();
        return 0;
    }
    // A section header's release arrives with the header's id as the message number.
    if (FindSection(int(message)) && lParam == NotifyCode::Released) {
        HeaderReleased(int(message));
        return 0;
    }
    return CDlgBase::OnMessage(message, wParam, lParam);
}

void CCorvexDlg::AssignButton(int controlId, std::u16string name, const ButtonFunction& code,
                              const MacroRecord* macro, std::u16string url) {
    const ButtonChoiceResult result =
        AssignButtonChoice(CurrentProfile(), controlId, std::move(name), code, macro,
                           std::move(url), Ui().Texts(), model_.pending);
    // Every popup closes, whichever path led here, before the timer starts and the pages refresh.
    for (int slot = 0; slot < kPopupSlots; ++slot)
        ClosePopup(slot);
    SetTimer(result.timer, result.timerMs);
    RefreshPages();
}

void CCorvexDlg::DialogItemChosen(uint32_t message) {
    // The control is taken from the menu state before CloseFunctionMenu runs. ButtonDialogs then
    // runs the shortcut, fire-key or quick-launch dialog.
    const int control = menu_.Choose();
    CloseFunctionMenu();
    if (buttonDialogs_.Open(message, control, Window()))
        return;
    if (message != CComboPopup::kOpenMacroSelect)
        return;
    // When the profile's macro limit is reached for this control, the macro selector does not
    // open; a notice is shown instead.
    if (MacroLimitReached(CurrentProfile().Keys, control))
        ShowNotice(kTooManyMacrosTextNumber);
    else
        macros_.RunSelect(Window(), control);
}

bool CCorvexDlg::RunMacroManager() {
    // Passes a getter rather than a profile, so the manager reads whichever profile is current
    // each time it asks.
    return macros_.RunManager(Window(), [this]() -> const ProfileSettings& {
        return CurrentProfile();
    });
}

void CCorvexDlg::ShowNotice(int textNumber) {
    CAttentionDlg notice(Ui(), u"", Ui().Text(size_t(textNumber)), Window());
    notice.DoModal();
}

// The profile-action timer is one-shot and is killed before its action runs. The lighting helper
// handles its own timers. The apply and warning timers are killed here, and every id not taken
// earlier is passed on to timerHandler_ when one is set.
void CCorvexDlg::OnTimer(int id) {
    if (id == kTimerProfileAction) {
        KillTimer(id);
        profilePage_.RunPendingAction();
        return;
    }
    if (lighting_.OnTimer(id))
        return;
    if (id == kTimerLeftButtonWarning || id == kTimerApply)
        KillTimer(id);
    if (timerHandler_)
        timerHandler_(id);
}

void CCorvexDlg::OpenFunctionMenu(int controlId) {
    auto* combo = ControlAs<CComboButton>(controlId);
    if (!combo)
        return;
    // All popups close first, so only one function menu exists at a time.
    for (int slot = 0; slot < kPopupSlots; ++slot)
        ClosePopup(slot);
    combo->SetPopupOpen(true);
    menu_.Open(controlId);
    // One pixel above and below the rows.
    const Size size{Ui().Scale(kMenuRows.width),
                    Ui().Scale(2 + int(MainMenu().size()) * kMenuRows.rowHeight)};
    // The origin is computed in client coordinates against the window's scaled bottom edge, then
    // converted to screen coordinates for the popup.
    const Point at = PopupOrigin(combo->GetRect(), size, Ui().Scale(kMainWindowBaseSize.height));
    const Point screen = Ui().GetPlatform().ClientToScreen(Window(), at);
    auto popup = std::make_unique<CComboPopup>(Ui());
    popup->SetChoiceHandler([this](const PopupResult& chosen) {
        MenuChosen(chosen);
    });
    // The popup reports through kMsgMenu, with the key control's id as wParam.
    SetPopup(kMenuSlot,
             CWndPopup::Open(std::move(popup), Window(),
                             {screen.x, screen.y, screen.x + size.width, screen.y + size.height},
                             kMsgMenu, uintptr_t(controlId)));
}

void CCorvexDlg::MenuChosen(const PopupResult& chosen) {
    // A choice that arrives after the menu state has closed is ignored.
    if (!menu_.IsOpen())
        return;
    const int control = menu_.Choose();
    if (auto* combo = ControlAs<CComboButton>(control))
        combo->SetPopupOpen(false);
    AssignButton(control, chosen.text, chosen.code);
}

void CCorvexDlg::CloseFunctionMenu() {
    for (int id = kFirstKeyControl; id < kFirstKeyControl + int(kKeyCount); ++id)
        if (auto* combo = ControlAs<CComboButton>(id))
            combo->SetPopupOpen(false);
    for (int slot = 0; slot < kPopupSlots; ++slot)
        ClosePopup(slot);
    Invalidate();
}

void CCorvexDlg::ShowSubmenu(ButtonSubmenu submenu, int item) {
    // Any earlier sub-list closes first, even when no new one follows.
    ClosePopup(kSubmenuSlot);
    const auto entry = std::ranges::find(kSubmenuPopups, submenu, &SubmenuPopup::submenu);
    const WindowId menu = Popup(kMenuSlot);
    if (entry == kSubmenuPopups.end() || menu == 0 || item < 1)
        return;
    Platform& platform = Ui().GetPlatform();
    // Beside the hovered row, kept above the main window's bottom edge like the menu itself.
    const Rect menuRect = platform.WindowRect(menu);
    // The row's top is the menu's top plus one frame pixel plus (item - 1) rows. Item 3 with rows
    // of 20 gives the menu top plus Scale(41).
    const int rowTop = menuRect.top + Ui().Scale(1 + (item - 1) * kMenuRows.rowHeight);
    const Size size{Ui().Scale(kMenuRows.width),
                    Ui().Scale(2 + SubmenuRows(submenu) * kMenuRows.rowHeight)};
    // Converted to screen coordinates, because the menu's rect and the row top are in screen
    // coordinates.
    const int windowBottom =
        platform.ClientToScreen(Window(), {0, Ui().Scale(kMainWindowBaseSize.height)}).y;
    // A zero-height anchor at the row's top that spans the menu, so the sub-list opens at the
    // menu's right edge.
    const Point at =
        PopupOrigin({menuRect.left, rowTop, menuRect.right, rowTop}, size, windowBottom);
    std::unique_ptr<CListPopup> popup = entry->make(Ui());
    popup->SetChoiceHandler([this](const PopupResult& chosen) {
        MenuChosen(chosen);
    });
    // The sub-list reports through the same kMsgMenu, carrying the menu's key control as wParam.
    SetPopup(kSubmenuSlot, CWndPopup::Open(std::move(popup), Window(),
                                           {at.x, at.y, at.x + size.width, at.y + size.height},
                                           kMsgMenu, uintptr_t(menu_.Control())));
}

void CCorvexDlg::SubmenuDismissed() {
    const WindowId menu = Popup(kMenuSlot);
    Platform& platform = Ui().GetPlatform();
    // Whether the cursor is over the main menu decides, through SubmenuDismissed, between closing
    // everything and closing only the sub-list.
    const bool overMenu = menu != 0 && platform.WindowRect(menu).Contains(platform.CursorPos());
    if (menu_.SubmenuDismissed(overMenu))
        CloseFunctionMenu();
    else
        ClosePopup(kSubmenuSlot);
}
