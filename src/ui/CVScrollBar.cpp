/*
 * Implements a vertical scroll bar with optional arrow pictures at both ends, the track between
 * them and a thumb sized by ThumbFor from position, page and total. Layout derives the arrow
 * rectangles and track limits from the rectangle and arrow height, and it runs again once the
 * arrows load. A press reports which part was hit. A press on the thumb starts a drag in which
 * FollowThumb moves the separate drag_ rectangle and converts its top back into a position. On
 * release, the thumb is placed again from the final position.
 */
#include "ui/CVScrollBar.h"

#include "ui/DrawingHelpers.h"
#include "ui/ScrollThumb.h"
#include "ui/UiContext.h"

#include <algorithm>

namespace {

constexpr int kUpArrowResource = 188;
constexpr int kDownArrowResource = 187;
// Each arrow picture holds its frames side by side, each frameWidth_ wide. DrawArrow uses frame 0
// normally and frame 1 while hovered.
constexpr int kArrowFrames = 3;

constexpr Colour kTrack = 0x101010;
constexpr Colour kThumbEdge = 0x1F1F1F;
constexpr Colour kThumbInside = 0x323232;
constexpr Colour kHoverEdge = 0xDEA035;
constexpr Colour kHoverInside = 0x1F1F1F;

} // namespace

CVScrollBar::CVScrollBar(UiContext& ui, WindowId parent, unsigned identifier, const Rect& rect,
                         std::u16string text, ControlFlags flags)
    : CControlBase(ui, parent, identifier, rect, std::move(text), flags) {
    Layout();
}

bool CVScrollBar::LoadArrows() {
    Platform& platform = Ui().GetPlatform();
    const bool up = LoadResourcePng(platform, kUpArrowResource, upArrow_);
    const bool down = LoadResourcePng(platform, kDownArrowResource, downArrow_);
    // If the up arrow failed to load, the down arrow's size is used instead.
    const Size size = up ? upArrow_.GetSize() : downArrow_.GetSize();
    // Example: a 48 by 16 picture gives frames 16 wide and arrows 16 tall.
    frameWidth_ = size.width / kArrowFrames;
    arrowHeight_ = size.height;
    Layout();
    return up && down;
}

// The arrows take the room they are drawn in, so a press on any pixel of an arrow is an arrow
// press at every scale; the track is what lies between them.
void CVScrollBar::Layout() {
    const Rect r = GetRect();
    const int arrow = Ui().Scale(arrowHeight_);
    up_ = upArrow_.IsLoaded() ? Rect{r.left, r.top, r.right, r.top + arrow} : Rect{};
    down_ = downArrow_.IsLoaded() ? Rect{r.left, r.bottom - arrow, r.right, r.bottom} : Rect{};
    trackTop_ = r.top + (upArrow_.IsLoaded() ? arrow : 0);
    // trackBottom_ is inclusive, so each thumb rectangle adds 1 back to its bottom.
    trackBottom_ = r.bottom - (downArrow_.IsLoaded() ? arrow : 0) - 1;
    // Until scroll info arrives, the thumb fills the whole track.
    thumb_ = {r.left, trackTop_, r.right, trackBottom_ + 1};
}

void CVScrollBar::PlaceThumb() {
    const Rect r = GetRect();
    const ThumbSpan span = ThumbFor(trackTop_, trackBottom_, position_, page_, total_);
    thumb_ = {r.left, span.top, r.right, span.bottom + 1};
}

void CVScrollBar::SetScrollInfo(int position, int page, int total) {
    // A total of 0 keeps the previous position, page and total. It only stretches the thumb over
    // the whole track and does not invalidate.
    if (total == 0) {
        const Rect r = GetRect();
        thumb_ = {r.left, trackTop_, r.right, trackBottom_ + 1};
        return;
    }
    position_ = position;
    page_ = page;
    total_ = total;
    PlaceThumb();
    Invalidate();
}

void CVScrollBar::FollowThumb(int y) {
    const int height = drag_.Height();
    // grabOffset_ keeps the pointer at the same spot on the thumb, and the clamp keeps the thumb
    // inside the track. Example: with a track from 16 to 99, height 20, grab 5 and y 200, top =
    // max(min(195, 80), 16) = 80.
    const int top = std::max(std::min(y - grabOffset_, trackBottom_ + 1 - height), trackTop_);
    drag_ = {drag_.left, top, drag_.right, top + height};
    const int position = PositionForThumb(top, trackTop_, trackBottom_, total_);
    // Only a real change of position is reported.
    if (position != position_) {
        position_ = position;
        Notify(NotifyCode::ValueChanged);
    }
    Invalidate();
}

