/*
 * Collects a program path for the quick-launch function. Browse fills path_ and name_ from the
 * platform's open dialog and shows the path. Confirm, reached from the OK button or Enter, ends
 * the dialog and sends the owner the path and a FunctionResult built from name_. The window is in
 * the secondary-window table from OnInitDialog until OnDestroyed. Controls are built once, at the
 * base's request, from base-pixel rectangles scaled by the UI context.
 */
#include "dialogs/CQuickLaunchDlg.h"

#include "dialogs/SecondaryWindowTable.h"
#include "ui/CImageButton.h"
#include "ui/CStaticText.h"
#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

namespace {

constexpr Rect kTitleRect{20, 3, 230, 27};
constexpr Rect kCloseRect{405, 4, 420, 19};
constexpr Rect kPromptRect{10, 40, 360, 64};
constexpr Rect kPathRect{20, 70, 370, 94};
constexpr Rect kBrowseRect{395, 70, 417, 88};
constexpr Rect kOkRect{250, 110, 319, 130};
constexpr Rect kCancelRect{350, 110, 419, 130};
constexpr Colour kTitleColour = 0xFFFFFF;
constexpr Colour kPromptColour = 0xFFFFFF;
constexpr Colour kPathColour = 0xB4B4B4;
constexpr int kEnter = 0x0D;
constexpr int kEscape = 0x1B;

// The open dialog offers what can be started: on Windows ".exe" files, elsewhere the platform's
// programs (executables, scripts, desktop entries).
FileDialogRequest ProgramRequest(const std::u16string& startFolder) {
    FileDialogRequest request;
    request.filterName = u"exe file";
    request.extension = u"exe";
    request.initialName = u"ab.exe";
    request.startFolder = startFolder;
    request.programs = true;
    return request;
}

std::u16string FileNameOf(const std::u16string& path) {
    // Both separators are searched. For example, "C:\Tools\app.exe" gives "app.exe", and a path
    // with no separator is returned whole.
    const size_t slash = path.find_last_of(u"/\\");
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

} // namespace

CQuickLaunchDlg::CQuickLaunchDlg(UiContext& ui, WindowId owner) : CDlgBase(ui, owner) {
    SetWindowSize(ui.Scale(kWidth), ui.Scale(kHeight));
}

bool CQuickLaunchDlg::OnInitDialog() {
    CDlgBase::OnInitDialog();
    frame_.Load(Ui(), u"skins\\Frame_launch.bmp");
    // Added here and removed in OnDestroyed, so the table holds the window only while it exists.
    SecondaryWindows().Add(Window());
    return true;
}

void CQuickLaunchDlg::CreateControls(int, int, int, int) {
    if (ControlsCreated())
        return;
    SetControlsCreated();
    UiContext& ui = Ui();
    const uint32_t single = TextFlag::Left | TextFlag::VCenter | TextFlag::SingleLine;
    Add<CStaticText>(0, kTitle, ui.Scale(kTitleRect), ui.Text(kTitleText), kTitleColour, single);
    AddCloseButton(kCloseRect);
    Add<CStaticText>(0, kPrompt, ui.Scale(kPromptRect), ui.Text(kPromptText), kPromptColour,
                     single);
    // The path label starts empty and only Browse fills it.
    Add<CStaticText>(0, kPath, ui.Scale(kPathRect), u"", kPathColour, single);
    // The browse button has no caption; only its images show it.
    auto* browse = Add<CImageButton>(0, kBrowseButton, ui.Scale(kBrowseRect), u"", 0);
    browse->LoadImages(u"skins\\Launch_nr.png", u"skins\\Launch_ov.png");
    const uint32_t caption = TextFlag::Center | kCaptionFormat;
    auto* ok = Add<CImageButton>(0, kOkButton, ui.Scale(kOkRect), ui.Text(kOkText), caption);
    ok->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
    auto* cancel =
        Add<CImageButton>(0, kCancelButton, ui.Scale(kCancelRect), ui.Text(kCancelText), caption);
    cancel->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
}

void CQuickLaunchDlg::Draw(Surface& surface, const Rect& client) {
    FillSolid(surface, client, BackgroundColour());
    frame_.Draw(surface, Ui().Scale(Rect{0, 0, kWidth, kHeight}));
    DrawControls(surface, client);
}

intptr_t CQuickLaunchDlg::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Buttons report through OnMessage, with the control id as the message and the notification
    // code in lParam; only releases act.
    if (message == kBrowseButton && lParam == NotifyCode::Released) {
        Browse();
        return 0;
    }
    if (message == kOkButton && lParam == NotifyCode::Released) {
        Confirm();
        return 0;
    }
    return CDlgBase::OnMessage(message, wParam, lParam);
}

// Enter confirms what is shown rather than dropping it; Esc cancels.
bool CQuickLaunchDlg::OnKeyDown(int vk) {
    if (vk == kEnter) {
        Confirm();
        return true;
    }
    if (vk == kEscape) {
        EndDialog(DialogResult::Cancel);
        return true;
    }
    return false;
}

void CQuickLaunchDlg::OnDestroyed() {
    // Removed with the same Window() value that OnInitDialog added, before the base's handling
    // runs.
    SecondaryWindows().Remove(Window());
    CDlgBase::OnDestroyed();
}

// A cancelled open dialog keeps the previous choice.
void CQuickLaunchDlg::Browse() {
    Platform& platform = Ui().GetPlatform();
    const auto chosen = platform.OpenFileDialog(Window(), ProgramRequest(platform.CurrentFolder()));
    // An empty choice is treated like a cancelled one, so path_, name_ and the shown path stay as
    // they were.
    if (!chosen || chosen->empty())
        return;
    path_ = *chosen;
    // The name kept for the function is only the file part of the path.
    name_ = FileNameOf(path_);
    if (auto* shown = dynamic_cast<CStaticText*>(FindControl(kPath))) {
        shown->SetDisplayText(path_);
        Invalidate(shown->GetRect());
    }
}

// The result outlives the window: the owner gets it after the dialog has ended.
void CQuickLaunchDlg::Confirm() {
    // The owner is looked up before EndDialog, while this window is still there to ask about.
    const WindowId owner = Ui().GetPlatform().Owner(Window());
    EndDialog(DialogResult::Ok);
    // The code bytes are kFunctionType, kQuickLaunch and a fixed 0x00.
    const FunctionResult result{name_, {{kFunctionType, kQuickLaunch, 0x00}}};
    // result is a local, so the lParam pointer is valid only until Send returns; wParam points at
    // path_ in this dialog.
    Ui().GetPlatform().Send(owner, kResultMessage, reinterpret_cast<uintptr_t>(&path_),
                            reinterpret_cast<intptr_t>(&result));
}
