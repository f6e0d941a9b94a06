#pragma once

#include "ui/CControlBase.h"

#include <cstdint>
#include <vector>

// The keys a macro step can press, by name: one 20-unit row per key, the chosen key marked. A
// click on a row chooses its key and sends code 2 with the key's virtual-key code in wParam.
class CKeyNameList : public CControlBase {
  public:
    CKeyNameList(UiContext& ui, WindowId parent, unsigned identifier, const Rect& rect,
                 std::u16string text, ControlFlags flags = {});

    // Every key with a name that the mouse can play, in key-code order.
    static std::vector<uint8_t> PlayableKeys();

    int RowCount() const { return int(keys_.size()); }
    int VisibleRows() const { return capacity_; }
    int FirstVisibleRow() const { return first_; }
    void SetFirstVisibleRow(int row) { first_ = row; }
    // The row of a key, -1 when the list does not hold it.
    int RowOf(uint8_t key) const;
    void SetChosen(uint8_t key) { chosen_ = RowOf(key); }
    int ChosenRow() const { return chosen_; }

    void Draw(Surface& surface, const Rect& paint) override;
    bool OnMouseMove(uint32_t flags, Point point) override;
    bool OnLButtonDown(uint32_t flags, Point point) override;
    bool OnLButtonUp(uint32_t flags, Point point) override;

  private:
    int RowAt(Point point) const;

    std::vector<uint8_t> keys_;
    int capacity_ = 1;
    int first_ = 0;
    int chosen_ = -1;
    int hovered_ = -1;
    int pressed_ = -1;
};
