/*
 * Draws the designer's button glyphs with QPainter. ToolGlyph looks a button name up in kDrawings,
 * a table of named drawing functions built from the small shape helpers here and in GlyphShapes.
 * It paints the match antialiased on the button face colour and returns a null image for a name
 * not in the table. The drawings stay within about 0..19.5, and many coordinates sit on .5 so that
 * thin antialiased strokes fall on a single pixel row or column. Helpers set pen and brush
 * themselves and leave them changed, so each drawing sets what it needs before each shape.
 * GroupTabGlyph draws its own folder on a transparent ground.
 */
#include "designer/ToolGlyphs.h"

#include <QPainter>
#include <QPainterPath>

#include "classlib/Colors.h"
#include "designer/GlyphShapes.h"

namespace designer {

namespace {

using namespace glyphs;

// A sheet with its top-right corner folded over.
void Page(QPainter& p, double l, double t, double r, double b, const QColor& fill = kPaper)
{
    // The fold is a third of the sheet's width. For example, Page(4.5, 1.5, 15.5, 18.5) gives a
    // fold of about 3.67, so the corner is cut from (11.83, 1.5) to (15.5, 5.17).
    const double fold = (r - l) / 3;
    Outline(p);
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({{l, t}, {r - fold, t}, {r, t + fold}, {r, b}, {l, b}}));
    // With no brush the crease is drawn as lines only. Page returns with the brush empty.
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{r - fold, t}, {r - fold, t + fold}, {r, t + fold}}));
}

// Rows of text as short strokes.
void TextRows(QPainter& p, double l, double r, double top, int rows, double step, const QColor& color = kInk)
{
    Outline(p, color);
    for (int i = 0; i < rows; ++i) {
        const double y = top + i * step;
        // Odd rows end 2 short of r, so the text looks ragged. For example, two rows from 3.5 to
        // 12.5 at top 13.5 with step 3 give a line at y 13.5 ending at 12.5 and one at y 16.5
        // ending at 10.5.
        p.drawLine(QPointF(l, y), QPointF(i % 2 ? r - 2 : r, y));
    }
}

void Plus(QPainter& p, double x, double y, const QColor& color)
{
    // Each arm reaches 3.5 from the centre, so the plus is 7 across, drawn with a pen of 2.2.
    Outline(p, color, 2.2);
    p.drawLine(QPointF(x - 3.5, y), QPointF(x + 3.5, y));
    p.drawLine(QPointF(x, y - 3.5), QPointF(x, y + 3.5));
}

void Cross(QPainter& p, double x, double y, double half, double width)
{
    // half is half the square the cross spans. half = 3 spans 6, and the Delete glyph's 6 spans
    // 12.
    Outline(p, kRed, width);
    p.drawLine(QPointF(x - half, y - half), QPointF(x + half, y + half));
    p.drawLine(QPointF(x - half, y + half), QPointF(x + half, y - half));
}

void Triangle(QPainter& p, double l, double t, double size, const QColor& color)
{
    // The triangle points right, with its tip at (l + size, t + size / 2), and its edge is the
    // fill darkened to 140. For example, size 8 at (10.5, 9.5) puts the tip at (18.5, 13.5).
    Outline(p, color.darker(140));
    p.setBrush(color);
    p.drawPolygon(QPolygonF({{l, t}, {l + size, t + size / 2}, {l, t + size}}));
}

void Floppy(QPainter& p, double l, double t, double side)
{
    // The label takes 60% of the width by 40% of the height at the top, and the shutter 40% by 35%
    // at the bottom. For side 15 at (2.5, 2.5), the label is 9 by 6 at x 5.5 and the shutter 6 by
    // 5.25 at (7, 12.25).
    Outline(p);
    p.setBrush(kBlue);
    p.drawRect(QRectF(l, t, side, side));
    p.setBrush(kPaper);
    p.drawRect(QRectF(l + side * 0.2, t, side * 0.6, side * 0.4));
    p.setBrush(kGrey);
    p.drawRect(QRectF(l + side * 0.3, t + side * 0.65, side * 0.4, side * 0.35));
}

// A white field with a frame, the look of the input controls.
void Field(QPainter& p, double l, double t, double r, double b)
{
    Outline(p);
    p.setBrush(kPaper);
    p.drawRect(QRectF(l, t, r - l, b - t));
}

