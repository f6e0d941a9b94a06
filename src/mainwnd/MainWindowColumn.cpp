#include "mainwnd/MainWindowColumn.h"

#include "mainwnd/MainWindowIds.h"

#include <array>

namespace {

constexpr std::array<SectionPlacement, 21> kLighting{{
    {kEffectSelector, {40, 11, 189, 25}},
    {kBrightnessCaption, {42, 42, 90, 18}},
    {kSpeedCaption, {42, 42, 90, 18}},
    {kBrightnessSlider, {42, 67, 145, 13}},
    {kSpeedSlider, {42, 67, 145, 13}},
    {kBrightnessBar, {42, 72, 145, 3}},
    {kSpeedBar, {42, 72, 145, 3}},
    {kBrightnessValue, {195, 64, 40, 18}},
    {kSpeedValue, {195, 64, 31, 18}},
    {kDirectionCaption, {42, 87, 90, 18}},
    {kColourCaption, {42, 107, 210, 18}},
    {kDirectionUp, {42, 114, 29, 18}},
    {kDirectionDown, {81, 114, 29, 18}},
    {kFirstColourSlot + 0, {42, 134, 21, 20}},
    {kFirstColourSlot + 1, {68, 134, 21, 20}},
    {kFirstColourSlot + 2, {94, 134, 21, 20}},
    {kFirstColourSlot + 3, {120, 134, 21, 20}},
    {kFirstColourSlot + 4, {146, 134, 21, 20}},
    {kFirstColourSlot + 5, {172, 134, 21, 20}},
    {kFirstColourSlot + 6, {198, 134, 21, 20}},
    {kFirstColourSlot + 7, {224, 134, 21, 20}},
}};

// Both layouts of the polling section are placed; the page decides which one is shown.
constexpr std::array<SectionPlacement, 22> kPolling{{
    // List layout: captions 130 x 18, radios 15 x 15; with six rates item 5 moves right.
    {kFirstPollingCaption + 0, {0, 50, 130, 18}},
    {kFirstPollingRadio + 0, {55, 30, 15, 15}},
    {kFirstPollingCaption + 1, {130, 50, 130, 18}},
    {kFirstPollingRadio + 1, {185, 30, 15, 15}},
    {kFirstPollingCaption + 2, {0, 100, 130, 18}},
    {kFirstPollingRadio + 2, {55, 80, 15, 15}},
    {kFirstPollingCaption + 3, {130, 100, 130, 18}},
    {kFirstPollingRadio + 3, {185, 80, 15, 15}},
    {kFirstPollingCaption + 4, {0, 150, 130, 18}},
    {kFirstPollingRadio + 4, {55, 130, 15, 15}},
    {kFirstPollingCaption + 5, {65, 150, 130, 18}, {130, 150, 130, 18}},
    {kFirstPollingRadio + 5, {120, 130, 15, 15}, {185, 130, 15, 15}},
    {kFirstPollingCaption + 6, {130, 150, 130, 18}},
    {kFirstPollingRadio + 6, {185, 130, 15, 15}},
    // Picture layout: a two-by-two square, the current rate's caption across its middle.
    {kFirstPollingPicture + 0, {59, 20, 72, 72}},
    {kFirstPollingPicture + 3, {131, 20, 72, 72}},
    {kFirstPollingPicture + 1, {59, 92, 72, 72}},
    {kFirstPollingPicture + 2, {131, 92, 72, 72}},
    {kFirstPollingPictureCaption + 0, {88, 83, 85, 18}},
    {kFirstPollingPictureCaption + 1, {88, 83, 85, 18}},
    {kFirstPollingPictureCaption + 2, {88, 83, 85, 18}},
    {kFirstPollingPictureCaption + 3, {88, 83, 85, 18}},
}};

constexpr std::array<SectionPlacement, 4> kLiftOff{{
    {kFirstLiftOffRadio + 0, {80, 27, 15, 15}},
    {kFirstLiftOffRadio + 1, {160, 27, 15, 15}},
    {kFirstLiftOffCaption + 0, {64, 47, 47, 18}},
    {kFirstLiftOffCaption + 1, {144, 47, 47, 18}},
}};

constexpr std::array<SectionPlacement, 1> kPointer{{{kPointerSettingsButton, {20, 30, 215, 45}}}};

constexpr std::array<SectionPlacement, 6> kSensor{{
    {kAngleSnapSwitch, {20, 10, 15, 15}},
    {kMotionSyncSwitch, {20, 35, 15, 15}},
    {kRippleSwitch, {20, 60, 15, 15}},
    {kFirstSensorCaption + 0, {40, 12, 100, 18}},
    {kFirstSensorCaption + 1, {40, 37, 100, 18}},
    {kFirstSensorCaption + 2, {40, 62, 100, 18}},
}};

constexpr std::array<SectionPlacement, 1> kPairing{{{kPairButton, {96, 30, 69, 20}}}};

constexpr std::array<ColumnSection, 8> kColumn{{
    {kHeaderDpi, 196, true, {}},
    {kHeaderLighting, 80, true, kLighting},
    {kHeaderPolling, 180, true, kPolling},
    {kHeaderLiftOff, 85, true, kLiftOff},
    {kHeaderDebounce, 85, false, {}},
    {kHeaderPointer, 110, true, kPointer},
    {kHeaderSensor, 85, true, kSensor},
    {kHeaderPairing, 85, true, kPairing},
}};

constexpr std::array<BaseRect, 4> kLeftPanels{{
    {36, 89, 413, 284},
    {36, 378, 230, 43},
    {36, 451, 230, 82},
    {36, 563, 230, 144},
}};

} // namespace

