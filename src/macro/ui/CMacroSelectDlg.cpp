/*
 * Picks a macro for its owner from the library tree, which fills the dialog's width. The base
 * dialog builds and scrolls the tree; this class only adds OK. OK either posts the choice or asks
 * for a macro.
 */
#include "macro/ui/CMacroSelectDlg.h"

#include "macro/ui/MacroNotice.h"
#include "macro/ui/MacroTexts.h"
#include "ui/CImageButton.h"
#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

namespace {

// The wide list leaves the frame's settings panel on the right peeking out around it, and its
// edge runs on over the frame's own panel edge, so the border is alike all round.
const CMacroLibraryDlg::Layout kLayout{{25, 54, 488, 323},
                                       {489, 53, 507, 324},
                                       {{23, 52, 508, 325}},
                                       MacroText::SelectTitle,
                                       {{356, 40, 520, 330}}};
// Unscaled rectangle of OK; Ui().Scale sizes it when the control is created.
constexpr Rect kOkRect{232, 333, 297, 356};

} // namespace

CMacroSelectDlg::CMacroSelectDlg(UiContext& ui, WindowId owner, MacroLibraryTree& library,
                                 SelectedLocation& selection)
    : CMacroLibraryDlg(ui, owner, library, selection, kLayout), owner_(owner) {}

// The arguments go unused, since kLayout and kOkRect fix every position. The ControlsCreated flag
// makes any repeated call a no-op, so the tree and OK are built once.
void CMacroSelectDlg::CreateControls(int, int, int, int) {
    if (ControlsCreated())
        return;
    SetControlsCreated();
    CreateTree();
    auto* ok = Add<CImageButton>(0, unsigned(kOkButton), Ui().Scale(kOkRect),
                                 Ui().Text(MacroText::Ok), TextFlag::Center | kCaptionFormat);
    ok->LoadImages(u"skins\\button2_nr.png", u"skins\\button2_ov.png");
}

void CMacroSelectDlg::Choose() {
    const LibraryItem* item = Library().ItemAt(Selection());
    // Free slots and folders both count as no choice.
    if (!item || item->IsFree() || item->IsFolderItem()) {
        ShowMacroNotice(Ui(), Window(), MacroText::NoMacro);
        return;
    }
    // The owner is sent the message before the dialog ends, so the selection it reads still names
    // the chosen macro.
    Ui().GetPlatform().Send(owner_, kMsgMacroChosen, uintptr_t(kOkButton), 0);
    ReleaseAllImages();
    EndDialog(DialogResult::Cancel);
}

intptr_t CMacroSelectDlg::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Tree and scroll-bar notifications go to the base class first; a handled one stops here.
    if (TreeBarNotified(message, wParam, lParam))
        return 0;
    // A notice from the tree list scrolls its selected row into view and repaints.
    if (message == CEditShowList::kIdentifier) {
        TreeScroll().Show(Tree()->SelectedRow());
        Invalidate();
        return 0;
    }
    if (message == unsigned(kOkButton) && lParam == NotifyCode::Released) {
        Choose();
        return 0;
    }
    return CMacroLibraryDlg::OnMessage(message, wParam, lParam);
}
