/*
 * Runs the profile list popup, the per-profile action menu and the actions chosen from it. The
 * list button's press and release, together with ListDismissed, decide whether a click opens the
 * list or closes it. A left click on a row switches the current profile and tells the device when
 * device services exist. A right click opens the action menu beside that row. A chosen action is
 * stored, both popups close, and a timer is started. RunPendingAction later runs the action once:
 * import, export, edit or delete. Import, edit and delete save everything and refresh the pages on
 * success.
 */
#include "mainwnd/ProfilePage.h"

#include "dialogs/CAttentionDlg.h"
#include "mainwnd/CCorvexDlg.h"
#include "mainwnd/CEditProfileDlg.h"
#include "mainwnd/DeviceServices.h"
#include "mainwnd/MainWindowIds.h"
#include "mainwnd/ProfileShowList.h"
#include "settings/ProfileFile.h"
#include "settings/ProfileFiles.h"
#include "settings/SettingsStore.h"
#include "ui/CComboProfilePopup.h"
#include "ui/CProfileRKeyPopup.h"
#include "ui/UiContext.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

// The function menu keeps slots 0 and 1.
constexpr int kListSlot = 2;
// Slots in the window's popup table for the list and the menu; CloseAll closes both.
constexpr int kMenuSlot = 3;

// The list: a header row and a row per show-list position, a pixel of frame above and below.
constexpr int kListWidth = 230;
constexpr int kListRow = 25;
// The header row plus the popup's profile rows.
constexpr int kListRows = 1 + CComboProfilePopup::kProfileRows;
// Popup item numbers start their profile rows here; subtracting this gives a show-list position.
constexpr int kFirstProfileItem = 2;
constexpr int kMenuWidth = 162;
constexpr int kMenuRow = 22;
constexpr int kMenuRows = 4;
// Codes below this count are turned into an Action; higher codes are ignored.
constexpr int kActions = 4;

constexpr const char16_t* kHeaderPicture = u"skins\\header2_nr.png";
// A language file seeded before this text existed lacks it.
constexpr const char16_t* kNotAProfileFile = u"Not a profile file; nothing was imported.";

// Sizes are scaled per pixel. At scale 1 the menu is 162 wide and 2 + 4 × 22 = 90 high.
Size PopupSize(const UiContext& ui, int width, int row, int rows) {
    return {ui.Scale(width), 2 * ui.Scale(1) + rows * ui.Scale(row)};
}

// Below the anchor, or above it when the work area ends first.
Point BelowOrAbove(const Rect& anchor, Size popup, const Rect& workArea) {
    // Example: anchor bottom 700, popup height 90, work-area bottom 760 gives y 700. With a
    // work-area bottom of 780 instead of 760 the popup still fits; with 780 as the anchor bottom
    // it would not, and y becomes anchor.top − 90.
    const bool fits = anchor.bottom + popup.height <= workArea.bottom;
    return {anchor.left, fits ? anchor.bottom : anchor.top - popup.height};
}

// To the right of the anchor, top-aligned, moved up so it stays in the work area.
Point Beside(const Rect& anchor, Size popup, const Rect& workArea) {
    // The top is clamped into the work area. With anchor top 740, height 90 and work-area bottom
    // 800, y is min(740, 710) = 710. The max keeps a popup taller than the work area at its top.
    return {anchor.right,
            std::max(workArea.top, std::min(anchor.top, workArea.bottom - popup.height))};
}

Rect At(Point origin, Size size) {
    return {origin.x, origin.y, origin.x + size.width, origin.y + size.height};
}

} // namespace

ProfilePage::ProfilePage(CCorvexDlg& window, ProfileTable& profiles, SettingsStore& settings,
                         DeviceServices* device)
    : window_(window), profiles_(profiles), settings_(settings), device_(device) {}

bool ProfilePage::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == uint32_t(kProfileListButton)) {
        ButtonNotified(lParam);
    } else if (message == kMsgProfileList) {
        if (wParam == CComboProfilePopup::kLeftChoice)
            SwitchTo(size_t(lParam - kFirstProfileItem));
        else if (wParam == CComboProfilePopup::kRightChoice)
            OpenActionMenu(int(lParam));
    } else if (message == CWndPopup::DismissalMessage(CComboProfilePopup::kKind)) {
        ListDismissed();
    } else if (message == CWndPopup::DismissalMessage(CProfileRKeyPopup::kKind)) {
        MenuDismissed();
    } else {
        return false;
    }
    return true;
}

