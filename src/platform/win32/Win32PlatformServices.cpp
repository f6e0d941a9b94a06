#include "device/hid/HidNativeBus.h"
#include "platform/win32/Win32Convert.h"
#include "platform/win32/Win32Edit.h"
#include "platform/win32/Win32Font.h"
#include "platform/win32/Win32Gdiplus.h"
#include "platform/win32/Win32Image.h"
#include "platform/win32/Win32MemoryDc.h"
#include "platform/win32/Win32PlatformBackend.h"
#include "platform/win32/Win32Strings.h"

#include <shlobj.h>

#include <filesystem>
#include <vector>

// Start and end, screen, pictures, fonts, edit fields, tray and menus, shell services, single
// instance, folders, key capture, time.

namespace {

constexpr wchar_t kSeparator = L'\\';
// Where the module file name is read; longer paths are taken in a larger buffer.
constexpr DWORD kPathBuffer = 1000;
constexpr const wchar_t* kMouseSettingsProgram = L"rundll32.exe";
constexpr const wchar_t* kMouseSettingsArguments = L"shell32.dll,Control_RunDLL main.cpl,,2";
// ShellExecuteW reports success with a value above 32.
constexpr INT_PTR kShellExecuteOk = 32;

std::u16string WithSeparator(std::u16string folder) {
    if (!folder.empty() && folder.back() != kSeparator && folder.back() != u'/') {
        folder.push_back(kSeparator);
    }
    return folder;
}

std::u16string ModuleFolder() {
    std::vector<wchar_t> buffer(kPathBuffer);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0) {
            return {};
        }
        if (length < buffer.size()) {
            std::u16string path = FromWide(buffer.data(), length);
            return path.substr(0, path.find_last_of(u"\\/") + 1);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::u16string ApplicationData() {
    wchar_t folder[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK) {
        return {};
    }
    return WithSeparator(FromWide(folder));
}

bool ShellExecuted(HINSTANCE result) {
    return reinterpret_cast<INT_PTR>(result) > kShellExecuteOk;
}

} // namespace

// The program scales itself from the screen's real size, so the system must not stretch it.
Win32Platform::Win32Platform(Win32PlatformOptions options)
    : programFolder_(
          WithSeparator(options.programFolder.empty() ? ModuleFolder() : options.programFolder)),
      userDataBase_(
          WithSeparator(options.userDataBase.empty() ? ApplicationData() : options.userDataBase)),
      handOverMessage_(options.handOverMessage), tasks_(std::make_unique<Win32TaskQueue>()) {
    SetProcessDPIAware();
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gdiplusToken_, &input, nullptr);
    Win32Window::RegisterClasses();
}

// Handlers belong to the program and may be gone already, so none is called here.
Win32Platform::~Win32Platform() {
    StopKeyCapture();
    tray_.Remove();
    for (auto it = windows_.All().rbegin(); it != windows_.All().rend(); ++it) {
        Win32Window::Retire(it->second.native);
    }
    windows_.Clear();
    tasks_.reset();
    for (const auto& [key, icon] : icons_) {
        if (icon) {
            DestroyIcon(icon);
        }
    }
    Gdiplus::GdiplusShutdown(gdiplusToken_);
}

// ---- Screen ----

Size Win32Platform::FullScreenSize() const {
    return {GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN)};
}

Rect Win32Platform::WorkArea() const {
    RECT area{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
        return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    return FromRECT(area);
}

int Win32Platform::LogicalDpi() const {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

// What the program's own window shows there, as it painted it; elsewhere the screen, which an
// X server without a compositor does not give to Wine.
Colour Win32Platform::ScreenPixel(Point screen) const {
    HWND under = GetAncestor(WindowFromPoint(ToPOINT(screen)), GA_ROOT);
    if (const Win32Window* window = Win32Window::FromHwnd(under)) {
        POINT client = ToPOINT(screen);
        ::ScreenToClient(under, &client);
        if (const std::optional<Colour> pixel = window->FramePixel(FromPOINT(client))) {
            return *pixel;
        }
    }
    HDC dc = GetDC(nullptr);
    const COLORREF colour = GetPixel(dc, screen.x, screen.y);
    ReleaseDC(nullptr, dc);
    return colour == CLR_INVALID ? 0 : Colour(colour);
}

// ---- Pictures and fonts ----

std::unique_ptr<Image> Win32Platform::LoadImageFile(const std::u16string& path) {
    return ReadWin32ImageFile(path);
}

std::unique_ptr<Image> Win32Platform::LoadResourceImage(int id) {
    return ReadResourceImage(id);
}

HICON Win32Platform::Icon(int iconId, int size) {
    const auto key = std::make_pair(iconId, size);
    auto found = icons_.find(key);
    if (found == icons_.end()) {
        auto* icon =
            static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId),
                                          IMAGE_ICON, size, size, size == 0 ? LR_DEFAULTSIZE : 0));
        found = icons_.emplace(key, icon).first;
    }
    return found->second;
}

std::unique_ptr<Image> Win32Platform::CreateImage(Size size) {
    return Win32Image::Make({std::max(size.width, 0), std::max(size.height, 0)});
}

void Win32Platform::PaintInto(Image& image, const std::function<void(Surface&)>& paint) {
    auto* own = dynamic_cast<Win32Image*>(&image);
    if (!own || !paint) {
        return;
    }
    {
        const Win32MemoryDc memory(nullptr, *own);
        Win32Surface surface(memory.Get(), own->GetSize(), [this](int iconId) {
            return Icon(iconId, 0);
        });
        paint(surface);
    }
    own->MakeOpaque();
}

std::unique_ptr<Font> Win32Platform::MakeFont(const FontRequest& request) {
    return std::make_unique<Win32Font>(request);
}

