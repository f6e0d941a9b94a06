/*
 * Runs a skinned dialog on the platform layer. MakeWindow creates the window once; OnInitDialog
 * sets the icon, title, font and size, builds the controls and centres the window; DoModal or
 * Create then runs or shows it. The mouse handlers route input to windowless controls held in nine
 * lists, tracking one hovered control (hover_) and one pressed control (pressed_), and a press on
 * no control starts a window drag. Popup windows are kept by id in fixed slots and closed by
 * posting a close message. OnDestroyed zeroes window_ and the mouse state, so later calls see no
 * window.
 */
#include "ui/CDlgBase.h"

#include "ui/CImageButton.h"
#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

#include <algorithm>

namespace {

constexpr int kIconId = 128;
constexpr int kDialogFontWeight = 600;
// Markers for "no pressed rectangle" and "no last point".
constexpr Rect kNoRect{-1, -1, -1, -1};
constexpr Point kNoPoint{-1, -1};
// The design size of the background pictures: SetBackground always stretches this area.
constexpr Rect kBackgroundSource{0, 0, 1127, 740};

} // namespace

CDlgBase::CDlgBase(UiContext& ui, WindowId owner, WindowKind kind)
    : ui_(ui), owner_(owner), kind_(kind) {}

// The window is destroyed first, while the controls still exist. The raw hover and pressed
// pointers are dropped before the owning lists are cleared.
CDlgBase::~CDlgBase() {
    if (window_ != 0) {
        ui_.GetPlatform().DestroyWindow(window_);
        window_ = 0;
    }
    hover_ = nullptr;
    pressed_ = nullptr;
    for (auto& list : lists_) {
        list.clear();
    }
}

bool CDlgBase::MakeWindow() {
    // opened_ is never reset, so a second DoModal or Create on the same object fails even after
    // its window is gone.
    if (opened_) {
        return false;
    }
    opened_ = true;
    window_ =
        ui_.GetPlatform().MakeWindow(*this, kind_, owner_, {0, 0, windowWidth_, windowHeight_});
    // Fails when the platform gives no window or OnInitDialog fails; opened_ stays set either way.
    return window_ != 0 && OnInitDialog();
}

int CDlgBase::DoModal() {
    if (!MakeWindow()) {
        return -1;
    }
    // modal_ makes EndDialog end the modal run instead of destroying the window.
    modal_ = true;
    Platform& platform = ui_.GetPlatform();
    const int result = platform.RunModal(window_);
    modal_ = false;
    // window_ is already 0 here when OnDestroyed ran during the run.
    if (window_ != 0) {
        platform.DestroyWindow(window_);
    }
    return result;
}

bool CDlgBase::Create() {
    if (!MakeWindow()) {
        return false;
    }
    ui_.GetPlatform().Show(window_, ShowCommand::Show);
    return true;
}

void CDlgBase::EndDialog(int result) {
    // Does nothing once the window is gone.
    if (window_ == 0) {
        return;
    }
    if (modal_) {
        ui_.GetPlatform().EndModal(window_, result);
    } else {
        ui_.GetPlatform().DestroyWindow(window_);
    }
}

bool CDlgBase::OnInitDialog() {
    Platform& platform = ui_.GetPlatform();
    platform.SetIcon(window_, kIconId);
    platform.SetTitle(window_, kWindowTitle);
    FontRequest font = platform.DefaultGuiFont();
    font.face = ui_.ControlFontSettings().face;
    font.weight = kDialogFontWeight;
    // Worked example at 96 DPI: 96 * -10 / 72 = -960 / 72, which truncates to -13.
    font.height = platform.LogicalDpi() * -10 / 72;
    dialogFont_ = platform.MakeFont(font);
    platform.SetTopmost(window_, false);
    platform.SetWindowRect(window_, {0, 0, windowWidth_, windowHeight_});
    const Rect client = platform.ClientRect(window_);
    // Runs after SetWindowRect and before CenterOnOwner, because centring uses the window's
    // current size.
    CreateControls(client.left, client.top, client.right, client.bottom);
    CenterOnOwner();
    return true;
}