// The press that closes an open list must not open it again at its release. The list may go
// before the press arrives (it lost the activation to the press) or after it.
void ProfilePage::ButtonNotified(intptr_t code) {
    if (code == NotifyCode::Pressed) {
        // The press closes the list if the list is open now or if ListDismissed saw this same
        // press close it. The latter flag is consumed here, so a later press starts clean.
        pressClosesList_ = ListOpen() || listClosedByPress_;
        listClosedByPress_ = false;
    } else if (code == NotifyCode::Released) {
        if (pressClosesList_)
            CloseAll();
        else
            OpenList();
        // Reset after each release so the next release is judged by its own press.
        pressClosesList_ = false;
    }
}

bool ProfilePage::ListOpen() const {
    const WindowId list = window_.Popup(kListSlot);
    // A stored window id can outlive its window, so the platform is asked whether the id still
    // names one.
    return list != 0 && window_.Ui().GetPlatform().IsWindow(list);
}

void ProfilePage::OpenList() {
    // Any open list and menu are closed first, so at most one list exists.
    CloseAll();
    const CControlBase* button = window_.FindControl(kProfileListButton);
    if (!button)
        return;
    UiContext& ui = window_.Ui();
    Platform& platform = ui.GetPlatform();
    auto list = std::make_unique<CComboProfilePopup>(ui, kHeaderPicture);
    const ProfileListRows rows = ShownProfiles(settings_, profiles_);
    for (size_t k = 0; k < rows.names.size(); ++k)
        list->SetProfileName(int(k), rows.names[k]);
    // Row 0 is the header.
    list->SetCurrentRow(rows.currentPosition ? int(*rows.currentPosition) + 1 : -1);
    const Rect anchor = button->GetRect();
    const Point topLeft = platform.ClientToScreen(window_.Window(), {anchor.left, anchor.top});
    // The button's client rect is moved by the client-to-screen shift of its top-left corner,
    // giving the button's rect on screen.
    const Rect screen = anchor.Offset(topLeft.x - anchor.left, topLeft.y - anchor.top);
    const Size size = PopupSize(ui, kListWidth, kListRow, kListRows);
    window_.SetPopup(kListSlot,
                     CWndPopup::Open(std::move(list), window_.Window(),
                                     At(BelowOrAbove(screen, size, platform.WorkArea()), size),
                                     kMsgProfileList, 0));
}

void ProfilePage::SwitchTo(size_t position) {
    // A position with no shown profile, such as the header, does nothing, and the list stays open.
    const std::optional<unsigned> profile = ShownProfileAt(settings_, position);
    if (!profile)
        return;
    CloseAll();
    settings_.SetCurrentProfile(*profile);
    window_.RefreshPages();
    // Settings and pages change whether or not device services exist; only the device call needs
    // them.
    if (device_)
        device_->SwitchProfile(*profile);
}

void ProfilePage::OpenActionMenu(int item) {
    const std::optional<unsigned> target =
        ShownProfileAt(settings_, size_t(item - kFirstProfileItem));
    const WindowId list = window_.Popup(kListSlot);
    // Without a shown profile at the item, or without an open list to anchor to, no menu opens.
    if (!target || list == 0)
        return;
    window_.ClosePopup(kMenuSlot);
    UiContext& ui = window_.Ui();
    Platform& platform = ui.GetPlatform();
    const Rect listRect = platform.WindowRect(list);
    // Item 2, the first profile row, lands one row below the top frame: top + Scale(1) +
    // Scale(25).
    const int rowTop = listRect.top + ui.Scale(1) + (item - 1) * ui.Scale(kListRow);
    const Size size = PopupSize(ui, kMenuWidth, kMenuRow, kMenuRows);
    const Point at =
        Beside({listRect.left, rowTop, listRect.right, rowTop}, size, platform.WorkArea());
    auto menu = std::make_unique<CProfileRKeyPopup>(ui);
    const unsigned profile = *target;
    // The handler captures the profile number rather than the position, so the target is fixed
    // when the menu opens.
    menu->SetChoiceHandler([this, profile](const PopupResult& chosen) {
        ActionChosen(profile, chosen);
    });
    window_.SetPopup(kMenuSlot, CWndPopup::Open(std::move(menu), window_.Window(), At(at, size),
                                                kMsgProfileAction, 0));
}

// The popup's result is read during the call, the only time it is valid.
void ProfilePage::ActionChosen(unsigned profile, const PopupResult& chosen) {
    // Only the first byte of the result code picks the action.
    const uint8_t action = chosen.code.bytes[0];
    if (action >= kActions)
        return;
    // The action is kept for RunPendingAction, and the timer started below is set for it after the
    // popups close.
    pending_ = Pending{Action(action), profile};
    CloseAll();
    window_.Ui().GetPlatform().SetTimer(window_.Window(), kTimerProfileAction, kProfileActionMs);
}