bool CVScrollBar::DragTo(int, int y) {
    if (!dragging_) {
        return false;
    }
    FollowThumb(y);
    return true;
}

bool CVScrollBar::OnMouseMove(uint32_t, Point point) {
    if (IsDisabled()) {
        return false;
    }
    const int state = state_;
    const bool up = upHovered_;
    const bool down = downHovered_;
    const bool thumb = thumbHovered_;
    // While pressed, the state and the hover flags stay frozen.
    if (state_ != ButtonState::Pressed) {
        const bool inside = HitTest(point);
        state_ = inside ? ButtonState::Hover : ButtonState::Normal;
        upHovered_ = inside && up_.Contains(point);
        downHovered_ = inside && down_.Contains(point);
        thumbHovered_ = inside && thumb_.Contains(point);
    }
    if (state_ == ButtonState::Normal) {
        dragging_ = false;
    } else if (dragging_) {
        FollowThumb(point.y);
    }
    // A repaint is asked for when the state or any part's hover flag changed.
    return state != state_ || up != upHovered_ || down != downHovered_ || thumb != thumbHovered_;
}

bool CVScrollBar::OnLButtonDown(uint32_t, Point point) {
    if (IsDisabled() || !HitTest(point)) {
        return false;
    }
    const int before = state_;
    state_ = ButtonState::Pressed;
    // The default is the track above or below the thumb. The arrows are checked first, then the
    // thumb.
    uintptr_t part = point.y < thumb_.top ? kTrackAbove : kTrackBelow;
    if (up_.Contains(point)) {
        part = kUpArrow;
    } else if (down_.Contains(point)) {
        part = kDownArrow;
    } else if (thumb_.Contains(point)) {
        part = kThumb;
        dragging_ = true;
        // Storing the grab point keeps the thumb from jumping so that its top sits under the
        // pointer.
        grabOffset_ = point.y - thumb_.top;
        drag_ = thumb_;
    }
    Notify(NotifyCode::Pressed, part);
    return state_ != before;
}

bool CVScrollBar::OnLButtonUp(uint32_t, Point point) {
    if (IsDisabled()) {
        return false;
    }
    const int before = state_;
    const bool inside = HitTest(point);
    state_ = inside ? ButtonState::Hover : ButtonState::Normal;
    // A release outside without a drag only places the thumb again. Any other release notifies,
    // and SetScrollInfo then snaps the thumb to the final position.
    if (!inside && !dragging_) {
        PlaceThumb();
        return state_ != before;
    }
    dragging_ = false;
    Notify(NotifyCode::Released);
    SetScrollInfo(position_, page_, total_);
    return true;
}

void CVScrollBar::DrawArrow(Surface& surface, const SkinImage& arrow, int top, bool hovered) const {
    const Rect r = GetRect();
    const Rect dest{r.left, top, r.left + Ui().Scale(frameWidth_), top + Ui().Scale(arrowHeight_)};
    // The source x selects the frame: 0 for normal, frameWidth_ for hovered.
    DrawSkinImage(surface, arrow, dest, hovered ? frameWidth_ : 0, 0, frameWidth_, arrowHeight_);
}

void CVScrollBar::Draw(Surface& surface, const Rect&) {
    const Rect r = GetRect();
    FillSolid(surface, r, kTrack);
    DrawArrow(surface, upArrow_, r.top, upHovered_);
    DrawArrow(surface, downArrow_, r.bottom - Ui().Scale(arrowHeight_), downHovered_);
    const Rect thumb = ThumbRect();
    const int inset = Ui().Scale(1);
    FillSolid(surface, thumb, thumbHovered_ ? kHoverEdge : kThumbEdge);
    // The inner fill is inset on the left, top and right but not the bottom, so the edge colour
    // shows as a border on three sides.
    FillSolid(surface, {thumb.left + inset, thumb.top + inset, thumb.right - inset, thumb.bottom},
              thumbHovered_ ? kHoverInside : kThumbInside);
}

void CVScrollBar::ReleaseImages() {
    upArrow_.Reset();
    downArrow_.Reset();
}
