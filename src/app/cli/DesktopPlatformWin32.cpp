#include "DesktopPlatform.h"
#include "mainwnd/MainWindowIds.h"
#include "platform/win32/Win32DiskFlush.h"
#include "platform/win32/Win32Platform.h"
#include "text/CStdioFileEx.h"

// The skins lie beside the .exe, which is the backend's own choice of program folder.
std::unique_ptr<Platform> MakeDesktopPlatform(int&, char**) {
    Win32PlatformOptions options;
    options.handOverMessage = kMsgHandOver;
    std::unique_ptr<Platform> platform = MakeWin32Platform(options);
    CStdioFileEx::SetDiskFlush(&FlushToDisk);
    return platform;
}
