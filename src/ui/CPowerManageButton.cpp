/*
 * Implements a dial split into kWedges triangles, each running from two neighbouring rim points to
 * a shared centre. The points are scaled by UiScale and offset to the button's rectangle.
 * Selecting a wedge sets both selectedWedge_ and value_ from kValues. The polygons are rebuilt on
 * construction and on every SetRect, so hit tests follow the rectangle.
 */
#include "ui/CPowerManageButton.h"

#include "ui/UiContext.h"

#include <algorithm>

namespace {

constexpr Point kCentre{70, 71};
// The rim points of the wedges in base units; wedge i runs from point i to point i + 1.
constexpr std::array<Point, CPowerManageButton::kWedges + 1> kRim{
    {{3, 71}, {7, 51}, {17, 32}, {40, 13}, {70, 5}, {100, 14}, {121, 31}, {131, 51}, {134, 71}}};

} // namespace

CPowerManageButton::CPowerManageButton(UiContext& ui, WindowId parent, unsigned identifier,
                                       const Rect& rect, std::u16string text, uint32_t format,
                                       ControlFlags flags)
    : CButtonBase(ui, parent, identifier, rect, std::move(text), format, flags, kWedges) {
    BuildWedges();
}

void CPowerManageButton::LoadImages(const std::array<std::u16string_view, kWedges>& paths) {
    for (size_t i = 0; i < paths.size(); ++i) {
        LoadPicture(i, paths[i]);
    }
}

void CPowerManageButton::SelectWedge(int index) {
    if (index >= 0 && index < kWedges) {
        selectedWedge_ = index;
        value_ = kValues[size_t(index)];
    }
}

bool CPowerManageButton::SelectValue(int value) {
    const auto found = std::ranges::find(kValues, value);
    if (found == kValues.end()) {
        // Example: SelectValue(7) stores 7 but leaves the selected wedge as it was.
        value_ = value;
        return false;
    }
    // Example: SelectValue(8) finds index 5 and selects wedge 5.
    SelectWedge(int(found - kValues.begin()));
    return true;
}

void CPowerManageButton::SetRect(const Rect& rect) {
    CButtonBase::SetRect(rect);
    BuildWedges();
}

void CPowerManageButton::BuildWedges() {
    const Rect rect = GetRect();
    const float s = Ui().UiScale();
    const auto place = [&](Point p) {
        // Example: at scale 1.5 with rect.left 10, rim x 3 maps to int(10 + 4.5) = 14.
        return Point{int(float(rect.left) + float(p.x) * s), int(float(rect.top) + float(p.y) * s)};
    };
    for (size_t i = 0; i < wedges_.size(); ++i) {
        wedges_[i] = PolygonRegion({place(kRim[i]), place(kRim[i + 1]), place(kCentre)});
    }
}

void CPowerManageButton::Draw(Surface& surface, const Rect&) {
    // The selected index serves as both frame and picture index, so each wedge shows its own
    // picture.
    DrawFrame(surface, selectedWedge_, size_t(selectedWedge_));
}

bool CPowerManageButton::OnLButtonUp(uint32_t, Point point) {
    if (IsDisabled()) {
        return false;
    }
    if (!HitTest(point)) {
        // A release outside resets the state to Normal, and SetState's result becomes the return
        // value.
        return SetState(ButtonState::Normal);
    }
    // Wedges are tested in order, so a point on a shared edge picks the lower index.
    for (int i = 0; i < kWedges; ++i) {
        if (wedges_[size_t(i)].Contains(point)) {
            SelectWedge(i);
            SetState(ButtonState::Hover);
            Notify(NotifyCode::Released);
            return true;
        }
    }
    // Every rim point lies at or above the centre's y of 71 base units, so points below that line
    // hit no wedge and change nothing.
    return false;
}