// The action menu took the activation from the list: the list stays while the menu is up.
void ProfilePage::ListDismissed() {
    if (window_.Popup(kMenuSlot) != 0)
        return;
    Platform& platform = window_.Ui().GetPlatform();
    const CControlBase* button = window_.FindControl(kProfileListButton);
    const Point cursor = platform.ScreenToClient(window_.Window(), platform.CursorPos());
    // A held left button over the list button means the press on it caused this dismissal.
    // ButtonNotified then treats that press as closing the list.
    listClosedByPress_ =
        platform.IsLeftButtonDown() && button && button->GetRect().Contains(cursor);
    window_.ClosePopup(kListSlot);
}

// Back on the list only the menu goes; anywhere else both.
void ProfilePage::MenuDismissed() {
    Platform& platform = window_.Ui().GetPlatform();
    const WindowId list = window_.Popup(kListSlot);
    if (list != 0 && platform.WindowRect(list).Contains(platform.CursorPos()))
        window_.ClosePopup(kMenuSlot);
    else
        CloseAll();
}

void ProfilePage::CloseAll() {
    window_.ClosePopup(kMenuSlot);
    window_.ClosePopup(kListSlot);
}

void ProfilePage::RunPendingAction() {
    if (!pending_)
        return;
    const Pending action = *pending_;
    // Cleared before running, so each stored action runs at most once even if RunPendingAction is
    // called again while it runs.
    pending_.reset();
    Run(action.action, action.target);
}

void ProfilePage::Run(Action action, unsigned target) {
    switch (action) {
    case Action::Import:
        return Import(target);
    case Action::Export:
        return Export(target);
    case Action::Edit:
        return Edit(target);
    case Action::Delete:
        return Delete(target);
    }
}

FileDialogRequest ProfilePage::FileRequest(int titleText) const {
    // The title comes from the language text named by titleText; the remaining fields carry the
    // psf strings.
    return {window_.Ui().Text(size_t(titleText)), u"psf file", u"psf", u".psf", u""};
}

// Read into a copy first: a file that is not a whole profile changes nothing, neither the
// profile nor any file.
void ProfilePage::Import(unsigned target) {
    const auto path = window_.Ui().GetPlatform().OpenFileDialog(window_.Window(),
                                                                FileRequest(kTextProfileImport));
    if (!path)
        return;
    // On a failed read the copy is simply dropped.
    auto imported = std::make_unique<ProfileSettings>(profiles_[target]);
    if (!ProfileFile::Read(*imported, std::filesystem::path(*path))) {
        std::u16string message = window_.Ui().Text(kTextNotAProfileFile);
        // Falls back to the built-in text when the language file has none.
        CAttentionDlg notice(window_.Ui(), u"", message.empty() ? kNotAProfileFile : message,
                             window_.Window());
        notice.DoModal();
        return;
    }
    // Only a full read replaces the table entry, and only then are settings and profile files
    // saved.
    profiles_[target] = std::move(*imported);
    SaveAndRefresh();
}

// The file is written beside its place and renamed over it, so no half-written file stays.
void ProfilePage::Export(unsigned target) {
    const auto path = window_.Ui().GetPlatform().SaveFileDialog(window_.Window(),
                                                                FileRequest(kTextProfileExport));
    // A cancelled dialog writes nothing.
    if (path)
        ProfileFile::Write(profiles_[target], std::filesystem::path(*path));
}

void ProfilePage::Edit(unsigned target) {
    CEditProfileDlg edit(window_.Ui(), profiles_[target], window_.Window());
    // Only an OK result saves and refreshes.
    if (edit.DoModal() == DialogResult::Ok)
        SaveAndRefresh();
}

void ProfilePage::Delete(unsigned target) {
    switch (DeleteShownProfile(settings_, target)) {
    // The current profile is never deleted; a notice is shown instead and nothing is saved.
    case DeleteOutcome::RefusedCurrent:
        window_.ShowNotice(kTextCurrentNotDeleted);
        return;
    // A profile that is not in the show list leaves everything unchanged.
    case DeleteOutcome::NotShown:
        return;
    case DeleteOutcome::Deleted:
        SaveAndRefresh();
        return;
    }
}

void ProfilePage::SaveAndRefresh() {
    // Settings are saved with the current profile, then every profile file is written, then the
    // pages show the result.
    settings_.SaveSettings(settings_.GetCurrentProfile());
    ProfileFiles(profiles_, settings_, window_.Ui().Texts()).SaveAllProfiles();
    window_.RefreshPages();
}