void CDlgBase::CenterOnOwner() {
    Platform& platform = ui_.GetPlatform();
    // Centres over the owner while it is still a live window, otherwise over the work area.
    const Rect around = owner_ != 0 && platform.IsWindow(owner_) ? platform.WindowRect(owner_)
                                                                 : platform.WorkArea();
    const Rect own = platform.WindowRect(window_);
    // Example: an area 1000 wide from 0 and a window 400 wide give left = (1000 - 400) / 2 = 300.
    // A window larger than the area gets a negative offset and overhangs on both sides.
    const int left = around.left + (around.Width() - own.Width()) / 2;
    const int top = around.top + (around.Height() - own.Height()) / 2;
    platform.SetWindowRect(window_, {left, top, left + own.Width(), top + own.Height()});
}

// Lists are searched in order and the first match wins; empty slots are skipped.
CControlBase* CDlgBase::FindControl(unsigned identifier) const {
    for (const auto& list : lists_) {
        for (const auto& control : list) {
            if (control && control->Identifier() == identifier) {
                return control.get();
            }
        }
    }
    return nullptr;
}

void CDlgBase::ReleaseAllImages() {
    for (const auto& list : lists_) {
        for (const auto& control : list) {
            if (control) {
                control->ReleaseImages();
            }
        }
    }
}

void CDlgBase::SetBackground(std::unique_ptr<Image> bitmap) {
    if (!bitmap) {
        return;
    }
    const int w = backgroundWidth_;
    const int h = backgroundHeight_;
    // No inset when the window fits inside the picture; otherwise the smallest of the picture
    // width, the picture height and 100. Example: the 100×100 default with a 2254×1480 window
    // gives an inset of 100.
    inset_ = windowWidth_ <= w && windowHeight_ <= h ? 0 : std::min({w, 100, h});
    AverageColor(*bitmap, backgroundColour_);
    Platform& platform = ui_.GetPlatform();
    // The off-screen image has the picture's unscaled size while dest is scaled, and the stretch
    // always reads the fixed design area as its source.
    offscreen_ = platform.CreateImage({w, h});
    const Rect dest{0, 0, ui_.Scale(w - inset_), ui_.Scale(h - inset_)};
    platform.PaintInto(*offscreen_, [&](Surface& surface) {
        surface.StretchBitmap(*bitmap, dest, kBackgroundSource, false);
    });
}

bool CDlgBase::SetBackgroundFromFile(const std::u16string& path) {
    std::unique_ptr<Image> bitmap;
    // The background width and height fields are handed to the loader before SetBackground, which
    // sizes the off-screen image and the inset from them.
    if (!LoadSkinBitmap(ui_.GetPlatform(), path, bitmap, backgroundWidth_, backgroundHeight_)) {
        return false;
    }
    SetBackground(std::move(bitmap));
    return true;
}

void CDlgBase::SetPopup(int slot, WindowId popupWindow) {
    // at() throws std::out_of_range for a slot outside 0 to 10.
    popups_.at(size_t(slot)) = popupWindow;
}

WindowId CDlgBase::Popup(int slot) const {
    return popups_.at(size_t(slot));
}

void CDlgBase::ClosePopup(int slot) {
    WindowId& popup = popups_.at(size_t(slot));
    if (popup == 0) {
        return;
    }
    // Same rule as OnLButtonDown: a pressed control that is not the hover is deactivated and
    // forgotten.
    if (pressed_ != nullptr && pressed_ != hover_) {
        pressed_->Deactivate(false);
        pressed_ = nullptr;
    }
    Platform& platform = ui_.GetPlatform();
    if (platform.IsWindow(popup)) {
        platform.Post(popup, Msg::Close, 0, 0);
    }
    // The slot is emptied even when the popup's window had already gone.
    popup = 0;
}

std::unique_ptr<EditField> CDlgBase::CreateEditField(const Rect& rect, const Font& font,
                                                     EditStyle style) {
    // These colours override whatever the caller put in style.
    style.text = 0x000000;
    style.background = 0xFFFFFF;
    return ui_.GetPlatform().CreateEdit(window_, kEditId, rect, font, style);
}

void CDlgBase::SetTimer(int id, int ms) {
    ui_.GetPlatform().SetTimer(window_, id, ms);
}

