/*
 * Builds the library tree pane that the manager and select dialogs share, from a Layout each
 * subclass supplies. On init it loads the frame, collapses every folder and clears the shared
 * selection before the base init runs, and then scrolls the tree to the top. Draw paints the
 * frame, covers the unused frame panels and draws the list edges beneath the controls. The mouse
 * handlers keep registered scroll bars dragging, and a wheel turn over the tree or its bar goes to
 * treeScroll_.
 */
#include "macro/ui/CMacroLibraryDlg.h"

#include "dialogs/SecondaryWindowTable.h"
#include "macro/ui/MacroTexts.h"
#include "ui/CImageButton.h"
#include "ui/CStaticText.h"
#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

namespace {

constexpr Rect kFrameRect{0, 0, CMacroLibraryDlg::kWidth, CMacroLibraryDlg::kHeight};
// The frame's own list panel edge and plain ground.
constexpr Colour kListEdge = 0x332D29;
constexpr Colour kFrameGround = 0x151211;
constexpr Rect kCaptionRect{24, 35, 124, 52};
constexpr Rect kCloseRect{505, 3, 520, 18};
constexpr Colour kCaptionColour = 0xB4B4B4;
// The title strip, placed as in the other skinned dialogs.
constexpr Rect kTitleRect{20, 1, 300, 21};
constexpr Colour kTitleColour = 0xFFFFFF;

} // namespace

CMacroLibraryDlg::CMacroLibraryDlg(UiContext& ui, WindowId owner, MacroLibraryTree& library,
                                   SelectedLocation& selection, Layout layout)
    : CDlgBase(ui, owner), library_(library), selection_(selection), layout_(std::move(layout)) {
    SetWindowSize(ui.Scale(kWidth), ui.Scale(kHeight));
}

bool CMacroLibraryDlg::OnInitDialog() {
    frame_.Load(Ui(), u"skins\\Frame_Macro_Manager.bmp");
    library_.CollapseAllFolders();
    // selection_ is a reference to the caller's selection, so clearing it here clears the caller's
    // too.
    selection_ = MacroLocation::None();
    CDlgBase::OnInitDialog();
    SecondaryWindows().Add(Window());
    treeScroll_.ScrollTo(0);
    return true;
}

void CMacroLibraryDlg::CreateTree() {
    UiContext& ui = Ui();
    Add<CStaticText>(0, unsigned(kTitle), ui.Scale(kTitleRect), ui.Text(size_t(layout_.title)),
                     kTitleColour, TextFlag::Left | TextFlag::VCenter | TextFlag::SingleLine);
    Add<CStaticText>(0, unsigned(kTreeCaption), ui.Scale(kCaptionRect),
                     ui.Text(MacroText::TreeCaption), kCaptionColour,
                     TextFlag::Left | TextFlag::VCenter | TextFlag::SingleLine);
    AddCloseButton(kCloseRect);
    tree_ = Add<CEditShowList>(0, CEditShowList::kIdentifier, ui.Scale(layout_.tree), u"", library_,
                               selection_);
    tree_->LoadIcons(u"skins\\foldr_open.png", u"skins\\foldr_close.png");
    auto* bar = Add<CVScrollBar>(0, unsigned(kTreeBar), ui.Scale(layout_.bar), u"");
    bar->LoadArrows();
    // treeScroll_ pairs the tree with its bar so that bar notices and wheel turns scroll the list;
    // the bar is also registered for dragging.
    treeScroll_ = ListScroller<CEditShowList>(tree_, bar);
    AddDraggedBar(bar);
}

void CMacroLibraryDlg::Draw(Surface& surface, const Rect& client) {
    FillSolid(surface, client, BackgroundColour());
    frame_.Draw(surface, Ui().Scale(kFrameRect));
    // Covers are painted before edges, so an edge that lies over a cover stays visible.
    for (const Rect& cover : layout_.covers)
        FillSolid(surface, Ui().Scale(cover), kFrameGround);
    for (const Rect& edge : layout_.edges)
        FillSolid(surface, Ui().Scale(edge), kListEdge);
    DrawControls(surface, client);
}

bool CMacroLibraryDlg::TreeBarNotified(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message != unsigned(kTreeBar))
        return false;
    treeScroll_.OnBar(wParam, lParam);
    Invalidate();
    return true;
}

bool CMacroLibraryDlg::OnKeyDown(int vk) {
    return vk == VirtualKey::Return || vk == VirtualKey::Escape;
}

void CMacroLibraryDlg::OnMouseMove(uint32_t flags, Point point) {
    CDlgBase::OnMouseMove(flags, point);
    // A bar gets the pointer position only while the pointer is outside it; inside the bar, the
    // normal control handling above deals with the move.
    for (CVScrollBar* bar : bars_)
        if (!bar->HitTest(point))
            bar->DragTo(point.x, point.y);
}

void CMacroLibraryDlg::OnMouseWheel(int delta, Point point) {
    // The bar's area is taken from the layout, so a wheel turn over the bar scrolls the tree too.
    if (treeScroll_.Contains(point) || Ui().Scale(layout_.bar).Contains(point)) {
        treeScroll_.OnWheel(delta);
        Invalidate();
    }
}

void CMacroLibraryDlg::OnDestroyed() {
    SecondaryWindows().Remove(Window());
    CDlgBase::OnDestroyed();
}
