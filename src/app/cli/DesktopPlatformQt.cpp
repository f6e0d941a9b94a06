/*
 * Makes the Qt platform with the resolved program folder and installs the disk flush for the text
 * files.
 */
#include "DesktopPlatform.h"
#include "app/AppFolders.h"
#include "platform/qt/QtDiskFlush.h"
#include "platform/qt/QtPlatform.h"
#include "text/CStdioFileEx.h"

#include <filesystem>

namespace {

std::u16string ExecutableFolder() {
    std::error_code error;
    // On failure the error is ignored and an empty path results.
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().u16string();
}

} // namespace

std::unique_ptr<Platform> MakeDesktopPlatform(int& argc, char** argv) {
    QtPlatformOptions options;
    // The folder is resolved from the executable's folder and the build's assets folder.
    options.programFolder = ResolveProgramFolder(
        ExecutableFolder(), std::filesystem::path(CORVEX_ASSETS_DIR).u16string());
    std::unique_ptr<Platform> platform = MakeQtPlatform(argc, argv, options);
    // Installed after the platform is made, before any text file is written through it.
    CStdioFileEx::SetDiskFlush(&FlushToDisk);
    return platform;
}