void CDlgBase::KillTimer(int id) {
    ui_.GetPlatform().KillTimer(window_, id);
}

void CDlgBase::Invalidate(std::optional<Rect> rect) {
    // Ignored before the window exists and after it is gone.
    if (window_ != 0) {
        ui_.GetPlatform().Invalidate(window_, rect);
    }
}

void CDlgBase::OnPaint(Surface& surface, const Rect& client) {
    // While the window is minimized, one pixel is painted and Draw is skipped.
    if (ui_.GetPlatform().IsMinimized(window_)) {
        surface.SetPixel({10, 10}, 0xFFFFFF);
        return;
    }
    Draw(surface, client);
}

void CDlgBase::DrawControls(Surface& surface, const Rect& paint) {
    for (const auto& list : lists_) {
        for (const auto& control : list) {
            // Controls outside the paint rectangle are skipped. Lists are drawn in order, so later
            // lists paint over earlier ones.
            if (control && control->IsDisplayed() &&
                !control->GetRect().Intersect(paint).IsEmpty()) {
                control->Draw(surface, paint);
            }
        }
    }
}

// Every displayed control that takes the mouse gets the move, not only the hit one. Where controls
// overlap, the last one in list order containing lastPoint_ becomes the result.
CControlBase* CDlgBase::OfferMove(uint32_t flags) {
    CControlBase* found = nullptr;
    for (const auto& list : lists_) {
        for (const auto& control : list) {
            if (!control || !control->IsDisplayed() || !control->TakesMouseInput()) {
                continue;
            }
            control->OnMouseMove(flags, lastPoint_);
            if (control->HitTest(lastPoint_)) {
                found = control.get();
            }
        }
    }
    return found;
}

void CDlgBase::OnMouseMove(uint32_t flags, Point point) {
    if (!tracking_) {
        // Tracking is re-armed after each leave. While it fails, no control is ever found as the
        // hover.
        tracking_ = ui_.GetPlatform().TrackMouse(window_, 1);
    }
    // While the pointer stays on the hovered control, only that control gets the move and only its
    // rectangle is repainted.
    if (hover_ != nullptr && hover_->HitTest(point) && tracking_) {
        lastPoint_ = point;
        if (hover_->OnMouseMove(flags, point)) {
            Invalidate(hover_->GetRect());
        }
        return;
    }
    // While the button is held over a control, moving off it leaves hover_ unchanged, so the
    // release still reaches the pressed control.
    if (buttonDown_) {
        return;
    }
    lastPoint_ = point;
    CControlBase* previous = hover_;
    CControlBase* found = tracking_ ? OfferMove(flags) : nullptr;
    // Both the old and the new hover are repainted so each can redraw its state.
    if (previous != nullptr) {
        Invalidate(previous->GetRect());
    }
    hover_ = found;
    if (found != nullptr) {
        Invalidate(found->GetRect());
    }
}

void CDlgBase::OnMouseLeave() {
    tracking_ = false;
    if (buttonDown_ || hover_ == nullptr) {
        return;
    }
    Platform& platform = ui_.GetPlatform();
    const Point cursor = platform.ScreenToClient(window_, platform.CursorPos());
    // Only a maximized window whose hover still contains the real cursor keeps that position;
    // otherwise the control gets kNoPoint on its last move.
    const bool keep = platform.IsMaximized(window_) && hover_->HitTest(cursor);
    lastPoint_ = keep ? cursor : kNoPoint;
    hover_->OnMouseMove(0, lastPoint_);
    Invalidate(hover_->GetRect());
    hover_ = nullptr;
}

void CDlgBase::OnMouseHover(Point) {
    if (hover_ == nullptr) {
        return;
    }
    Platform& platform = ui_.GetPlatform();
    const Point cursor = platform.ScreenToClient(window_, platform.CursorPos());
    if (hover_->HitTest(cursor)) {
        lastPoint_ = cursor;
        Invalidate(hover_->GetRect());
    }
}

