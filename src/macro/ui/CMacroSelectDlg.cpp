#include "macro/ui/CMacroSelectDlg.h"

#include "dialogs/SecondaryWindowTable.h"
#include "macro/ui/MacroNotice.h"
#include "ui/CImageButton.h"
#include "ui/CStaticText.h"
#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

namespace {

constexpr Rect kFrameRect{0, 0, 528, 365};
constexpr Colour kListEdge = 0x949494;
constexpr Rect kTreeEdge{24, 53, 489, 324};
constexpr Rect kTreeRect{25, 54, 488, 323};
constexpr Rect kBarRect{489, 53, 507, 324};
constexpr Rect kCaptionRect{24, 35, 124, 52};
constexpr Rect kCloseRect{505, 3, 520, 18};
constexpr Rect kOkRect{232, 333, 297, 356};
constexpr int kCaptionText = 191;
constexpr int kOkText = 4;
constexpr Colour kCaptionColour = 0xB4B4B4;
constexpr int kEnter = 13;
constexpr int kEscape = 27;

} // namespace

CMacroSelectDlg::CMacroSelectDlg(UiContext& ui, WindowId owner, MacroLibraryTree& library,
                                 SelectedLocation& selection)
    : CDlgBase(ui, owner), owner_(owner), library_(library), selection_(selection) {
    SetWindowSize(ui.Scale(kWidth), ui.Scale(kHeight));
}

bool CMacroSelectDlg::OnInitDialog() {
    LoadSkinBitmap(Ui().GetPlatform(), Ui().SkinPath(u"skins\\Frame_Macro_Manager.bmp"), frame_,
                   frameSize_.width, frameSize_.height);
    library_.CollapseAllFolders();
    selection_ = MacroLocation::None();
    CDlgBase::OnInitDialog();
    SecondaryWindows().Add(Window());
    scroller_.ScrollTo(0);
    return true;
}

void CMacroSelectDlg::CreateControls(int, int, int, int) {
    if (ControlsCreated())
        return;
    SetControlsCreated();
    UiContext& ui = Ui();
    Add<CStaticText>(0, unsigned(kCaption), ui.Scale(kCaptionRect), ui.Text(kCaptionText),
                     kCaptionColour, TextFlag::Left | TextFlag::VCenter | TextFlag::SingleLine);
    auto* close = Add<CImageButton>(0, kCloseButton, ui.Scale(kCloseRect), u"", 0);
    close->LoadImages(u"skins\\exit_nr.png", u"skins\\exit_ov.png");
    tree_ = Add<CEditShowList>(0, CEditShowList::kIdentifier, ui.Scale(kTreeRect), u"", library_,
                               selection_);
    tree_->LoadIcons(u"skins\\foldr_open.png", u"skins\\foldr_close.png");
    bar_ = Add<CVScrollBar>(0, unsigned(kTreeBar), ui.Scale(kBarRect), u"");
    bar_->LoadArrows();
    auto* ok = Add<CImageButton>(0, unsigned(kOkButton), ui.Scale(kOkRect), ui.Text(kOkText),
                                 TextFlag::Center | kCaptionFormat);
    ok->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
    scroller_ = ListScroller<CEditShowList>(tree_, bar_);
}

void CMacroSelectDlg::Draw(Surface& surface, const Rect& client) {
    FillSolid(surface, client, BackgroundColour());
    if (frame_)
        surface.StretchBitmap(*frame_, Ui().Scale(kFrameRect),
                              {0, 0, frameSize_.width, frameSize_.height}, false);
    FillSolid(surface, Ui().Scale(kTreeEdge), kListEdge);
    DrawControls(surface, client);
}

void CMacroSelectDlg::Choose() {
    const LibraryItem* item = library_.ItemAt(selection_);
    if (!item || item->IsFree() || item->IsFolderItem()) {
        ShowMacroNotice(Ui(), Window(), kNoMacroText);
        return;
    }
    Ui().GetPlatform().Send(owner_, kMsgMacroChosen, uintptr_t(kOkButton), 0);
    ReleaseAllImages();
    EndDialog(DialogResult::Cancel);
}

intptr_t CMacroSelectDlg::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == CEditShowList::kIdentifier) {
        scroller_.Show(tree_->SelectedRow());
        Invalidate();
        return 0;
    }
    if (message == unsigned(kTreeBar)) {
        scroller_.OnBar(wParam, lParam);
        Invalidate();
        return 0;
    }
    if (message == unsigned(kOkButton) && lParam == NotifyCode::Released) {
        Choose();
        return 0;
    }
    return CDlgBase::OnMessage(message, wParam, lParam);
}

bool CMacroSelectDlg::OnKeyDown(int vk) {
    return vk == kEnter || vk == kEscape;
}

void CMacroSelectDlg::OnMouseMove(uint32_t flags, Point point) {
    CDlgBase::OnMouseMove(flags, point);
    if (bar_ && !bar_->HitTest(point))
        bar_->DragTo(point.x, point.y);
}

void CMacroSelectDlg::OnMouseWheel(int delta, Point point) {
    if (tree_->HitTest(point) || bar_->HitTest(point)) {
        scroller_.OnWheel(delta);
        Invalidate();
    }
}

void CMacroSelectDlg::OnDestroyed() {
    SecondaryWindows().Remove(Window());
    CDlgBase::OnDestroyed();
}