// A field with rows of text in it, from its left side to `rowsRight`.
void WrittenField(QPainter& p, double l, double t, double r, double b, double rowsRight, int rows, double step = 3)
{
    Field(p, l, t, r, b);
    // The rows start 2 in from the left side and 3 below the top, 3 apart unless a step is given.
    TextRows(p, l + 2, rowsRight, t + 3, rows, step);
}

void ScrollBar(QPainter& p, double l, double t, double b)
{
    Outline(p);
    p.setBrush(kGrey);
    // The bar is always 4 wide, with a 2 by 4 thumb set 1 in and 3 down from its top.
    p.drawRect(QRectF(l, t, 4, b - t));
    p.setBrush(kInk);
    p.drawRect(QRectF(l + 1, t + 3, 2, 4));
}

// The letter A as strokes.
void LetterA(QPainter& p, double l, double t, double w, double h, const QColor& color, double width = 2.0)
{
    Outline(p, color, width);
    // The apex sits at the top centre. The crossbar is 60% of the way down and runs from a quarter
    // to three quarters of the width.
    p.drawPolyline(QPolygonF({{l, t + h}, {l + w / 2, t}, {l + w, t + h}}));
    p.drawLine(QPointF(l + w * 0.25, t + h * 0.6), QPointF(l + w * 0.75, t + h * 0.6));
}

// A landscape: sky, a hill and a sun.
void Picture(QPainter& p, double l, double t, double r, double b)
{
    Outline(p);
    p.setBrush(kSky);
    p.drawRect(QRectF(l, t, r - l, b - t));
    // The hill and the sun have no outline, and the pen stays off after Picture returns.
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    // The hill runs from the left edge to three quarters of the width, peaking at 40% of the width
    // and 40% of the height.
    p.drawPolygon(QPolygonF({{l + 0.5, b}, {l + (r - l) * 0.4, t + (b - t) * 0.4}, {r - (r - l) * 0.25, b}}));
    p.setBrush(kYellow);
    const double sun = (r - l) / 5;
    // The sun's unit is a fifth of the width. For the Image glyph (1.5..18.5) the width is 17, so
    // the unit is 3.4, the centre is about (13.74, 8.26) and the radius 2.72.
    p.drawEllipse(QPointF(r - sun * 1.4, t + sun * 1.4), sun * 0.8, sun * 0.8);
}

// A raised push button face.
void ButtonFace(QPainter& p, double l, double t, double r, double b)
{
    Outline(p);
    p.setBrush(QColor(220, 220, 225));
    p.drawRoundedRect(QRectF(l, t, r - l, b - t), 2, 2);
    // A light line inside the top edge and a darker one inside the bottom edge, both inset 1.5,
    // give the raised face.
    Outline(p, kPaper);
    p.drawLine(QPointF(l + 1.5, t + 1.5), QPointF(r - 1.5, t + 1.5));
    Outline(p, kGrey.darker(130));
    p.drawLine(QPointF(l + 1.5, b - 1.5), QPointF(r - 1.5, b - 1.5));
}

// Four rows of text, short and long in turn, aligned left (0), centred (1) or right (2).
void AlignedRows(QPainter& p, int alignment)
{
    Outline(p, kInk, 1.4);
    for (int i = 0; i < 4; ++i) {
        const double width = i % 2 ? 10 : 15;
        // Widths alternate 15 and 10. Left alignment starts every row at 2.5, centring puts each
        // row's middle at 10 (lefts 2.5 and 5), and right alignment ends them at 17.5 (lefts 2.5
        // and 7.5). The rows lie at y 4.5, 8.5, 12.5 and 16.5.
        const double left = alignment == 0 ? 2.5 : alignment == 1 ? 10 - width / 2 : 17.5 - width;
        const double y = 4.5 + i * 4;
        p.drawLine(QPointF(left, y), QPointF(left + width, y));
    }
}

struct TGlyphDrawing {
    std::string_view Name;
    // The lambdas in the table capture nothing, so each converts to a plain function pointer.
    void (*Draw)(QPainter&);
};