void CDlgBase::OnLButtonDown(uint32_t flags, Point point) {
    // A control left pressed by an earlier press that is no longer hovered is deactivated.
    if (pressed_ != nullptr && pressed_ != hover_) {
        pressed_->Deactivate(false);
        pressed_ = nullptr;
    }
    // A press on no hovered control clears pressedRect_ and starts a window drag, so any free spot
    // moves the window.
    if (hover_ == nullptr || !hover_->HitTest(point)) {
        pressedRect_ = kNoRect;
        ui_.GetPlatform().BeginWindowDrag(window_);
        return;
    }
    buttonDown_ = true;
    pressed_ = hover_;
    pressedRect_ = hover_->GetRect();
    CControlBase* control = hover_;
    if (control->OnLButtonDown(flags, point)) {
        Invalidate(control->GetRect());
    }
    // Capture is taken once per press and released at the start of OnLButtonUp.
    if (!captured_ && window_ != 0) {
        ui_.GetPlatform().CaptureMouse(window_);
        captured_ = true;
    }
}

void CDlgBase::ReleaseCapture() {
    if (captured_) {
        captured_ = false;
        ui_.GetPlatform().ReleaseMouse();
    }
}

void CDlgBase::OnLButtonUp(uint32_t flags, Point point) {
    ReleaseCapture();
    buttonDown_ = false;
    if (hover_ != nullptr) {
        const Rect released = hover_->GetRect();
        // The rectangle and the whole-window flag are read before the handler runs, which may
        // change the control.
        const bool wholeWindow = hover_->RepaintsWindow();
        const bool changed = hover_->OnLButtonUp(flags, point);
        // Checked again because the control's handler may have cleared the hover.
        if (hover_ != nullptr) {
            if (changed) {
                Invalidate(wholeWindow ? std::nullopt : std::optional<Rect>(released));
            }
            // The hover survives the release when the point lies in the rectangle taken at press
            // time or in the control's rectangle before the release. Example: releasing 50 px
            // outside both clears hover_ and lastPoint_.
            if (pressedRect_.Contains(point) || released.Contains(point)) {
                lastPoint_ = point;
            } else {
                lastPoint_ = kNoPoint;
                hover_ = nullptr;
            }
        }
    }
    doubleClick_ = false;
    pressedRect_ = kNoRect;
}

void CDlgBase::OnLButtonDblClk(uint32_t flags, Point point) {
    for (const auto& list : lists_) {
        for (const auto& control : list) {
            // The hit control only gates the call; the double-click goes to hover_, not to the
            // control found.
            if (control && control->HitTest(point) && hover_ != nullptr) {
                CControlBase* target = hover_;
                const bool changed = target->OnLButtonDblClk(flags, point);
                if (hover_ != nullptr) {
                    pressedRect_ = hover_->GetRect();
                    if (changed) {
                        Invalidate(pressedRect_);
                    }
                }
                doubleClick_ = true;
                return;
            }
        }
    }
}

void CDlgBase::OnRButtonUp(uint32_t flags, Point point) {
    // Only list 0 is searched, and the call again goes to hover_.
    for (const auto& control : lists_[0]) {
        if (control && control->HitTest(point) && hover_ != nullptr) {
            hover_->OnRButtonUp(flags, point);
            return;
        }
    }
}

intptr_t CDlgBase::OnMessage(uint32_t message, uintptr_t, intptr_t lParam) {
    const bool closeButton = message == kCloseButton || message == kCancelButton;
    if (closeButton && lParam == NotifyCode::Released) {
        // Only the close and cancel buttons release images first; a close request ends the dialog
        // without doing so.
        ReleaseAllImages();
        EndDialog(DialogResult::Cancel);
    } else if (message == Msg::Close) {
        EndDialog(DialogResult::Cancel);
    }
    return 0;
}

void CDlgBase::OnDestroyed() {
    // With window_ at 0, Invalidate and EndDialog do nothing and DoModal skips its destroy.
    window_ = 0;
    hover_ = nullptr;
    pressed_ = nullptr;
    buttonDown_ = false;
    captured_ = false;
    tracking_ = false;
}

void CDlgBase::AddCloseButton(const Rect& base) {
    // Add passes window_ as the parent, so call this once the window exists, for example from
    // CreateControls.
    auto* close = Add<CImageButton>(0, kCloseButton, ui_.Scale(base), u"", 0);
    close->LoadImages(u"skins\\exit_nr.png", u"skins\\exit_ov.png");
}
