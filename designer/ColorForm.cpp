/*
 * Implements the colour editor: a generated honeycomb palette the user clicks, a colour box and a
 * custom-colour button, all feeding ShowColor. ShowColor finds the colour's first pixel in the
 * palette and turns that position into which marker images to show and where. It also updates the
 * New panel, the hex caption and the colour box. Execute clears Accepted, shows the current colour
 * and runs the form modally. Only OK sets Accepted, and NewColor from the New panel.
 */
#include "designer/ColorForm.h"

#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <cstdio>

#include "classlib/ColorBox.h"
#include "classlib/Panel.h"
#include "classlib/StdImage.h"

namespace {

constexpr int kPaletteWidth = 209;
constexpr int kPaletteHeight = 187;
constexpr int kPaletteLeft = 8;
constexpr int kPaletteTop = 8;

// The colour value as red, green and blue bytes, as it lies in a bitmap; a system colour
// number is no pixel colour and matches nothing.
QColor RawRgb(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Packs red into the low byte, green into the next and blue above it, the inverse of RawRgb;
// qRgb(255, 128, 0) gives 0x0080FF.
TColor FromRgb(QRgb rgb) { return TColor(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16)); }

// A marker picture: a frame of `size` pixels, open in the middle (its bottom-left colour is left out).
void SetMarker(TImage& image, int size)
{
    QImage marker(size, size, QImage::Format_RGB32);
    marker.fill(QColor(255, 0, 255));
    QPainter p(&marker);
    p.setPen(::Qt::black);
    p.drawRect(0, 0, size - 1, size - 1);
    p.setPen(::Qt::white);
    // The white ring sits one pixel inside the black one. For size 14 the black square spans 0..13
    // and the white one 1..12.
    p.drawRect(1, 1, size - 3, size - 3);
    p.end();
    marker.setPixel(0, size - 1, qRgb(255, 0, 255));
    TBitmap bitmap;
    bitmap.SetImage(marker);
    bitmap.SetTransparent(true);
    image.Picture().SetGraphic(&bitmap);
    image.SetTransparent(true);
    // Markers start hidden; ShowColor shows and moves them.
    image.SetVisible(false);
}

}  // namespace

QImage MakeColorPalette()
{
    QImage palette(kPaletteWidth, kPaletteHeight, QImage::Format_RGB32);
    palette.fill(RawRgb(kPaletteBackground));
    QPainter p(&palette);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(::Qt::NoPen);
    // Honeycomb: pointy-top hexagons of radius 7 on an axial grid, six rings around the middle.
    // The middle cell is white; the others take a hue by their direction and a saturation by
    // their ring, so none is white, black or grey.
    const double size = 7.0;
    const QPointF centre(104, 72);
    constexpr int kRings = 6;
    // r is bounded so that q, r and -q-r all stay within six, which gives a hexagon of 127 cells.
    for (int q = -kRings; q <= kRings; ++q)
        for (int r = std::max(-kRings, -q - kRings); r <= std::min(kRings, -q + kRings); ++r) {
            // Ring is the hex distance from the middle: q = 2, r = -1 gives max(2, 1, 1) = 2.
            const int ring = std::max({std::abs(q), std::abs(r), std::abs(-q - r)});
            // Axial-to-pixel for pointy-top hexagons: x moves sqrt(3)*7*(q + r/2) and y moves
            // 10.5*r. So q = 1, r = 0 lies about 12.1 pixels right of the centre.
            const QPointF at(centre.x() + size * std::sqrt(3.0) * (q + r / 2.0), centre.y() + size * 1.5 * r);
            QPolygon hex;
            for (int k = 0; k < 6; ++k) {
                const double angle = M_PI / 180.0 * (60 * k - 90);
                // The corners use radius 6.5 rather than 7, which leaves a thin seam of background
                // between neighbouring cells.
                hex << QPoint(static_cast<int>(std::lround(at.x() + (size - 0.5) * std::cos(angle))),
                              static_cast<int>(std::lround(at.y() + (size - 0.5) * std::sin(angle))));
            }
            QColor colour = ::Qt::white;
            if (ring > 0) {
                // atan2 gives -180..180 degrees. Adding 180 makes 0..360, and the % 360 below
                // folds 360 to 0.
                const double hue = std::atan2(at.y() - centre.y(), at.x() - centre.x()) * 180.0 / M_PI + 180.0;
                // Saturation grows from 75 at ring 1 to 250 at ring 6, and rings 5 and 6 are
                // dimmed to value 215.
                colour = QColor::fromHsv(static_cast<int>(hue) % 360, 40 + ring * 35, 255 - (ring > 4 ? 40 : 0));
            }
            p.setBrush(colour);
            p.drawPolygon(hex);
        }
    // The bottom row: large white cell, eight grey cells, large black cell.
    p.fillRect(1, 153, 33, 33, ::Qt::white);
    for (int i = 0; i < 8; ++i) {
        const int level = 30 * (i + 1);
        p.fillRect(36 + i * 17, 154, 15, 31, QColor(level, level, level));
    }
    p.fillRect(175, 153, 33, 33, ::Qt::black);
    return palette;
}