// Names are compared exactly with the button name in a linear search; the first entry with that
// name is drawn.
const TGlyphDrawing kDrawings[] = {
    // ---- the command bar
    {"ToolButton_New", [](QPainter& p) { Page(p, 4.5, 1.5, 15.5, 18.5); }},
    {"ToolButton_Open",
     [](QPainter& p) {
         Outline(p);
         // A darker back of the folder is drawn first; the lighter front flap is then drawn over
         // it, offset to look open.
         p.setBrush(kYellow.darker(115));
         p.drawPolygon(QPolygonF({{1.5, 4.5}, {7.5, 4.5}, {9.5, 6.5}, {16.5, 6.5}, {16.5, 16.5}, {1.5, 16.5}}));
         p.setBrush(kYellow);
         p.drawPolygon(QPolygonF({{1.5, 16.5}, {5.5, 9.5}, {19.0, 9.5}, {15.5, 16.5}}));
     }},
    {"ToolButton_Save", [](QPainter& p) { Floppy(p, 2.5, 2.5, 15); }},
    {"ToolButton_SaveRun",
     [](QPainter& p) {
         Floppy(p, 1.5, 1.5, 12);
         // The green play triangle is drawn over the floppy's bottom-right corner.
         Triangle(p, 10.5, 9.5, 8, kGreen);
     }},
    {"ToolButton_SaveExe",
     [](QPainter& p) {
         WindowFrame(p, QRectF(1.5, 3.5, 16, 13), 3);
         Floppy(p, 6.5, 8.5, 7);
     }},
    {"ToolButton_SaveExeRun",
     [](QPainter& p) {
         WindowFrame(p, QRectF(1.5, 1.5, 13, 11), 3);
         Triangle(p, 10.5, 9.5, 8, kGreen);
     }},
    {"ToolButton_AddPage",
     [](QPainter& p) {
         Page(p, 2.5, 1.5, 12.5, 16.5);
         Plus(p, 14.5, 14.5, kGreen);
     }},
    {"ToolButton_DeletePage",
     [](QPainter& p) {
         Page(p, 2.5, 1.5, 12.5, 16.5);
         Cross(p, 14.5, 14.5, 3, 2.2);
     }},
    {"ToolButton_ClonePage",
     [](QPainter& p) {
         Page(p, 1.5, 1.5, 11.5, 14.5);
         // A second, sky-filled sheet is drawn over the first, offset by (6, 4).
         Page(p, 7.5, 5.5, 17.5, 18.5, kSky);
     }},
    {"ToolButton_PreviewPage",
     [](QPainter& p) {
         Page(p, 2.5, 1.5, 13.5, 17.5);
         Outline(p, kInk, 2.0);
         // The lens is half transparent (alpha 200), so the page shows through it. The handle
         // keeps the 2.0 pen.
         p.setBrush(QColor(200, 230, 255, 200));
         p.drawEllipse(QPointF(10.5, 10.5), 4, 4);
         p.drawLine(QPointF(13.5, 13.5), QPointF(17.5, 17.5));
     }},
    {"ToolButton_GetPage",
     [](QPainter& p) {
         Page(p, 3.5, 1.5, 16.5, 18.5);
         // The three coloured blocks on the sheet are drawn without a pen.
         p.setPen(Qt::NoPen);
         p.setBrush(kBlue);
         p.drawRect(QRectF(5.5, 8, 4, 4));
         p.setBrush(kGreen);
         p.drawRect(QRectF(10.5, 8, 4, 4));
         p.setBrush(kRed);
         p.drawRect(QRectF(5.5, 13, 9, 3));
     }},
    {"ToolButton_Copy",
     [](QPainter& p) {
         WrittenField(p, 1.5, 1.5, 11.5, 13.5, 9.5, 3);
         WrittenField(p, 7.5, 6.5, 17.5, 18.5, 15.5, 3);
     }},
    {"ToolButton_Paste",
     [](QPainter& p) {
         Outline(p);
         p.setBrush(kBrown);
         p.drawRoundedRect(QRectF(2.5, 3.5, 13, 15), 1.5, 1.5);
         p.setBrush(kGrey);
         p.drawRect(QRectF(6.5, 1.5, 5, 4));
         WrittenField(p, 8.5, 7.5, 17.5, 18.5, 15.5, 3, 2.5);
     }},
    {"ToolButton_Delete", [](QPainter& p) { Cross(p, 10, 10, 6, 3.0); }},
    {"ToolButton_Lock",
     [](QPainter& p) {
         Outline(p, kInk, 2.0);
         p.setBrush(Qt::NoBrush);
         // Qt arc angles are in sixteenths of a degree, so 0 to 180 * 16 is the upper half,
         // forming the shackle. The two short legs join it to the body at y 9.5.
         p.drawArc(QRectF(5.5, 2.5, 9, 11), 0, 180 * 16);
         p.drawLine(QPointF(5.5, 8), QPointF(5.5, 9.5));
         p.drawLine(QPointF(14.5, 8), QPointF(14.5, 9.5));
         Outline(p);
         p.setBrush(kYellow);
         p.drawRect(QRectF(3.5, 9.5, 13, 9));
         p.setBrush(kInk);
         p.drawEllipse(QPointF(10, 13.5), 1.3, 1.3);
     }},
    {"ToolButton_Align",
     [](QPainter& p) {
         // A thin vertical edge line at x 2.5, with three bars of different lengths starting just
         // right of it.
         Outline(p, kInk, 1.0);
         p.drawLine(QPointF(2.5, 1.5), QPointF(2.5, 18.5));
         p.setPen(Qt::NoPen);
         p.setBrush(kBlue);
         p.drawRect(QRectF(4, 3, 12, 3.5));
         p.drawRect(QRectF(4, 8.5, 7, 3.5));
         p.drawRect(QRectF(4, 14, 10, 3.5));
     }},
    {"ToolButton_Size",
     [](QPainter& p) {
         Outline(p, kGrey.darker(120));
         p.setBrush(kPaper);
         p.drawRect(QRectF(4.5, 4.5, 11, 11));
         Outline(p, kBlue, 1.6);
         // A cross through the centre, with an arrowhead at each of its four ends.
         p.drawLine(QPointF(1.5, 10), QPointF(18.5, 10));
         p.drawLine(QPointF(10, 1.5), QPointF(10, 18.5));
         p.drawPolyline(QPolygonF({{4, 7.5}, {1.5, 10}, {4, 12.5}}));
         p.drawPolyline(QPolygonF({{16, 7.5}, {18.5, 10}, {16, 12.5}}));
         p.drawPolyline(QPolygonF({{7.5, 4}, {10, 1.5}, {12.5, 4}}));
         p.drawPolyline(QPolygonF({{7.5, 16}, {10, 18.5}, {12.5, 16}}));
     }},
    {"ToolButton16",
     [](QPainter& p) {
         Outline(p);
         p.setBrush(kBrown);
         // A brown panel with a yellow dot at its right edge, and a green arrow pointing right
         // from the dot.
         p.drawRect(QRectF(2.5, 1.5, 9, 17));
         p.setBrush(kYellow);
         p.drawEllipse(QPointF(9.5, 10), 1, 1);
         Outline(p, kGreen, 2.2);
         p.drawLine(QPointF(10.5, 10), QPointF(18, 10));
         p.drawPolyline(QPolygonF({{15, 7}, {18, 10}, {15, 13}}));
     }},

    // ---- the insert tools
    {"ToolButton_Select",
     [](QPainter& p) {
         Outline(p);
         p.setBrush(kPaper);
         // One filled polygon gives the arrow pointer with its tail.
         p.drawPolygon(QPolygonF({{5.5, 1.5}, {5.5, 16.5}, {9, 13}, {11.5, 18.5}, {14, 17.5}, {11.5, 12}, {16, 12}}));
     }},
    {"ToolButton_Label", [](QPainter& p) { LetterA(p, 4, 2.5, 12, 15, kInk, 2.2); }},
    {"ToolButton_Button",
     [](QPainter& p) {
         ButtonFace(p, 1.5, 5.5, 18.5, 14.5);
         Outline(p, kInk, 1.6);
         // One short stroke across the face stands for the caption.
         p.drawLine(QPointF(6, 10), QPointF(14, 10));
     }},
    {"ToolButton_ImageButton",
     [](QPainter& p) {
         ButtonFace(p, 1.5, 3.5, 18.5, 16.5);
         Picture(p, 5.5, 6.5, 14.5, 13.5);
     }},
    {"ToolButton_Image", [](QPainter& p) { Picture(p, 1.5, 3.5, 18.5, 16.5); }},
    {"ToolButton_Bevel",
     [](QPainter& p) {
         Outline(p, kGrey.darker(140));
         p.drawRect(QRectF(2.5, 4.5, 14, 11));
         // A dark frame, then a light one shifted one unit right and down.
         Outline(p, kPaper);
         p.drawRect(QRectF(3.5, 5.5, 14, 11));
     }},
    {"ToolButton_ALabel",
     [](QPainter& p) {
         LetterA(p, 7, 2.5, 11, 15, kRed, 2.2);
         Outline(p, kBlue, 1.2);
         for (double y : {6.5, 10.5, 14.5})
             p.drawLine(QPointF(1.5, y), QPointF(5.5, y));
     }},
    {"ToolButton_Link",
     [](QPainter& p) {
         Outline(p, kBlue, 2.0);
         p.setBrush(Qt::NoBrush);
         p.drawRoundedRect(QRectF(1.5, 6.5, 10, 6), 3, 3);
         p.drawRoundedRect(QRectF(8.5, 6.5, 10, 6), 3, 3);
         p.drawLine(QPointF(2, 17), QPointF(18, 17));
     }},
    {"ToolButton_Text",
     [](QPainter& p) {
         WrittenField(p, 2.5, 1.5, 17.5, 18.5, 15.5, 5);
     }},
    {"ToolButton_ScrollText",
     [](QPainter& p) {
         WrittenField(p, 1.5, 1.5, 14.5, 18.5, 12.5, 5);
         Outline(p, kBlue, 1.6);
         p.drawLine(QPointF(17, 3), QPointF(17, 17));
         p.drawPolyline(QPolygonF({{15, 5}, {17, 3}, {19, 5}}));
         p.drawPolyline(QPolygonF({{15, 15}, {17, 17}, {19, 15}}));
     }},
    {"ToolButton_ListBox",
     [](QPainter& p) {
         Field(p, 1.5, 1.5, 18.5, 18.5);
         p.setPen(Qt::NoPen);
         p.setBrush(kBlue);
         // A blue band with a white stroke over it marks one row as selected. One plain row is
         // above it (step 0) and two are below, with the scroll bar on the right.
         p.drawRect(QRectF(2, 7, 12, 4));
         TextRows(p, 3.5, 12.5, 4.5, 1, 0);
         TextRows(p, 3.5, 12.5, 13.5, 2, 3);
         Outline(p, kPaper);
         p.drawLine(QPointF(3.5, 9), QPointF(11.5, 9));
         ScrollBar(p, 14.5, 1.5, 18.5);
     }},
    {"ToolButton_DropDownList",
     [](QPainter& p) {
         WrittenField(p, 1.5, 2.5, 18.5, 8.5, 10.5, 1, 0);
         Outline(p);
         p.setBrush(kGrey);
         // A grey drop button with its arrow covers the right end of the one-row field. A narrower
         // two-row field below stands for the open list.
         p.drawRect(QRectF(13.5, 2.5, 5, 6));
         p.setBrush(kInk);
         p.drawPolygon(QPolygonF({{14.5, 4.5}, {17.5, 4.5}, {16, 6.5}}));
         WrittenField(p, 1.5, 9.5, 13.5, 18.5, 11.5, 2);
     }},
    {"ToolButton_Memo",
     [](QPainter& p) {
         WrittenField(p, 1.5, 1.5, 18.5, 18.5, 12.5, 4);
         Outline(p, kInk, 1.2);
         // A vertical stroke at x 8.5 in the last rows stands for the text cursor.
         p.drawLine(QPointF(8.5, 13), QPointF(8.5, 17));
         ScrollBar(p, 14.5, 1.5, 18.5);
     }},
    {"ToolButton_RichTextBox",
     [](QPainter& p) {
         Field(p, 1.5, 1.5, 18.5, 18.5);
         const QColor colours[] = {kRed, kBlue, kGreen, kInk};
         for (int i = 0; i < 4; ++i) {
             // The first row is thicker and red; the other rows are blue, green and ink at 1.4.
             Outline(p, colours[i], i == 0 ? 2.4 : 1.4);
             p.drawLine(QPointF(4, 5 + i * 3.5), QPointF(i % 2 ? 12 : 16, 5 + i * 3.5));
         }
     }},
    {"ToolButton_Flash",
     [](QPainter& p) {
         Outline(p, kRed.darker(120));
         p.setBrush(kYellow);
         // The lightning bolt is one filled polygon.
         p.drawPolygon(QPolygonF({{11.5, 1.5}, {4.5, 11}, {9.5, 11}, {7.5, 18.5}, {15.5, 8}, {10.5, 8}, {13.5, 1.5}}));
     }},
    {"ToolButton_Browser",
     [](QPainter& p) {
         Outline(p, kBlue.darker(130));
         p.setBrush(kSky);
         p.drawEllipse(QPointF(10, 10), 8, 8);
         p.setBrush(Qt::NoBrush);
         // A narrow ellipse and three horizontal lines over the filled circle draw the globe's
         // grid.
         p.drawEllipse(QPointF(10, 10), 3.5, 8);
         p.drawLine(QPointF(2, 10), QPointF(18, 10));
         p.drawLine(QPointF(3.5, 6), QPointF(16.5, 6));
         p.drawLine(QPointF(3.5, 14), QPointF(16.5, 14));
     }},
    {"ToolButton_AVI",
     [](QPainter& p) {
         p.setPen(Qt::NoPen);
         p.setBrush(kInk);
         p.drawRect(QRectF(3, 1, 14, 18));
         p.setBrush(kPaper);
         // y runs 2, 5.5, 9, 12.5, 16, giving five sprocket holes down each side of the strip,
         // then two frames.
         for (double y = 2; y < 18; y += 3.5) {
             p.drawRect(QRectF(4, y, 2, 2));
             p.drawRect(QRectF(14, y, 2, 2));
         }
         p.setBrush(kSky);
         p.drawRect(QRectF(7, 3, 6, 6));
         p.drawRect(QRectF(7, 11, 6, 6));
     }},
    {"ToolButton_MediaPlayer",
     [](QPainter& p) {
         Outline(p, kInk, 1.4);
         p.setBrush(kPaper);
         p.drawEllipse(QPointF(10, 10), 8, 8);
         // A green play triangle inside a white circle.
         Triangle(p, 7.5, 5.5, 9, kGreen);
     }},
    {"ToolButton_SlideShow",
     [](QPainter& p) {
         Picture(p, 1.5, 1.5, 13.5, 11.5);
         Picture(p, 6.5, 7.5, 18.5, 17.5);
     }},
    {"ToolButton_Edit",
     [](QPainter& p) {
         Field(p, 1.5, 5.5, 18.5, 14.5);
         Outline(p, kInk, 1.2);
         // A vertical stroke with short bars at each end, like a text cursor, inside the field.
         p.drawLine(QPointF(6.5, 7.5), QPointF(6.5, 12.5));
         p.drawLine(QPointF(5, 7.5), QPointF(8, 7.5));
         p.drawLine(QPointF(5, 12.5), QPointF(8, 12.5));
     }},
    {"ToolButton_RadioButton",
     [](QPainter& p) {
         Outline(p, kInk, 1.4);
         p.setBrush(kPaper);
         p.drawEllipse(QPointF(10, 10), 7, 7);
         // The inner dot is drawn with no pen.
         p.setPen(Qt::NoPen);
         p.setBrush(kInk);
         p.drawEllipse(QPointF(10, 10), 3, 3);
     }},
    {"ToolButton_CheckBox",
     [](QPainter& p) {
         Field(p, 3.5, 3.5, 16.5, 16.5);
         Outline(p, kGreen.darker(120), 2.4);
         p.drawPolyline(QPolygonF({{6, 10}, {9, 13.5}, {14.5, 6}}));
     }},

    // ---- the rich text editor's formatting bar
    {"CutButton",
     [](QPainter& p) {
         Outline(p, kInk, 1.4);
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QPointF(6, 15), 3, 3);
         p.drawEllipse(QPointF(14, 15), 3, 3);
         Outline(p, kGrey.darker(160), 1.6);
         p.drawLine(QPointF(7.5, 12.5), QPointF(13, 2));
         p.drawLine(QPointF(12.5, 12.5), QPointF(7, 2));
     }},
    {"UndoButton",
     [](QPainter& p) {
         Outline(p, kBlue, 2.2);
         p.setBrush(Qt::NoBrush);
         // The arc starts at -90 degrees, the bottom, and runs 220 degrees counter-clockwise. The
         // filled arrowhead at the left has no outline.
         p.drawArc(QRectF(4, 5, 13, 11), -90 * 16, 220 * 16);
         p.setPen(Qt::NoPen);
         p.setBrush(kBlue);
         p.drawPolygon(QPolygonF({{2, 7}, {8, 3}, {8, 11}}));
     }},
    {"BoldButton",
     [](QPainter& p) {
         Outline(p, kInk, 2.6);
         p.setBrush(Qt::NoBrush);
         // One path draws the B: the stem, then two bowls, each leaving the stem and curving back
         // by one cubic. The second moveTo(6, 3) starts the upper bowl at the top of the stem.
         QPainterPath b;
         b.moveTo(6, 3);
         b.lineTo(6, 17);
         b.moveTo(6, 3);
         b.lineTo(10.5, 3);
         b.cubicTo(14.5, 3, 14.5, 10, 10.5, 10);
         b.lineTo(6, 10);
         b.lineTo(11.5, 10);
         b.cubicTo(16, 10, 16, 17, 11.5, 17);
         b.lineTo(6, 17);
         p.drawPath(b);
     }},
    {"ItalicButton",
     [](QPainter& p) {
         Outline(p, kInk, 1.6);
         // A slanted stem with a serif at the top and the bottom.
         p.drawLine(QPointF(11.5, 3), QPointF(8, 17));
         p.drawLine(QPointF(9, 3), QPointF(14.5, 3));
         p.drawLine(QPointF(5.5, 17), QPointF(11, 17));
     }},
    {"UnderlineButton",
     [](QPainter& p) {
         Outline(p, kInk, 1.8);
         p.setBrush(Qt::NoBrush);
         QPainterPath u;
         u.moveTo(5.5, 2.5);
         u.lineTo(5.5, 10);
         // The U's bottom is one cubic between its two sides. The underline is drawn separately,
         // at y 18, with a thinner pen.
         u.cubicTo(5.5, 15.5, 14.5, 15.5, 14.5, 10);
         u.lineTo(14.5, 2.5);
         p.drawPath(u);
         Outline(p, kInk, 1.4);
         p.drawLine(QPointF(4, 18), QPointF(16, 18));
     }},
    {"LeftAlign", [](QPainter& p) { AlignedRows(p, 0); }},
    {"CenterAlign", [](QPainter& p) { AlignedRows(p, 1); }},
    {"RightAlign", [](QPainter& p) { AlignedRows(p, 2); }},
    {"BulletsButton",
     [](QPainter& p) {
         for (double y : {5.0, 10.0, 15.0}) {
             // The pen changes on every row because each dot has no outline while each line needs
             // a pen.
             p.setPen(Qt::NoPen);
             p.setBrush(kInk);
             p.drawEllipse(QPointF(4, y), 1.6, 1.6);
             Outline(p, kInk, 1.2);
             p.drawLine(QPointF(8, y), QPointF(17, y));
         }
     }},
};

}  // namespace

