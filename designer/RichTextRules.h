#pragma once
// The rich text editor's plain rules: where the ruler's indent markers stand for a paragraph, and
// the caret position text of the status bar.
#include "classlib/Rtf.h"
#include "classlib/Strings.h"

// The lefts of the first-line, left and right indent markers on a ruler of that client width.
// The rich edit counts the first-line indent from the margin and the left indent from the first
// line's, in points; RTF counts the left indent from the margin and the first line from it.
struct TRulerMarkers {
    int First = 0;
    int Left = 0;
    int Right = 0;
    bool operator==(const TRulerMarkers&) const = default;
};
TRulerMarkers RulerMarkers(const rtf::Paragraph& paragraph, int rulerWidth);
// "Line: %3d   Col: %3d".
AnsiString CaretPositionText(int line, int column);
