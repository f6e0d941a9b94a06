/*
 * Inline conversions between the platform types and Qt's. Rectangles change from edge form (left,
 * top, right, bottom) to Qt's origin and size, and back.
 */
#pragma once

#include "platform/Geometry.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <string>

// Conversions between the platform layer's plain types and Qt's.

inline QString ToQString(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

inline std::u16string FromQString(const QString& text) {
    return text.toStdU16String();
}

// Colour is 0x00BBGGRR.
inline QColor ToQColor(Colour colour) {
    // Red comes from the low byte: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
}

inline QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

inline Rect FromQRect(const QRect& r) {
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

inline QPoint ToQPoint(Point p) {
    return QPoint(p.x, p.y);
}

inline Point FromQPoint(const QPoint& p) {
    return {p.x(), p.y()};
}
