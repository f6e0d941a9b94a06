#pragma once

#include "macro/MacroLibraryTree.h"
#include "macro/ui/CEditShowList.h"
#include "macro/ui/ListScroller.h"
#include "ui/CDlgBase.h"
#include "ui/SkinFrame.h"

#include <memory>
#include <vector>

// What the macro manager and the macro select dialog share: the macro manager's frame, the
// library tree with its caption, scroll bar and wheel, and the close button. Opening collapses
// every folder and forgets the selection; Enter and Escape never close these dialogs.
class CMacroLibraryDlg : public CDlgBase {
  public:
    static constexpr int kWidth = 528;
    static constexpr int kHeight = 365;
    static constexpr int kTreeCaption = 2025;
    static constexpr int kTreeBar = 2021;
    static constexpr int kTitle = 2002;

    // Rectangles in base units: the tree's list, its scroll bar, and the edges drawn behind the
    // lists; the language text of the title strip; parts of the frame's own panels that this
    // dialog's lists do not fill, painted over in the frame's ground colour.
    struct Layout {
        Rect tree;
        Rect bar;
        std::vector<Rect> edges;
        int title = 0;
        std::vector<Rect> covers;
    };

  protected:
    CMacroLibraryDlg(UiContext& ui, WindowId owner, MacroLibraryTree& library,
                     SelectedLocation& selection, Layout layout);

    // Makes the title, the caption, the close button and the tree with its scroll bar.
    void CreateTree();
    // Keeps a further scroll bar's thumb drag going outside the bar.
    void AddDraggedBar(CVScrollBar* bar) { bars_.push_back(bar); }

    MacroLibraryTree& Library() const { return library_; }
    SelectedLocation& Selection() const { return selection_; }
    CEditShowList* Tree() const { return tree_; }
    ListScroller<CEditShowList>& TreeScroll() { return treeScroll_; }

    bool OnInitDialog() override;
    void Draw(Surface& surface, const Rect& client) override;
    // The tree's scroll bar; true when the message was it.
    bool TreeBarNotified(uint32_t message, uintptr_t wParam, intptr_t lParam);
    bool OnKeyDown(int vk) override;
    void OnMouseMove(uint32_t flags, Point point) override;
    void OnMouseWheel(int delta, Point point) override;
    void OnDestroyed() override;

  private:
    MacroLibraryTree& library_;
    SelectedLocation& selection_;
    Layout layout_;
    CEditShowList* tree_ = nullptr;
    ListScroller<CEditShowList> treeScroll_;
    std::vector<CVScrollBar*> bars_;
    SkinFrame frame_;
};
