/*
 * Plain value types for the window system's integer points, sizes and half-open rectangles, plus a
 * float rectangle used as a drawing destination. Each type compares member by member.
 */
#pragma once

#include "colour/Colour.h"

#include <algorithm>

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Right and bottom are outside the rectangle, as everywhere in the window system.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // A zero or inverted extent counts as empty, so both Rect{} and {5,5,5,9} are empty.
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    Rect Intersect(const Rect& o) const {
        Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
               std::min(bottom, o.bottom)};
        // Disjoint rectangles give the all-zero Rect rather than an inverted one. For example,
        // {0,0,10,10} and {20,0,30,10} give left 20 and right 10, so the result is empty and
        // Rect{} is returned.
        return r.IsEmpty() ? Rect{} : r;
    }
    Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct RectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const RectF&, const RectF&) = default;
};
