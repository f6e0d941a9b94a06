#pragma once

#include "ui/CControlBase.h"
#include "ui/CVScrollBar.h"

#include <algorithm>
#include <cstdint>

// Keeps a list view and its scroll bar in step: presses on the bar's arrows and track, thumb
// drags and the wheel move the list's first row, never above the first row nor past the last
// page, and the bar shows where the list stands. The list offers RowCount, VisibleRows,
// FirstVisibleRow and SetFirstVisibleRow.
template <class List> class ListScroller {
  public:
    // The wheel's delta for one notch.
    static constexpr int kNotch = 120;

    ListScroller() = default;
    ListScroller(List* list, CVScrollBar* bar) : list_(list), bar_(bar) {}

    // Gives the bar the list's first row, its page and its row count.
    void Sync() const {
        if (list_ && bar_)
            bar_->SetScrollInfo(list_->FirstVisibleRow(), list_->VisibleRows(), list_->RowCount());
    }
    void ScrollTo(int first) {
        if (!list_)
            return;
        const int last = std::max(list_->RowCount() - list_->VisibleRows(), 0);
        list_->SetFirstVisibleRow(std::clamp(first, 0, last));
        Sync();
    }
    void ScrollBy(int rows) {
        if (list_)
            ScrollTo(list_->FirstVisibleRow() + rows);
    }
    // Scrolls as little as needed for the row to be on screen.
    void Show(int row) {
        if (!list_ || row < 0)
            return;
        const int first = list_->FirstVisibleRow();
        if (row < first)
            ScrollTo(row);
        else if (row >= first + list_->VisibleRows())
            ScrollTo(row - list_->VisibleRows() + 1);
        else
            ScrollTo(first);
    }
    // A notification of the bar: a press names the part in wParam; a thumb drag reports each
    // new position.
    void OnBar(uintptr_t part, intptr_t code) {
        if (!list_ || !bar_)
            return;
        const int position = list_->FirstVisibleRow();
        const int page = list_->VisibleRows();
        if (code == NotifyCode::ValueChanged) {
            ScrollTo(bar_->Position());
        } else if (code == NotifyCode::Pressed) {
            switch (part) {
            case CVScrollBar::kUpArrow:
                ScrollTo(position - 1);
                break;
            case CVScrollBar::kDownArrow:
                ScrollTo(position + 1);
                break;
            case CVScrollBar::kTrackAbove:
                ScrollTo(position - page + 1);
                break;
            case CVScrollBar::kTrackBelow:
                ScrollTo(position + page - 1);
                break;
            default:
                break;
            }
        }
    }
    // One row per notch, up for a positive delta; small steps of fine wheels add up.
    void OnWheel(int delta) {
        wheel_ += delta;
        const int notches = wheel_ / kNotch;
        wheel_ -= notches * kNotch;
        ScrollBy(-notches);
    }
    bool Contains(Point point) const { return list_ && list_->GetRect().Contains(point); }

  private:
    List* list_ = nullptr;
    CVScrollBar* bar_ = nullptr;
    int wheel_ = 0;
};
