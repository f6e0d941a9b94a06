/*
 * Picks the UI scale from the screen size, the DPI factor, and the centred rectangle of the main
 * window.
 */
#include "app/ScreenScale.h"

#include "mainwnd/MainWindowLayout.h"

namespace ScreenScale {

float UiScaleFor(Size fullScreen) {
    // 2560 x 1440 fails here because its height is not above 1600, then passes the next test and
    // gets 1.5.
    if (fullScreen.width > 2400 && fullScreen.height > 1600)
        return 2.0f;
    if (fullScreen.width > 1800 && fullScreen.height > 1200)
        return 1.5f;
    return 1.0f;
}

float DpiScaleFor(int logicalDpi) {
    // A DPI of zero or less gives 1.
    return logicalDpi > 0 ? static_cast<float>(logicalDpi) / 96.0f : 1.0f;
}

Rect MainWindowRect(Size fullScreen, float uiScale) {
    const int w = static_cast<int>(float(kMainWindowBaseSize.width) * uiScale);
    const int h = static_cast<int>(float(kMainWindowBaseSize.height) * uiScale);
    // A side no larger than the screen is centred, otherwise it starts at 0.
    const int x = fullScreen.width > w ? static_cast<int>((fullScreen.width - w) * 0.5) : 0;
    const int y = fullScreen.height > h ? static_cast<int>((fullScreen.height - h) * 0.5) : 0;
    return {x, y, x + w, y + h};
}

} // namespace ScreenScale
