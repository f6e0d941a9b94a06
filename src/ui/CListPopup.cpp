/*
 * Builds list popups whose rows are laid out again on every AddItem or AddSeparator, which also
 * resizes the window. The mouse hooks keep the hovered row in hover_. A release on that row copies
 * it and passes the copy to OnChoose. By default OnChoose fills result_ with the item's text and
 * the code of table entry number minus 1, then hands the result to the choice handler. DrawItems
 * paints each row with one of four pictures chosen by flagged and hovered.
 */
#include "ui/CListPopup.h"

#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

namespace {

// The values double as indices into rows_: flagged adds 2 and hover adds 1, so a flagged, hovered
// row uses picture 3.
enum RowPicture { Normal, Hover, Flagged, FlaggedHover };

constexpr uint32_t kRowFormat = kCaptionFormat | TextFlag::Center;

} // namespace

CListPopup::CListPopup(UiContext& ui, int kind, const RowPictures& pictures, PopupGeometry geometry)
    : CWndPopup(ui, kind), geometry_(geometry) {
    for (size_t i = 0; i < rows_.size(); ++i) {
        // An empty path leaves that row picture unloaded.
        if (pictures[i].empty()) {
            continue;
        }
        int width = 0;
        int height = 0;
        LoadSkinImage(ui.GetPlatform(), ui.SkinPath(pictures[i]), rows_[i], width, height);
    }
}

int CListPopup::AddItem(std::u16string text, int number, bool flagged) {
    PopupItem item;
    item.number = number;
    item.text = std::move(text);
    item.flagged = flagged;
    items_.push_back(std::move(item));
    // Layout covers the whole list on each append, so adding n items lays out 1 + 2 + ... + n rows
    // in total.
    Resize(LayoutPopupItems(items_, geometry_, Ui().UiScale()));
    // The count equals the new item's 1-based position, matching the numbers CodeOf expects.
    return int(items_.size());
}

void CListPopup::AddSeparator() {
    PopupItem item;
    item.separator = true;
    items_.push_back(std::move(item));
    Resize(LayoutPopupItems(items_, geometry_, Ui().UiScale()));
}

void CListPopup::AddEntries(std::span<const PopupEntry> entries) {
    entries_.assign(entries.begin(), entries.end());
    // Numbers restart at 1 on each call, and CodeOf maps number n back to entries_[n - 1] of the
    // table just stored.
    int number = 0;
    for (const PopupEntry& entry : entries) {
        AddItem(EntryText(entry), ++number, entry.flagged);
    }
}

void CListPopup::AddSubmenu(ButtonSubmenu submenu) {
    std::vector<PopupEntry> entries;
    for (const SubmenuItem& item : SubmenuItems(submenu)) {
        // Submenu items carry a text number, no fixed text, no flag and their code.
        entries.push_back({item.textNumber, {}, false, item.code});
    }
    AddEntries(entries);
}

std::u16string CListPopup::EntryText(const PopupEntry& entry) const {
    // A negative textNumber, such as the default -1, selects fixedText instead of a language text.
    return entry.textNumber >= 0 ? Ui().Text(size_t(entry.textNumber))
                                 : std::u16string(entry.fixedText);
}

PopupItem* CListPopup::Hovered() {
    return hover_ >= 0 && hover_ < int(items_.size()) ? &items_[size_t(hover_)] : nullptr;
}

bool CListPopup::OnItemMouseMove(Point point) {
    // The pointer is still inside the hovered row, so nothing changes and no repaint is asked for.
    if (PopupItem* item = Hovered(); item && item->row.Contains(point)) {
        return false;
    }
    // PopupItemAt may give -1. The repaint is still requested so the old highlight is cleared.
    hover_ = PopupItemAt(items_, point);
    if (hover_ >= 0) {
        OnHoverChanged();
    }
    return true;
}

bool CListPopup::OnItemLButtonDown(Point point) {
    // A press outside the hovered row drops the hover. Returning false asks for no repaint.
    if (PopupItem* item = Hovered(); item && !item->row.Contains(point)) {
        hover_ = -1;
    }
    return false;
}

bool CListPopup::OnItemLButtonUp(Point point) {
    PopupItem* item = Hovered();
    if (item == nullptr) {
        return false;
    }
    // A release away from the hovered row cancels the hover and asks for a repaint.
    if (!item->row.Contains(point)) {
        hover_ = -1;
        return true;
    }
    // The owner may close the popup while it handles the choice; the copy stays valid.
    const PopupItem chosen = *item;
    OnChoose(chosen);
    return false;
}

void CListPopup::OnHoverChanged() {}

void CListPopup::OnChoose(const PopupItem& item) {
    result_.text = item.text;
    result_.code = CodeOf(item);
    ReportChoice();
}

ButtonFunction CListPopup::CodeOf(const PopupItem& item) const {
    // Number 1 maps to entries_[0]. Number 0 or below wraps to a huge size_t, fails the bound and
    // yields a default code.
    const size_t index = size_t(item.number - 1);
    return index < entries_.size() ? entries_[index].code : ButtonFunction{};
}

void CListPopup::ReportChoice() {
    // Nothing is sent when no handler is set or the owner window no longer exists.
    if (onChoice_ && HasOwner()) {
        onChoice_(result_);
    }
}

void CListPopup::DrawItems(Surface& surface, const Rect&) {
    for (size_t i = 0; i < items_.size(); ++i) {
        const PopupItem& item = items_[i];
        if (item.separator) {
            FillSolid(surface, item.row, SkinColour::Selection);
            continue;
        }
        const bool hovered = int(i) == hover_;
        // Example: a flagged row that is not hovered gives 2 + 0 = 2, and a plain hovered row
        // gives 0 + 1 = 1.
        const int picture = (item.flagged ? Flagged : Normal) + (hovered ? Hover : Normal);
        DrawSkinImage(surface, rows_[size_t(picture)], item.row);
        // The text is inset 2 pixels from each side of the row.
        const Rect text{item.row.left + 2, item.row.top, item.row.right - 2, item.row.bottom};
        DrawCaption(surface, item.text, text, GetFont(),
                    hovered ? SkinColour::TextHover : SkinColour::TextNormal, kRowFormat);
    }
}
