/*
 * Draws and handles the macro library tree. Rows are rebuilt from the library on each draw and
 * indented by depth, and folders get an open or closed icon. Mouse handlers map a y position to a
 * row through a `ListScroll` copy whose count is the library's visible row count. They write both
 * the local selected row and the caller's shared `SelectedLocation`. Opening or closing a folder
 * flips its item's `IsOpen`, which changes the rows produced on the next draw.
 */
#include "macro/ui/CEditShowList.h"

#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

namespace {

constexpr int kRowHeight = 20;

} // namespace

CEditShowList::CEditShowList(UiContext& ui, WindowId parent, unsigned, const Rect& rect,
                             std::u16string text, MacroLibraryTree& library,
                             SelectedLocation& selection, ControlFlags flags)
    : CControlBase(ui, parent, kIdentifier, rect, std::move(text), flags), library_(library),
      selection_(selection) {
    // How many 20-unit rows fit the control's height at the current UI scale.
    scroll_.capacity = VisibleRowCapacity(rect.Height(), ui.UiScale());
}

bool CEditShowList::LoadIcons(std::u16string_view folderOpen, std::u16string_view folderClosed) {
    Platform& platform = Ui().GetPlatform();
    // Both loads write the same width and height fields that `Draw` later uses for icon size and
    // indent.
    const bool open =
        LoadSkinImage(platform, Ui().SkinPath(folderOpen), open_, iconWidth_, iconHeight_);
    const bool closed =
        LoadSkinImage(platform, Ui().SkinPath(folderClosed), closed_, iconWidth_, iconHeight_);
    return open && closed;
}

// `scroll_` does not track the row count, so each use gets a copy with the count filled from the
// library.
ListScroll CEditShowList::Scroll() const {
    ListScroll scroll = scroll_;
    scroll.count = RowCount();
    return scroll;
}

void CEditShowList::EnsureVisible() {
    ListScroll scroll = Scroll();
    scroll.EnsureVisible();
    // Only the first row is copied back; the capacity and selection in `scroll_` stay as they
    // were.
    scroll_.first = scroll.first;
}

void CEditShowList::Draw(Surface& surface, const Rect&) {
    const Rect r = GetRect();
    const UiContext& ui = Ui();
    const float s = ui.UiScale();
    FillSolid(surface, r, SkinColour::ListBackground);
    const std::vector<LibraryRow> rows = LibraryRows(library_);
    // One indent step is the icon width plus 3, scaled. Example: a 16-wide icon at scale 1 gives
    // 19, so a depth-2 folder's text starts 38 + 19 = 57 past the box's left edge.
    const int indent = int(float(iconWidth_ + 3) * s);
    for (int v = 0; v < scroll_.capacity && scroll_.first + v < int(rows.size()); ++v) {
        const int index = scroll_.first + v;
        const LibraryRow& row = rows[size_t(index)];
        const Rect box{r.left + ui.Scale(2), r.top + ui.Scale(v * kRowHeight),
                       r.right - ui.Scale(2), r.top + ui.Scale((v + 1) * kRowHeight)};
        if (index == scroll_.selected) {
            FillSolid(surface, box, SkinColour::Selection);
        }
        int textLeft = box.left + indent * row.depth;
        if (row.folder) {
            const Rect icon{textLeft, box.top + ui.Scale(1), textLeft + ui.Scale(iconWidth_),
                            box.top + ui.Scale(1) + ui.Scale(iconHeight_)};
            DrawSkinImage(surface, row.open ? open_ : closed_, icon);
            textLeft += indent;
        }
        DrawCaption(surface, row.name, {textLeft, box.top, box.right, box.bottom}, GetFont(),
                    SkinColour::TextHover, kCaptionFormat);
    }
}

int CEditShowList::SelectAt(Point point) {
    const int row = Scroll().RowAt(point.y - GetRect().top, Ui().Scale(kRowHeight));
    scroll_.selected = row;
    // A miss yields row -1, which clears both the highlight and the shared location.
    selection_ = row >= 0 ? library_.RowToLocation(row) : MacroLocation::None();
    return row;
}

void CEditShowList::Toggle(int row) {
    if (LibraryItem* item = library_.ItemAt(library_.RowToLocation(row))) {
        // Any nonzero value counts as open and closes to 0; 0 opens to 1.
        item->IsOpen = item->IsOpen != 0 ? 0 : 1;
    }
}

bool CEditShowList::OnMouseMove(uint32_t, Point point) {
    // While pressed the state is held until release; the return says whether the state changed.
    if (IsDisabled() || state_ == ButtonState::Pressed) {
        return false;
    }
    const int before = state_;
    state_ = HitTest(point) ? ButtonState::Hover : ButtonState::Normal;
    return state_ != before;
}

bool CEditShowList::OnLButtonDown(uint32_t, Point point) {
    if (IsDisabled() || !HitTest(point)) {
        return false;
    }
    state_ = ButtonState::Pressed;
    const int row = SelectAt(point);
    const LibraryItem* item = row >= 0 ? library_.ItemAt(selection_) : nullptr;
    if (item != nullptr && item->IsFolderItem()) {
        // The toggle zone widens by one scaled icon width per level from the control's left edge.
        // Example: a 16-wide icon at scale 1 on a level-1 folder gives 32 pixels.
        const int iconArea = int(float(iconWidth_) * Ui().UiScale() * float(selection_.stage + 1));
        if (point.x - GetRect().left < iconArea) {
            Toggle(row);
        }
    }
    return true;
}

bool CEditShowList::OnLButtonUp(uint32_t, Point point) {
    return !IsDisabled() && ReleaseAt(state_, point);
}

bool CEditShowList::OnRButtonUp(uint32_t, Point point) {
    if (IsDisabled() || !HitTest(point)) {
        return false;
    }
    state_ = ButtonState::Hover;
    // Selects before notifying, so the owner's context menu sees the row under the pointer.
    SelectAt(point);
    rightRelease_ = point;
    Notify(NotifyCode::RightReleased);
    return true;
}

bool CEditShowList::OnLButtonDblClk(uint32_t, Point point) {
    if (IsDisabled() || !HitTest(point)) {
        return false;
    }
    state_ = ButtonState::Hover;
    // Unlike a press, a double click does not change the selection.
    const int row = Scroll().RowAt(point.y - GetRect().top, Ui().Scale(kRowHeight));
    const LibraryItem* item = row >= 0 ? library_.ItemAt(library_.RowToLocation(row)) : nullptr;
    if (item != nullptr && item->IsFolderItem()) {
        Toggle(row);
        Notify(NotifyCode::DoubleClick);
    }
    return true;
}

void CEditShowList::ReleaseImages() {
    open_.Reset();
    closed_.Reset();
}