std::optional<QPoint> FindPaletteColor(const QImage& palette, TColor color)
{
    if (static_cast<uint32_t>(color) > 0xFFFFFF)
        return std::nullopt;  // system colours, clNone and clDefault are no pixel colours
    // Alpha is masked off both sides, so only red, green and blue decide. The scan goes row by row
    // and returns the first matching pixel.
    const QRgb wanted = RawRgb(color).rgb() & 0xFFFFFF;
    for (int y = 0; y < palette.height(); ++y)
        for (int x = 0; x < palette.width(); ++x)
            if ((palette.pixel(x, y) & 0xFFFFFF) == wanted)
                return QPoint(x, y);
    return std::nullopt;
}

TColorMarkers ColorMarkersFor(std::optional<QPoint> at, TColor color)
{
    TColorMarkers m;
    if (!at)
        return m;
    const int x = at->x(), y = at->y();
    // The white and black flags come from the colour itself, but a colour not found in the palette
    // returned above with no marker at all.
    m.White = color == clWhite;
    m.Black = color == clBlack;
    // Grey cells lie in x 36..170 below y 153. The row scan first meets a hexagon near its top
    // point, so the 14-pixel frame starts 5 left and 1 above it. A pixel at y 153, or in the white
    // or black square, gets no moving marker.
    if (x >= 35 && x <= 174 && y >= 154)
        m.Grey = QPoint(x - 8, y - 1);
    else if (y < 153)
        m.Cell = QPoint(x - 5, y - 1);
    return m;
}

AnsiString ColorHexText(TColor color)
{
    char text[16];
    // %.8X pads to eight upper-case hex digits, high byte included, so 0xFF reads "000000FF".
    std::snprintf(text, sizeof text, "%.8X", static_cast<unsigned>(color));
    return text;
}

const TPropTable& TColorForm::StaticProps() { return TDialogForm::StaticProps(); }

