#pragma once

#include "mainwnd/MainWindowLayout.h"
#include "mainwnd/MainWindowSections.h"

#include <functional>
#include <span>
#include <vector>

// The right-hand column of the main window, laid out anew at every paint from the section table:
// headers one below the other by which sections are open, each section's controls relative to
// its header.

inline constexpr int kColumnX = 846;
inline constexpr int kHeaderWidth = 262;
inline constexpr int kHeaderHeight = 25;
inline constexpr int kFirstHeaderTop = 64;
inline constexpr int kHeaderPitch = 30; // header height and a gap of 5

// Where a section header is made; the fixed section's header stays there.
inline constexpr BaseRect kHeaderAtStart{kColumnX, kFirstHeaderTop, kHeaderWidth, kHeaderHeight};

// The placed result of one section header.
struct PlacedSection {
    const SectionRow* section;
    int header;
    int top;         // base pixels, client top added
    int panelHeight; // when open
    bool open;
};

// The fixed section's header keeps its creation place; the others follow it. `isOpen` tells
// whether a header is checked; the sensor-page section takes part only while the sensor shows
// its page.
std::vector<PlacedSection> LayoutColumn(const std::function<bool(int header)>& isOpen,
                                        bool sensorPageShown, int clientTop = 0);

// Scaled rectangle of a control placed at offset from the section body origin (X, Y).
Rect PlaceInSection(int bodyTop, const BaseRect& offset, float scale, int clientLeft = 0);
// Scaled rectangle of a header at base top y.
Rect HeaderRect(int top, float scale, int clientLeft = 0);

// The left-column panels behind the button assignment, macro button, battery and power saving.
std::span<const BaseRect> LeftPanels();
// The panel of the fixed (DPI) section below its header.
BaseRect FixedSectionPanel();

// Everything the painting places, in client pixels: the panels to stretch the frame picture
// into (left column, the fixed section's panel when it is open, each open section), the header
// rectangles, and the rectangles of the section controls (also of closed sections).
struct ColumnPlan {
    std::vector<Rect> panels;
    std::vector<std::pair<int, Rect>> headers;
    std::vector<std::pair<int, Rect>> controls;
};
ColumnPlan PlanMainWindow(const std::function<bool(int header)>& isOpen, bool sensorPageShown,
                          int maxRateClass, float scale, const Rect& client);