QImage ToolGlyph(std::string_view buttonName)
{
    for (const TGlyphDrawing& drawing : kDrawings) {
        if (drawing.Name != buttonName)
            continue;
        // RGB32 has no alpha; the whole image is filled with the face colour so it blends into the
        // button.
        QImage image(kToolGlyphSize, kToolGlyphSize, QImage::Format_RGB32);
        const QColor face = ToQColor(clBtnFace);
        image.fill(face);
        {
            QPainter painter(&image);
            // Antialiasing makes the fractional coordinates blend rather than snap to whole
            // pixels.
            painter.setRenderHint(QPainter::Antialiasing);
            // The painter lives in its own block, so it is finished before the pixel is reset and
            // the image returned.
            drawing.Draw(painter);
        }
        // The button leaves out the colour of the bottom-left pixel: it must stay the face.
        image.setPixelColor(0, kToolGlyphSize - 1, face);
        return image;
    }
    // A name with no entry gives a null image.
    return {};
}

QImage GroupTabGlyph()
{
    // The tab glyph keeps an alpha channel and starts fully transparent outside the folder.
    QImage image(kGroupTabGlyphSize, kGroupTabGlyphSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Square edges, so that the folder's filling is one colour to its border.
    Outline(p);
    // The folder's fill comes from kGroupTabFolderRgb.
    p.setBrush(QColor::fromRgb(kGroupTabFolderRgb));
    p.drawPolygon(QPolygonF({{0.5, 2.5}, {6.5, 2.5}, {8.5, 4.5}, {15.5, 4.5}, {15.5, 14.5}, {0.5, 14.5}}));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    // A red square and a blue circle, drawn without a pen, sit inside the folder.
    p.drawRect(QRectF(3, 8, 4, 4));
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(9, 8, 4, 4));
    return image;
}

}  // namespace designer
