#pragma once
// TColorForm: "Color Editor", a colour picked from a palette of honeycomb cells, a grey row and a
// large white and black cell, from the class library's colour names, or from the custom colour
// dialog. Markers show where the colour lies in the palette.
#include <QImage>
#include <QPoint>
#include <optional>

#include "classlib/Colors.h"
#include "designer/DialogForm.h"

class TColorBox;
class TImage;
class TPanel;

// The palette, 209 x 187: honeycomb cells around a white middle cell, and below them, from row 153
// on, a large white cell, eight grey cells (30 to 240) in columns 35 to 174 and a large black cell.
QImage MakeColorPalette();
constexpr TColor kPaletteBackground = TColor(0xC8D0D4);
// The first pixel of exactly that colour, rows from the top, each row from column 0 to width - 1.
std::optional<QPoint> FindPaletteColor(const QImage& palette, TColor color);

// Where the markers go for a colour found at `at` (palette coordinates); a marker's position is
// its top-left corner in palette coordinates.
struct TColorMarkers {
    std::optional<QPoint> Cell;  // Image2, over a honeycomb cell
    std::optional<QPoint> Grey;  // Image3, over a grey cell
    bool White = false;          // Image4, over the large white cell
    bool Black = false;          // Image5, over the large black cell
    bool operator==(const TColorMarkers&) const = default;
};
TColorMarkers ColorMarkersFor(std::optional<QPoint> at, TColor color);
// The colour as 8 upper-case hexadecimal digits.
AnsiString ColorHexText(TColor color);

class TColorForm : public TDialogForm {
    DECLARE_PERSISTENT(TColorForm, TDialogForm)
public:
    explicit TColorForm(TComponent* owner);

    TImage* Image1;  // the palette
    TImage* Image2;
    TImage* Image3;
    TImage* Image4;
    TImage* Image5;
    TColorBox* ColorBox1;  // the class library's colour box, 16 rows
    TButton* Button1;  // "&Custom..."
    TPanel* Panel1;    // "New"
    TPanel* Panel2;    // "Current"
    TLabel* Label2;    // the new colour in hexadecimal
    TButton* Button2;  // "&OK"
    TButton* Button3;  // "Cancel"

    bool Accepted = false;
    TColor NewColor = clBlack;

    bool Execute(TColor current);
    void ShowColor(TColor color);
    // A left press at a point of the palette.
    void PaletteClick(int x, int y);
    void CustomClick();

private:
    QImage palette_;
    TColor lastCustom_ = clBlack;
};
