#include "platform/win32/Win32PlatformBackend.h"
#include "platform/win32/Win32Strings.h"

#include <commdlg.h>
#include <vector>

// The standard open and save dialogs.

namespace {

// What the dialog holds for the chosen path.
constexpr size_t kPathBuffer = 32768;

// "psf file(*.psf)" and its pattern, each ending in a zero, the list ending in another.
std::u16string FilterOf(const FileDialogRequest& request) {
    if (request.extension.empty()) {
        return std::u16string(u"*.*\0*.*\0", 8) + u'\0';
    }
    const std::u16string pattern = u"*." + request.extension;
    const std::u16string name =
        request.filterName.empty() ? pattern : request.filterName + u"(" + pattern + u")";
    std::u16string filter = name;
    filter.push_back(u'\0');
    filter += pattern;
    filter.push_back(u'\0');
    filter.push_back(u'\0');
    return filter;
}

std::optional<std::u16string> Run(HWND owner, const FileDialogRequest& request, bool save) {
    std::vector<wchar_t> path(kPathBuffer, L'\0');
    const std::u16string& initial = request.initialName;
    std::copy_n(initial.begin(), std::min(initial.size(), path.size() - 1), path.begin());
    const std::u16string filter = FilterOf(request);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = Wide(filter);
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = DWORD(path.size());
    dialog.lpstrInitialDir = request.startFolder.empty() ? nullptr : Wide(request.startFolder);
    dialog.lpstrTitle = request.title.empty() ? nullptr : Wide(request.title);
    dialog.lpstrDefExt = request.extension.empty() ? nullptr : Wide(request.extension);
    // A save dialog asks before it replaces a file; it cannot insist on one that exists, or
    // nothing new could ever be saved.
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER | OFN_HIDEREADONLY |
                   (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (!chosen) {
        return std::nullopt;
    }
    return FromWide(path.data());
}

} // namespace

std::optional<std::u16string> Win32Platform::OpenFileDialog(WindowId owner,
                                                            const FileDialogRequest& request) {
    return Run(Handle(owner), request, false);
}

std::optional<std::u16string> Win32Platform::SaveFileDialog(WindowId owner,
                                                            const FileDialogRequest& request) {
    return Run(Handle(owner), request, true);
}
