#pragma once

#include "platform/Geometry.h"

#include <windows.h>

// Conversions between the platform layer's plain types and the Windows API's.

inline RECT ToRECT(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

inline Rect FromRECT(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

inline Point FromPOINT(const POINT& p) {
    return {p.x, p.y};
}

inline POINT ToPOINT(Point p) {
    return {p.x, p.y};
}

// Client coordinates packed into a mouse message's lParam (signed: a captured pointer may be
// left of or above the window).
inline Point PointOfLParam(LPARAM lParam) {
    return {int(short(LOWORD(lParam))), int(short(HIWORD(lParam)))};
}
