#include "inspector/InspectorIcons.h"

#include <QPainter>
#include <array>

namespace {

// Each icon is a small framed tile in its group's colour with a letter or two, drawn once.
struct TIconLook {
    QRgb Fill;
    const char* Letters;
};

constexpr QRgb kPage = qRgb(70, 110, 180);
constexpr QRgb kGroup = qRgb(120, 120, 120);
constexpr QRgb kKind = qRgb(40, 140, 90);
constexpr QRgb kEffect = qRgb(170, 90, 160);

const std::array<TIconLook, kInspectorIconCount> kLooks = {{
    {kPage, "P"},    // 0 the page
    {kGroup, "C"},   // 1 cursor
    {kGroup, "S"},   // 2 sounds
    {kKind, "L"},    // 3 label
    {kKind, "B"},    // 4 button
    {kKind, "IB"},   // 5 image button
    {kKind, "I"},    // 6 picture
    {kKind, "AL"},   // 7 anti-aliased label
    {kKind, "LL"},   // 8 link label
    {kKind, "T"},    // 9 anti-aliased text
    {kKind, "ST"},   // 10 scrolling text
    {kKind, "M"},    // 11 memo
    {kKind, "R"},    // 12 rich text
    {kKind, "W"},    // 13 web view
    {kKind, "A"},    // 14 animation
    {kKind, "MP"},   // 15 media player
    {kKind, "E"},    // 16 entry box
    {kKind, "RB"},   // 17 radio button
    {kKind, "CB"},   // 18 check box
    {kGroup, "N"},   // 19 an object's first row
    {kEffect, "BC"}, // 20 back colour
    {kEffect, "F"},  // 21 fading
    {kGroup, ""},    // 22
    {kGroup, "XY"},  // 23 position
    {kGroup, "!"},   // 24 actions
    {kEffect, "An"}, // 25 angle
    {kEffect, "G"},  // 26 gradient
    {kEffect, "Sh"}, // 27 shadow
    {kEffect, "Tx"}, // 28 texture
    {kGroup, ""},    // 29
    {kGroup, "?"},   // 30 input checks
    {kGroup, ""},    // 31
    {kKind, "SS"},   // 32 slide show
    {kKind, "FL"},   // 33 Flash
    {kKind, "SH"},   // 34 shape
    {kKind, "LB"},   // 35 list box
    {kKind, "DD"},   // 36 drop-down list
}};

QPixmap Draw(const TIconLook& look)
{
    QPixmap pixmap(kInspectorIconSize, kInspectorIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(look.Fill).darker(160));
    painter.setBrush(QColor(look.Fill));
    painter.drawRoundedRect(QRectF(0.5, 0.5, kInspectorIconSize - 1, kInspectorIconSize - 1), 3, 3);
    QFont font = painter.font();
    // Two letters take the smaller type; an empty tile has no second character to look at.
    font.setPixelSize(look.Letters[0] && look.Letters[1] ? 7 : 10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, kInspectorIconSize, kInspectorIconSize), Qt::AlignCenter, look.Letters);
    return pixmap;
}

}  // namespace

const QPixmap& InspectorIcon(int index)
{
    static const std::array<QPixmap, kInspectorIconCount> icons = [] {
        std::array<QPixmap, kInspectorIconCount> all;
        for (int i = 0; i < kInspectorIconCount; ++i)
            all[i] = Draw(kLooks[i]);
        return all;
    }();
    static const QPixmap none;
    return index >= 0 && index < kInspectorIconCount ? icons[index] : none;
}
