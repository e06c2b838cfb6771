/*
 * Paints a list entry by filling its rectangle, stretching the item's picture into the picture
 * column at the top left, then writing the text after that column. The text is moved down by half
 * the spare height. With AllFont off, the entry's own font replaces the list's font.
 * PlaceByDrawnFont picks which font's height places the text.
 */
#include "objects/ImageItemDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
// Stored picture sizes may be anything; nothing wider or taller than this can show.
constexpr int kMaxPictureSide = 32767;
}  // namespace

int EntryTextOffset(int itemHeight, int fontHeight)
{
    const int64_t fh = std::llabs(int64_t(fontHeight));
    if (fh >= itemHeight)
        return 0;
    // Example: item height 16 and font height -11 give (16 - 11) / 2 - 1 = 1.5, which rounds to
    // even, so 2.
    return static_cast<int>(std::nearbyint(double(int64_t(itemHeight) - fh) / 2.0 - 1));
}

void DrawImageEntry(TCanvas& canvas, const QRect& rect, const AnsiString& text, const TCustomImageItem* item,
                    const TImageEntryLook& look)
{
    canvas.FillRect(rect);
    // The column is the picture width plus 6, with the width clamped first so the sum cannot
    // overflow. A 16-wide picture puts the text at rect.left() + 22.
    const int column = std::clamp(look.ImageWidth, -kMaxPictureSide, kMaxPictureSide) + 6;
    int dx = 2;
    const TGraphic* picture = item ? item->Picture.Graphic() : nullptr;
    if (picture) {
        const int w = std::clamp(look.ImageWidth, 0, kMaxPictureSide);
        const int h = std::clamp(look.ImageHeight, 0, kMaxPictureSide);
        if (w > 0 && h > 0) {
            try {
                canvas.StretchDraw(QRect(rect.left(), rect.top(), w, h), *picture);
            } catch (const std::exception&) {
                // A picture that cannot be decoded leaves its column empty; the text still shows.
            }
        }
        dx = column;
    }
    if (look.Distance)
        dx = column;

    const int listFontHeight = canvas.Font.Height;
    if (!look.AllFont && item)
        canvas.Font = item->Font;
    const int fontHeight = look.PlaceByDrawnFont ? canvas.Font.Height : listFontHeight;
    const int y = rect.top() + EntryTextOffset(look.ItemHeight, fontHeight);
    canvas.Brush.Style = bsSolid;
    canvas.TextOut(rect.left() + dx, y, text);
}