FontRequest Win32Platform::DefaultGuiFont() const {
    LOGFONTW attributes{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof attributes, &attributes);
    return {FromWide(attributes.lfFaceName), int(attributes.lfHeight),  0,
            int(attributes.lfWeight),        int(attributes.lfCharSet), 0};
}

Size Win32Platform::MeasureText(const std::u16string& text, const Font& font) const {
    std::unique_ptr<Win32Font> scratch;
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, FontHandleOf(font, scratch));
    SIZE extent{};
    GetTextExtentPoint32W(dc, Wide(text), int(text.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return {int(extent.cx), int(metrics.tmHeight)};
}

std::unique_ptr<EditField> Win32Platform::CreateEdit(WindowId parent, int id, const Rect& rect,
                                                     const Font& font, const EditStyle& style) {
    HWND hwnd = Handle(parent);
    if (!hwnd) {
        return nullptr;
    }
    std::unique_ptr<Win32Font> scratch;
    return Win32Edit::Create(hwnd, id, rect, FontHandleOf(font, scratch), style);
}

// ---- Tray and menus ----

bool Win32Platform::AddTrayIcon(WindowId window, int iconId, const std::u16string& tip,
                                uint32_t callbackMessage) {
    HWND hwnd = Handle(window);
    if (!hwnd || !tray_.Add(hwnd, iconId, Icon(iconId, GetSystemMetrics(SM_CXSMICON)), tip,
                            callbackMessage)) {
        windows_.TrayRefused(window);
        return false;
    }
    windows_.TrayAdded(window);
    return true;
}

void Win32Platform::RemoveTrayIcon(WindowId window) {
    if (windows_.TakeTray(window)) {
        tray_.Remove();
    }
}

// The owner comes to the foreground first, or the menu would not close when the user clicks
// elsewhere.
int Win32Platform::PopupMenu(WindowId window, const std::vector<MenuItem>& items, Point screen) {
    HWND hwnd = Handle(window);
    HMENU menu = CreatePopupMenu();
    if (!hwnd || !menu) {
        if (menu) {
            DestroyMenu(menu);
        }
        return 0;
    }
    for (const MenuItem& item : items) {
        if (item.command == 0) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu, MF_STRING, UINT_PTR(item.command), Wide(item.text));
        }
    }
    SetForegroundWindow(hwnd);
    const int command = int(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                           screen.x, screen.y, 0, hwnd, nullptr));
    PostMessageW(hwnd, WM_NULL, 0, 0);
    DestroyMenu(menu);
    if (command != 0) {
        Post(window, Msg::Command, uintptr_t(command), 0);
    }
    return command;
}

// ---- Shell ----

bool Win32Platform::ShellOpen(const std::u16string& target) {
    if (target.empty()) {
        return false;
    }
    return ShellExecuted(
        ShellExecuteW(nullptr, L"open", Wide(target), nullptr, nullptr, SW_SHOWNORMAL));
}

bool Win32Platform::LaunchProgram(const std::u16string& path) {
    const std::filesystem::path file(path);
    std::error_code error;
    if (!file.is_absolute() || !std::filesystem::is_regular_file(file, error)) {
        return false;
    }
    const std::u16string folder = file.parent_path().u16string();
    return ShellExecuted(
        ShellExecuteW(nullptr, L"open", Wide(path), nullptr, Wide(folder), SW_SHOWNORMAL));
}

bool Win32Platform::OpenMouseSettings() {
    return ShellExecuted(ShellExecuteW(nullptr, L"open", kMouseSettingsProgram,
                                       kMouseSettingsArguments, nullptr, SW_RESTORE));
}

// ---- Single instance ----

bool Win32Platform::ClaimSingleInstance(const std::u16string& name) {
    return instance_.Claim(name, Win32Window::kMainClass, handOverMessage_);
}

// The later instance sends the main window the message; it reaches the handler like any
// numbered message.
void Win32Platform::SetHandOverWindow(WindowId window, uint32_t handOverMessage) {
    (void)window;
    handOverMessage_ = handOverMessage;
}

// ---- Folders ----

std::u16string Win32Platform::CurrentFolder() const {
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    std::vector<wchar_t> buffer(length + 1, L'\0');
    const DWORD read = GetCurrentDirectoryW(DWORD(buffer.size()), buffer.data());
    return WithSeparator(FromWide(buffer.data(), read));
}

bool Win32Platform::EnsureFolder(const std::u16string& path) {
    if (path.empty()) {
        return false;
    }
    const std::filesystem::path folder(path);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

// ---- Key capture ----

bool Win32Platform::StartKeyCapture(WindowId window) {
    if (!IsWindow(window)) {
        return false;
    }
    keyCaptureWindow_ = window;
    if (!keyHook_) {
        keyHook_ = std::make_unique<Win32KeyHook>([this](int vk, bool release, uint32_t time) {
            Post(keyCaptureWindow_, Msg::CapturedKey, uintptr_t(vk & 0xFF),
                 intptr_t((time & ~kKeyReleaseBit) | (release ? kKeyReleaseBit : 0)));
        });
    }
    return keyHook_->Start();
}

void Win32Platform::StopKeyCapture() {
    if (keyHook_) {
        keyHook_->Stop();
    }
    keyCaptureWindow_ = 0;
}

// ---- Time, threads, devices ----

uint32_t Win32Platform::NowMs() const {
    return uint32_t(GetTickCount64());
}

void Win32Platform::SleepMs(int ms) {
    Sleep(DWORD(std::max(ms, 0)));
}

void Win32Platform::RaiseThreadPriority() {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
}

std::unique_ptr<HidBus> Win32Platform::NativeHidBus() {
    return MakeNativeHidBus();
}
