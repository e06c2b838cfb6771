#include "classlib/SharedBrush.h"

#include <array>

QBrush SharedSolidBrush(const QColor& color)
{
    // Controls use few colours (the system colours, and those a page sets for its objects), so a
    // small ring keeps them; a colour that went by gives its place to the next new one.
    struct Kept {
        QColor Color;
        QBrush Brush;
    };
    static std::array<Kept, 16> kept;
    static size_t next = 0;
    for (const Kept& k : kept)
        if (k.Brush.style() == Qt::SolidPattern && k.Color == color)
            return k.Brush;
    Kept& place = kept[next];
    next = (next + 1) % kept.size();
    place = {color, QBrush(color)};
    return place.Brush;
}
