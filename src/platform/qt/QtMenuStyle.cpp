/*
 * Builds a Qt style sheet from a skin's menu colours and applies it, with the skin's font, to a
 * menu. The sheet's paddings come from the font's pixel height, so ApplyMenuStyle measures the
 * font before it builds the sheet.
 */
#include "platform/qt/QtMenuStyle.h"

#include "platform/qt/QtConvert.h"
#include "platform/qt/QtFont.h"

#include <QFontMetrics>
#include <QMenu>

#include <algorithm>

namespace {

QString Css(Colour colour) {
    return ToQColor(colour).name(QColor::HexRgb);
}

} // namespace

QString MenuStyleSheet(const MenuStyle& style, int fontHeight) {
    // A 15-pixel font gives 5px vertical and 15px horizontal padding; a 4-pixel font gives max(1,
    // 2) = 2 and max(4, 8) = 8.
    const int v = std::max(fontHeight / 3, 2);
    const int h = std::max(fontHeight, 8);
    return QStringLiteral("QMenu { background-color: %1; color: %2; border: 1px solid %3; "
                          "padding: %4px 1px; }"
                          "QMenu::item { background-color: transparent; padding: %4px %5px; }"
                          "QMenu::item:selected { background-color: %6; color: %7; }"
                          "QMenu::separator { height: 1px; background-color: %3; "
                          "margin: %4px %4px; }")
        .arg(Css(style.background), Css(style.text), Css(style.edge), QString::number(v),
             QString::number(h), Css(style.highlight), Css(style.highlightText));
}

void ApplyMenuStyle(QMenu& menu, const MenuStyle& style) {
    const QFont font = QtFont(style.font).Get();
    menu.setFont(font);
    menu.setStyleSheet(MenuStyleSheet(style, QFontMetrics(font).height()));
}