TColorForm::TColorForm(TComponent* owner) : TDialogForm(owner, "ColorForm", "Color Editor", 434, 318)
{
    palette_ = MakeColorPalette();
    // Image1 has the palette's exact size, so PaletteClick reads mouse coordinates as palette_
    // pixels.
    Image1 = Place(new TImage(this), "Image1", kPaletteLeft, kPaletteTop, kPaletteWidth, kPaletteHeight);
    TBitmap bitmap;
    bitmap.SetImage(palette_);
    Image1->Picture().SetGraphic(&bitmap);
    Image1->OnMouseDown = [this](TComponent*, TMouseButton button, TShiftState, int x, int y) {
        if (button == mbLeft)
            PaletteClick(x, y);
    };
    // Image2 and Image3 are the moving 14- and 18-pixel markers; Image4 and Image5 sit fixed over
    // the large white and black squares.
    Image2 = Place(new TImage(this), "Image2", 0, 0, 14, 14);
    Image3 = Place(new TImage(this), "Image3", 0, 0, 18, 18);
    Image4 = Place(new TImage(this), "Image4", kPaletteLeft, kPaletteTop + 153, 34, 34);
    Image5 = Place(new TImage(this), "Image5", kPaletteLeft + 175, kPaletteTop + 153, 34, 34);
    SetMarker(*Image2, 14);
    SetMarker(*Image3, 18);
    SetMarker(*Image4, 34);
    SetMarker(*Image5, 34);
    AddLabel("Label1", "Color:", 228, 12);
    ColorBox1 = Place(new TColorBox(this), "ColorBox1", 268, 8, 158, 22);
    ColorBox1->OnChange = [this](TComponent*) { ShowColor(ColorBox1->Selected()); };
    Button1 = AddButton("Button1", "&Custom...", 268, 40, 158);
    Button1->OnClick = [this](TComponent*) { CustomClick(); };
    Label2 = AddLabel("Label2", "", 300, 180);
    Panel1 = Place(new TPanel(this), "Panel1", 268, 200, 73, 25);
    Panel1->SetCaption("New");
    Panel1->SetBevelOuter(bvLowered);
    Panel2 = Place(new TPanel(this), "Panel2", 349, 200, 73, 25);
    Panel2->SetCaption("Current");
    Panel2->SetBevelOuter(bvLowered);
    Button2 = AddButton("Button2", "&OK", 268, 282);
    Button2->OnClick = [this](TComponent*) {
        // The colour comes from the New panel, which ShowColor keeps equal to the colour last
        // shown.
        Accepted = true;
        NewColor = Panel1->Color();
        CloseWith(mrOk);
    };
    Button3 = AddButton("Button3", "Cancel", 351, 282);
    Button3->OnClick = [this](TComponent*) { CloseWith(mrCancel); };
    SetDefaultButton(Button2);
    SetCancelButton(Button3);
}

bool TColorForm::Execute(TColor current)
{
    // Accepted is cleared on each run, so Cancel after an earlier OK returns false.
    Accepted = false;
    Panel2->SetColor(current);
    ShowColor(current);
    ShowModal();
    return Accepted;
}

void TColorForm::ShowColor(TColor color)
{
    const TColorMarkers markers = ColorMarkersFor(FindPaletteColor(palette_, color), color);
    Image4->SetVisible(markers.White);
    Image5->SetVisible(markers.Black);
    Image2->SetVisible(markers.Cell.has_value());
    if (markers.Cell)
        Image2->SetBounds(kPaletteLeft + markers.Cell->x(), kPaletteTop + markers.Cell->y(), 14, 14);
    Image3->SetVisible(markers.Grey.has_value());
    if (markers.Grey)
        Image3->SetBounds(kPaletteLeft + markers.Grey->x(), kPaletteTop + markers.Grey->y(), 18, 18);
    Panel1->SetColor(color);
    Label2->SetCaption(ColorHexText(color));
    ColorBox1->SetSelected(color);
}

void TColorForm::PaletteClick(int x, int y)
{
    // Positions outside the palette are ignored before pixel() is read.
    if (x < 0 || y < 0 || x >= palette_.width() || y >= palette_.height())
        return;
    const TColor color = FromRgb(palette_.pixel(x, y));
    // A click on the background between cells selects nothing.
    if (color != kPaletteBackground)
        ShowColor(color);
}

void TColorForm::CustomClick()
{
    // The dialog opens on the last custom colour picked, not on the shown one. A false return
    // leaves both that colour and the display unchanged.
    TColor color = lastCustom_;
    if (!DialogService().PickColor(color))
        return;
    lastCustom_ = color;
    ShowColor(color);
}
