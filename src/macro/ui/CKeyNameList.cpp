/*
 * Lists, one row per key, each key code from 8 to 0xFF that has a name and a nonzero usage entry,
 * leaving out the mouse steps E0 to E7. The constructor fills the list once and works out from the
 * control's height how many rows fit. Draw paints the rows from first_ onward and marks the chosen
 * row ahead of the hovered one. Scrolling is set from outside through SetFirstVisibleRow.
 */
#include "macro/ui/CKeyNameList.h"

#include "text/KeyNameTable.h"
#include "text/KeyUsageTable.h"
#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

namespace {

constexpr int kRowHeight = 20;
constexpr int kInset = 2;
constexpr int kTextInset = 6;
constexpr Colour kHoverRow = 0x5F5F5F;
// Codes below 8 are mouse buttons and would read as delays; E0 to E7 are the mouse steps the
// insert list makes.
constexpr uint8_t kFirstKey = 8;
constexpr uint8_t kFirstMouseStep = 0xE0;
constexpr uint8_t kLastMouseStep = 0xE7;
constexpr std::u16string_view kUnnamed = u"Undefined";

} // namespace

CKeyNameList::CKeyNameList(UiContext& ui, WindowId parent, unsigned identifier, const Rect& rect,
                           std::u16string text, ControlFlags flags)
    : CControlBase(ui, parent, identifier, rect, std::move(text), flags), keys_(PlayableKeys()),
      capacity_(rect.Height() / ui.Scale(kRowHeight)) {}

std::vector<uint8_t> CKeyNameList::PlayableKeys() {
    std::vector<uint8_t> keys;
    // code is an int so the loop can end after 0xFF; a uint8_t counter would wrap to 0 and never
    // stop.
    for (int code = kFirstKey; code <= 0xFF; ++code) {
        const auto key = uint8_t(code);
        const bool mouseStep = key >= kFirstMouseStep && key <= kLastMouseStep;
        if (!mouseStep && KeyName(key) != kUnnamed && KeyUsage(key) != 0)
            keys.push_back(key);
    }
    return keys;
}

int CKeyNameList::RowOf(uint8_t key) const {
    for (size_t row = 0; row < keys_.size(); ++row)
        if (keys_[row] == key)
            return int(row);
    return -1;
}

int CKeyNameList::RowAt(Point point) const {
    if (!HitTest(point))
        return -1;
    // Maps the y offset inside the control to a visible row and adds first_. For example, with
    // first_ 5 and 20-unit rows at scale 1, a point 45 below the top gives 5 + 45 / 20 = row 7.
    const int row = first_ + (point.y - GetRect().top) / Ui().Scale(kRowHeight);
    return row < RowCount() ? row : -1;
}

void CKeyNameList::Draw(Surface& surface, const Rect&) {
    const Rect r = GetRect();
    const UiContext& ui = Ui();
    FillSolid(surface, r, SkinColour::ListBackground);
    for (int v = 0; v < capacity_ && first_ + v < RowCount(); ++v) {
        const int row = first_ + v;
        const Rect box{r.left + ui.Scale(kInset), r.top + ui.Scale(v * kRowHeight),
                       r.right - ui.Scale(kInset), r.top + ui.Scale((v + 1) * kRowHeight)};
        if (row == chosen_)
            FillSolid(surface, box, SkinColour::Selection);
        else if (row == hovered_)
            FillSolid(surface, box, kHoverRow);
        const Rect text{box.left + ui.Scale(kTextInset), box.top, box.right, box.bottom};
        DrawCaption(surface, std::u16string(KeyName(keys_[size_t(row)])), text, GetFont(),
                    SkinColour::TextHover, kCaptionFormat);
    }
}

bool CKeyNameList::OnMouseMove(uint32_t, Point point) {
    if (IsDisabled())
        return false;
    const int before = hovered_;
    hovered_ = RowAt(point);
    return hovered_ != before;
}

bool CKeyNameList::OnLButtonDown(uint32_t, Point point) {
    if (IsDisabled())
        return false;
    pressed_ = RowAt(point);
    return false;
}

bool CKeyNameList::OnLButtonUp(uint32_t, Point point) {
    if (IsDisabled())
        return false;
    const int row = RowAt(point);
    // A click counts only when the button comes up on the same row it went down on, so dragging
    // off the row cancels it.
    const bool chosen = row >= 0 && row == pressed_;
    pressed_ = -1;
    if (chosen) {
        chosen_ = row;
        Notify(NotifyCode::Released, keys_[size_t(row)]);
    }
    return chosen;
}
