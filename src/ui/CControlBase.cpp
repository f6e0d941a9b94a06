/*
 * Provides the shared body of every windowless control: stored flags, text, font and rectangle. It
 * has no-op defaults for input and pictures that subclasses override. Notify and NotifyAs route
 * messages to the parent dialog through the platform. Invalidate routes repaint requests the same
 * way.
 */
#include "ui/CControlBase.h"

#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

#include <utility>

// Each control creates its own font from the UI context.
CControlBase::CControlBase(UiContext& ui, WindowId parent, unsigned identifier, const Rect& rect,
                           std::u16string text, ControlFlags flags)
    : ui_(ui), identifier_(identifier), rect_(rect), visible_(flags.visible), shown_(flags.shown),
      disabled_(flags.disabled), text_(std::move(text)), parent_(parent),
      font_(CreateControlFont(ui)) {}

CControlBase::~CControlBase() = default;

bool CControlBase::Deactivate(bool) {
    return false;
}

void CControlBase::SetRect(const Rect& rect) {
    rect_ = rect;
}

Rect CControlBase::GetRect() const {
    return rect_;
}

void CControlBase::SetText(const std::u16string& text) {
    // An equal text returns early, so no repaint is requested.
    if (text == text_) {
        return;
    }
    text_ = text;
    Invalidate();
}

std::u16string CControlBase::GetText() const {
    return text_;
}

void CControlBase::SetVisible(bool visible) {
    // The visibility setters do not invalidate; the caller repaints.
    visible_ = visible;
}

void CControlBase::SetShown(bool shown) {
    shown_ = shown;
}

bool CControlBase::OnMouseMove(uint32_t, Point) {
    return false;
}

bool CControlBase::OnLButtonDown(uint32_t, Point) {
    return false;
}

bool CControlBase::OnLButtonUp(uint32_t, Point) {
    return false;
}

bool CControlBase::OnRButtonUp(uint32_t, Point) {
    return false;
}

bool CControlBase::OnLButtonDblClk(uint32_t, Point) {
    return false;
}

void CControlBase::ReleaseImages() {}

void CControlBase::SetFont(int height, const std::u16string& face, int weight) {
    // The previous font is freed when the new one replaces it.
    font_ = CreateControlFont(ui_, height, face, weight);
}

bool CControlBase::ReleaseAt(int& state, Point point) {
    const int before = state;
    // Example: state Pressed (2), release inside → Hover (1), Released is sent, and the result is
    // true; a release outside from Normal returns false.
    state = HitTest(point) ? ButtonState::Hover : ButtonState::Normal;
    if (state == ButtonState::Hover)
        Notify(NotifyCode::Released);
    return state != before;
}

intptr_t CControlBase::Notify(intptr_t code, uintptr_t wParam) {
    // The identifier is the message number, and the code goes in lParam.
    return NotifyAs(identifier_, wParam, code);
}

intptr_t CControlBase::NotifyAs(uint32_t message, uintptr_t wParam, intptr_t code) {
    return ui_.GetPlatform().Send(parent_, message, wParam, code);
}

void CControlBase::Invalidate() {
    // The control's rectangle is invalidated on the parent dialog.
    ui_.GetPlatform().Invalidate(parent_, rect_);
}
