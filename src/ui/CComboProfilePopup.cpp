/*
 * Shows the profile popup: a header row and five profile rows. The constructor loads the header
 * picture and default names, and the owner may replace names before opening. InitItems numbers the
 * header 1 and the profiles 2 to 6. Left and right releases on a choosable row send that number to
 * the owner.
 */
#include "ui/CComboProfilePopup.h"

#include "ui/DrawingHelpers.h"
#include "ui/UiContext.h"

namespace {

constexpr Rect kHeaderSource{0, 0, 230, 25};
constexpr Colour kEmptyRow = 0x1F1F1F;
constexpr Colour kCurrentRow = 0x000078;
constexpr Colour kHoverRow = 0x373737;
constexpr uint32_t kCentred = kCaptionFormat | TextFlag::Center;

} // namespace

CComboProfilePopup::CComboProfilePopup(UiContext& ui, std::u16string_view headerPicture)
    : CListPopup(ui, kKind, {}, {230, 25, 0}) {
    // LoadSkinImage needs size outputs; the popup does not use them.
    int width = 0;
    int height = 0;
    LoadSkinImage(ui.GetPlatform(), ui.SkinPath(headerPicture), header_, width, height);
    for (int k = 0; k < kProfileRows; ++k) {
        // Position 0 gets "defaultProfile1", position 4 "defaultProfile5".
        names_[size_t(k)] = u"defaultProfile" + std::u16string(1, char16_t(u'1' + k));
    }
}

void CComboProfilePopup::SetProfileName(int position, std::u16string name) {
    // Positions outside 0 to 4 are ignored.
    if (position >= 0 && position < kProfileRows) {
        names_[size_t(position)] = std::move(name);
    }
}

void CComboProfilePopup::InitItems() {
    AddItem(Ui().Text(kHeaderText), 1, false);
    for (int k = 0; k < kProfileRows; ++k) {
        // Position k becomes item number k + 2, so position 0 is 2 and position 4 is 6.
        AddItem(names_[size_t(k)], k + 2, false);
    }
}

bool CComboProfilePopup::Choosable(const PopupItem& item) {
    // The header is excluded by its number 1, and nameless rows by their empty text.
    return item.number != 1 && !item.text.empty();
}

void CComboProfilePopup::DrawItems(Surface& surface, const Rect&) {
    const Font* font = GetFont();
    for (size_t i = 0; i < Items().size(); ++i) {
        const PopupItem& item = Items()[i];
        if (i == 0) {
            // The header row shows the 230 by 25 region at the picture's top left.
            DrawSkinImage(surface, header_, item.row, kHeaderSource.left, kHeaderSource.top,
                          kHeaderSource.Width(), kHeaderSource.Height());
            // The header caption is inset by 8 units, scaled with the UI.
            const Rect text{item.row.left + Ui().Scale(8), item.row.top, item.row.right,
                            item.row.bottom};
            DrawCaption(surface, item.text, text, font, SkinColour::TextNormal, kCaptionFormat);
        } else if (item.text.empty()) {
            // An empty row gets only the background, with no caption and no highlight.
            FillSolid(surface, item.row, kEmptyRow);
        } else {
            // currentRow_ is compared with the item index, where 1 is the first profile row. The
            // current colour wins over hover, and hover text is used only on a row that is not
            // current.
            const bool current = int(i) == currentRow_;
            const bool hovered = int(i) == HoverIndex();
            FillSolid(surface, item.row, current ? kCurrentRow : hovered ? kHoverRow : kEmptyRow);
            const Colour colour =
                hovered && !current ? SkinColour::TextHover : SkinColour::TextNormal;
            DrawCaption(surface, item.text, item.row, font, colour, kCentred);
        }
    }
}

void CComboProfilePopup::OnChoose(const PopupItem& item) {
    if (Choosable(item)) {
        SendToOwner(NotifyMessage(), kLeftChoice, item.number);
    }
}

bool CComboProfilePopup::OnItemRButtonUp(Point point) {
    // A negative index means the point is on no row.
    const int index = PopupItemAt(Items(), point);
    if (index >= 0 && Choosable(Items()[size_t(index)])) {
        SendToOwner(NotifyMessage(), kRightChoice, Items()[size_t(index)].number);
    }
    // False is always returned, whether or not a choice was sent.
    return false;
}