std::span<const ColumnSection> ColumnSections() {
    return kColumn;
}

std::vector<PlacedSection> LayoutColumn(const std::function<bool(int header)>& isOpen,
                                        bool sensorPageShown, int clientTop) {
    std::vector<PlacedSection> placed;
    int top = kFirstHeaderTop;
    for (const ColumnSection& section : kColumn) {
        const bool open = isOpen(section.header);
        const bool hidden = section.header == kHeaderLiftOff && !sensorPageShown;
        if (section.takesSlot && !hidden) {
            placed.push_back({section.header, clientTop + top, section.panelHeight, open});
            top += kHeaderPitch;
        }
        // A section that is checked adds its panel even without a place of its own.
        if (open && section.panelHeight > 0)
            top += section.panelHeight;
    }
    return placed;
}

Rect PlaceInSection(int bodyTop, const BaseRect& offset, float scale, int clientLeft) {
    return ScaleRect({clientLeft + kColumnX, bodyTop}, offset, scale);
}

Rect HeaderRect(int top, float scale, int clientLeft) {
    return ScaleRect({clientLeft, top}, {kColumnX, 0, kHeaderWidth, kHeaderHeight}, scale);
}

std::span<const BaseRect> LeftPanels() {
    return kLeftPanels;
}

ColumnPlan PlanMainWindow(const std::function<bool(int header)>& isOpen, bool sensorPageShown,
                          int maxRateClass, float scale, const Rect& client) {
    ColumnPlan plan;
    plan.sensorHeaderShown = sensorPageShown;
    for (const BaseRect& panel : LeftPanels())
        plan.panels.push_back(ScalePanel(panel, scale));
    if (isOpen(kHeaderDpi))
        plan.panels.push_back(ScalePanel(kDpiPanel, scale));
    for (const PlacedSection& placed : LayoutColumn(isOpen, sensorPageShown, client.top)) {
        if (placed.header == kHeaderDpi)
            continue; // keeps its place of creation, as its controls do
        plan.headers.emplace_back(placed.header, HeaderRect(placed.top, scale, client.left));
        const int body = placed.top + kHeaderHeight;
        if (placed.open)
            plan.panels.push_back(ScalePanel(
                {client.left + kColumnX, body, kHeaderWidth, placed.panelHeight}, scale));
        for (const ColumnSection& section : kColumn)
            if (section.header == placed.header)
                for (const SectionPlacement& p : section.placements)
                    plan.controls.emplace_back(
                        p.id, PlaceInSection(body, p.OffsetFor(maxRateClass), scale, client.left));
    }
    return plan;
}
