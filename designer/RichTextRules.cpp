/*
 * Converts a paragraph's twip indents into ruler pixel lefts and formats the status bar's caret
 * text.
 */
#include "designer/RichTextRules.h"

#include <cmath>
#include <cstdio>

TRulerMarkers RulerMarkers(const rtf::Paragraph& paragraph, int rulerWidth)
{
    constexpr double kPixelsPerPoint = 4.0 / 3.0;  // 96 dots per inch
    constexpr int kMargin = 6;                      // the editor's own margin
    const double first = (paragraph.LeftIndent + paragraph.FirstIndent) / 20.0;
    const double left = -paragraph.FirstIndent / 20.0;
    const double right = paragraph.RightIndent / 20.0;
    auto pixels = [&](double points) { return static_cast<int>(std::trunc(points * kPixelsPerPoint)); };
    // Example: LeftIndent 720, FirstIndent 360, RightIndent 0 and width 559 give First 74, Left
    // 50, Right 545.
    return {pixels(first) + 2, pixels(left + first) + 2, rulerWidth - pixels(right + kMargin) - kMargin};
}

AnsiString CaretPositionText(int line, int column)
{
    char text[48];
    std::snprintf(text, sizeof text, "Line: %3d   Col: %3d", line, column);
    return text;
}
