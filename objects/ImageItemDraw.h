#pragma once
// How the list and the drop-down list paint one entry: the entry's picture stretched into the
// picture column at its left, then the entry's text after the column, vertically placed by the
// font's height, in the list's font or the entry's own.
#include <QRect>

#include "classlib/Canvas.h"
#include "objects/ImageItems.h"

struct TImageEntryLook {
    int ImageWidth = 16;
    int ImageHeight = 16;
    int ItemHeight = 16;
    bool Distance = true;  // the text starts after the picture column even without a picture
    bool AllFont = true;   // every entry in the list's font; False: each in its item's font
    // True (the list box): the text is placed by the height of the font it is drawn in; False (the
    // drop-down list): by the height of the list's font.
    bool PlaceByDrawnFont = true;
};

// Paints one entry into `rect`. The canvas comes with the list's font and brush (the highlight
// colours for the selected entry). `item` is none for an entry without an item, which is drawn
// as text only, in the list's font.
void DrawImageEntry(TCanvas& canvas, const QRect& rect, const AnsiString& text, const TCustomImageItem* item,
                    const TImageEntryLook& look);

// The text's offset from the top of the entry for a font of height `fontHeight` (pixels, either
// sign): half the room left, less one, rounded to the nearest integer with halves to even.
int EntryTextOffset(int itemHeight, int fontHeight);
