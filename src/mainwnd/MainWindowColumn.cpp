/*
 * Computes the right-hand column's geometry from the section table. LayoutColumn walks Sections()
 * in order and gives each placed section the next header slot, 30 base pixels below the last.
 * Every open section's panel pushes the later headers down. PlanMainWindow scales the result and
 * adds the left-column panels and the fixed section's panel. It also lists every control of each
 * non-fixed section relative to that section's body.
 */
#include "mainwnd/MainWindowColumn.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<BaseRect, 4> kLeftPanels{{
    {36, 89, 413, 284},
    {36, 378, 230, 43},
    {36, 451, 230, 82},
    {36, 563, 230, 144},
}};

const SectionRow& FixedSection() {
    // Returns the first row whose column rule is Fixed.
    return *std::ranges::find(Sections(), ColumnRule::Fixed, &SectionRow::column);
}

} // namespace

std::vector<PlacedSection> LayoutColumn(const std::function<bool(int header)>& isOpen,
                                        bool sensorPageShown, int clientTop) {
    std::vector<PlacedSection> placed;
    // Example: if the first placed section is open with a panel of 200, its header is at 64 and
    // the next header at 64 + 30 + 200 = 294.
    int top = kFirstHeaderTop;
    for (const SectionRow& section : Sections()) {
        const bool open = isOpen(section.header);
        const bool hidden = section.column == ColumnRule::SensorPage && !sensorPageShown;
        if (section.column != ColumnRule::NoPlace && !hidden) {
            placed.push_back(
                {&section, section.header, clientTop + top, section.panelHeight, open});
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

BaseRect FixedSectionPanel() {
    return {kColumnX, kFirstHeaderTop + kHeaderHeight, kHeaderWidth, FixedSection().panelHeight};
}

ColumnPlan PlanMainWindow(const std::function<bool(int header)>& isOpen, bool sensorPageShown,
                          int maxRateClass, float scale, const Rect& client) {
    ColumnPlan plan;
    for (const BaseRect& panel : LeftPanels())
        plan.panels.push_back(ScalePanel(panel, scale));
    // The fixed section's panel is added only while its header is checked, at the spot below its
    // creation place.
    if (isOpen(FixedSection().header))
        plan.panels.push_back(ScalePanel(FixedSectionPanel(), scale));
    for (const PlacedSection& placed : LayoutColumn(isOpen, sensorPageShown, client.top)) {
        if (placed.section->column == ColumnRule::Fixed)
            continue; // keeps its place of creation, as its controls do
        plan.headers.emplace_back(placed.header, HeaderRect(placed.top, scale, client.left));
        const int body = placed.top + kHeaderHeight;
        if (placed.open)
            plan.panels.push_back(ScalePanel(
                {client.left + kColumnX, body, kHeaderWidth, placed.panelHeight}, scale));
        // Controls are placed even for closed sections; their offsets depend on maxRateClass
        // through OffsetFor.
        for (const SectionPlacement& p : placed.section->placements)
            plan.controls.emplace_back(
                p.id, PlaceInSection(body, p.OffsetFor(maxRateClass), scale, client.left));
    }
    return plan;
}
