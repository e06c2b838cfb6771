#include "packs/AARender.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "packs/AAMask.h"
#include "platform/CodePage.h"

namespace {

// Largest work image (pixels) and supersampled image; beyond them the layer is cropped or drawn
// with less supersampling.
constexpr int64_t kMaxLayerPixels = int64_t(4) << 20;
constexpr int64_t kMaxSampledPixels = int64_t(16) << 20;
constexpr int kMaxLayerWidth = 8192;
constexpr int kMaxOffset = 1024;  // shadow offsets beyond this are drawn at this distance
constexpr qsizetype kLongLine = 256;  // longer lines are shaped only where they can show
constexpr uint32_t kNoiseSeed = 0x5EED1u;
constexpr uint32_t kSpraySeed = 0x5EED2u;

int Percent(int v) { return std::clamp(v, 0, 100); }

// The block's geometry before rotation and mirroring.
struct Layout {
    double LineStep = 0;
    double Ascent = 0;
    double LineHeight = 0;
    double Width = 0;
    double Height = 0;
    double Em = 0;
    std::vector<double> Advances;
};

Layout LayoutOf(const TAATextBlock& block)
{
    const QFontMetricsF fm(block.Font);
    Layout l;
    l.LineHeight = fm.height();
    l.Ascent = fm.ascent();
    l.Em = std::max(1.0, fm.height());
    l.LineStep = std::max(1.0, fm.height() + block.RowGap);
    double widest = 0;
    for (const auto& line : block.Lines) {
        l.Advances.push_back(fm.horizontalAdvance(line.Text));
        widest = std::max(widest, l.Advances.back());
    }
    l.Width = block.Width >= 0 ? block.Width : std::ceil(widest);
    const size_t rows = std::max<size_t>(block.Lines.size(), 1);
    l.Height = double(rows - 1) * l.LineStep + l.LineHeight;
    return l;
}

// Rotation (counter-clockwise, as the text's escapement turns) and mirroring about the block's centre.
QTransform TurnOf(const TAAFontEffect& effect, const Layout& l)
{
    QTransform t;
    t.translate(l.Width / 2, l.Height / 2);
    t.rotate(-(effect.Angle % 360));
    t.scale(effect.HorzMirror ? -1 : 1, effect.VertMirror ? -1 : 1);
    t.translate(-l.Width / 2, -l.Height / 2);
    return t;
}

struct Radii {
    int Blur = 0;
    int Spray = 0;
    double Outline = 0;
    int Margin = 0;
    bool Shadow = false;
    int ShadowBlur = 0;
    QPoint ShadowOffset;
};

Radii RadiiOf(const TAAFontEffect& e, double em)
{
    Radii r;
    r.Blur = int(std::lround(Percent(e.Blur) * em / 400));
    r.Spray = int(std::lround(Percent(e.Spray) * em / 400));
    r.Outline = e.Outline ? std::max(1.0, em / 16) : 0;
    r.Margin = r.Blur + r.Spray + int(std::ceil(r.Outline)) + 1;
    r.Shadow = e.Shadow.Enabled;
    if (r.Shadow) {
        r.ShadowBlur = int(std::lround(Percent(e.Shadow.Blur) * em / 400));
        r.ShadowOffset = QPoint(std::clamp(e.Shadow.OffsetX, -kMaxOffset, kMaxOffset),
                                std::clamp(e.Shadow.OffsetY, -kMaxOffset, kMaxOffset));
    }
    return r;
}

bool HasText(const TAATextBlock& block)
{
    return std::any_of(block.Lines.begin(), block.Lines.end(), [](const TAALine& l) { return !l.Text.isEmpty(); });
}

double LineX(const TAALine& line, double advance, double width)
{
    switch (line.Alignment) {
    case taRightJustify: return width - advance;
    case taCenter: return (width - advance) / 2;
    default: return 0;
    }
}

// The glyph outline of the rows that can reach `visible` (device coordinates).
QPainterPath GlyphPath(const TAATextBlock& block, const Layout& l, const QTransform& toDevice, const QRect& visible)
{
    QFont font = block.Font;
    const bool underline = block.UnderLine || font.underline();
    font.setUnderline(false);
    const QFontMetricsF fm(font);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // The part of the block that can reach the visible pixels, in the block's own coordinates.
    const QRectF seen = toDevice.inverted().mapRect(QRectF(visible)).adjusted(-l.Em, -l.Em, l.Em, l.Em);
    for (size_t i = 0; i < block.Lines.size(); ++i) {
        const auto& line = block.Lines[i];
        if (line.Text.isEmpty())
            continue;
        const double top = double(i) * l.LineStep;
        const double x = LineX(line, l.Advances[i], l.Width);
        const QRectF row(x - l.Em, top - l.Em, l.Advances[i] + 2 * l.Em, l.LineHeight + 2 * l.Em);
        if (!toDevice.mapRect(row).intersects(QRectF(visible)))
            continue;
        if (line.Text.size() <= kLongLine) {
            path.addText(x, top + l.Ascent, font, line.Text);
        } else {
            // Only the characters that can show are shaped, placed by their own advances.
            double pos = x;
            double firstX = 0;
            qsizetype first = -1, end = 0;
            for (qsizetype c = 0; c < line.Text.size() && pos <= seen.right(); ++c) {
                const double advance = fm.horizontalAdvance(line.Text[c]);
                if (pos + advance >= seen.left()) {
                    if (first < 0) {
                        first = c;
                        firstX = pos;
                    }
                    end = c + 1;
                }
                pos += advance;
            }
            if (first >= 0)
                path.addText(firstX, top + l.Ascent, font, line.Text.mid(first, end - first));
        }
        if (underline)
            path.addRect(x, top + l.Ascent + fm.underlinePos(), l.Advances[i], std::max(1.0, fm.lineWidth()));
    }
    return path;
}

// Linear gradient across the glyph box in the gradient's direction.
QImage GradientImage(const TAAGradual& g, const QRectF& box, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const QColor start = ToQColor(g.StartColor);
    const QColor end = ToQColor(g.EndColor);
    const bool vertical = g.Style == gsTopToBottom || g.Style == gsBottomToTop || g.Style == gsCenterToTB;
    QLinearGradient grad = vertical ? QLinearGradient(0, box.top(), 0, box.bottom())
                                    : QLinearGradient(box.left(), 0, box.right(), 0);
    switch (g.Style) {
    case gsRightToLeft:
    case gsBottomToTop:
        grad.setColorAt(0, end);
        grad.setColorAt(1, start);
        break;
    case gsCenterToLR:
    case gsCenterToTB:
        grad.setColorAt(0, end);
        grad.setColorAt(0.5, start);
        grad.setColorAt(1, end);
        break;
    default:
        grad.setColorAt(0, start);
        grad.setColorAt(1, end);
        break;
    }
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(image.rect(), grad);
    return image;
}

// Covers `rect` with the image: tiled from its corner, stretched, centred or at its corner. The
// background and texture modes share their ordinals.
void DrawPictureIn(QPainter& p, const QRect& rect, const QImage& image, int mode)
{
    if (image.isNull() || rect.isEmpty())
        return;
    p.save();
    p.setClipRect(rect, Qt::IntersectClip);
    switch (mode) {
    case bmTiled: {
        QBrush brush(image);
        brush.setTransform(QTransform::fromTranslate(rect.x(), rect.y()));
        p.fillRect(rect, brush);
        break;
    }
    case bmStretched: p.drawImage(rect, image); break;
    case bmCenter:
        p.drawImage(QPoint(rect.x() + (rect.width() - image.width()) / 2, rect.y() + (rect.height() - image.height()) / 2),
                    image);
        break;
    default: p.drawImage(rect.topLeft(), image); break;
    }
    p.restore();
}

QImage SolidImage(const QColor& color, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// The picture's image; a null image when it is empty or cannot be decoded, so that undecodable
// data draws nothing rather than failing every repaint.
QImage PictureImage(const TPicture& picture)
{
    const TGraphic* graphic = picture.Graphic();
    if (!graphic || graphic->Empty())
        return QImage();
    try {
        return graphic->Image();
    } catch (const Exception&) {
        return QImage();
    }
}

// The part of `clip` that the painter's device holds: a control far larger than its window is
// worked on only where the window can show it. The device is the one painted into, which for a
// widget is its window's image (or the image it is rendered into), placed by the device transform.
// Devices other than images (a recording, a printer) keep the whole clip.
QRect OnDevice(const QPainter& painter, const QRect& clip)
{
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine && engine->type() == QPaintEngine::Raster ? engine->paintDevice() : nullptr;
    bool invertible = false;
    const QTransform toPainter = painter.deviceTransform().inverted(&invertible);
    if (!device || !invertible)
        return clip;
    // Taken at the device pixel ratio once more: whether a size counts pixels or points, the rect
    // covers every pixel of the device.
    const qreal ratio = std::max<qreal>(1, device->devicePixelRatio());
    const QRectF pixels(0, 0, device->width() * ratio, device->height() * ratio);
    return clip & toPainter.mapRect(pixels).toAlignedRect().adjusted(-1, -1, 1, 1);
}

}  // namespace

std::vector<TAALine> CaptionLines(const AnsiString& caption, TAlignment alignment)
{
    std::vector<TAALine> lines;
    const QString text = platform::AnsiToQString(caption);
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.push_back({current, alignment});
            current.clear();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            current += c;
        }
    }
    lines.push_back({current, alignment});
    return lines;
}

TAAMetrics MeasureTextBlock(const TAATextBlock& block)
{
    const Layout l = LayoutOf(block);
    const Radii r = RadiiOf(block.Effect, l.Em);
    TAAMetrics m;
    m.Box = TurnOf(block.Effect, l).mapRect(QRectF(0, 0, l.Width, l.Height)).toAlignedRect();
    m.Extent = m.Box.adjusted(-r.Margin, -r.Margin, r.Margin, r.Margin);
    if (r.Shadow) {
        const int s = r.Margin + r.ShadowBlur;
        m.Extent |= m.Box.translated(r.ShadowOffset).adjusted(-s, -s, s, s);
    }
    return m;
}

QPoint PlaceExtent(const TAAMetrics& metrics, const QRect& area, TAlignment alignment, TTextLayout layout)
{
    const QRect& e = metrics.Extent;
    int x = area.left();
    if (alignment == taRightJustify)
        x = area.left() + area.width() - e.width();
    else if (alignment == taCenter)
        x = area.left() + (area.width() - e.width()) / 2;
    int y = area.top();
    if (layout == tlBottom)
        y = area.top() + area.height() - e.height();
    else if (layout == tlCenter)
        y = area.top() + (area.height() - e.height()) / 2;
    return QPoint(x - e.left(), y - e.top());
}

namespace {

// Draws what of the block's text (`text`) and of its shadow (`shadow`) can show inside the clip,
// working on the pixels of `needed` within the extent (placed) that the block's effects reach.
void DrawLayers(QPainter& painter, const TAATextBlock& block, const Layout& l, const Radii& r, QPoint origin,
                const QRect& extent, const QRect& clip, const QRect& needed, bool text, bool shadow)
{
    const TAAFontEffect& fx = block.Effect;
    QRect work = extent & needed;
    if (work.isEmpty())
        return;
    work.setWidth(std::min(work.width(), kMaxLayerWidth));
    work.setHeight(int(std::min<int64_t>(work.height(), kMaxLayerPixels / work.width())));
    int scale = block.Quality == aqHigh ? 4 : block.Quality == aqNormal ? 2 : 1;
    while (scale > 1 && int64_t(work.width()) * work.height() * scale * scale > kMaxSampledPixels)
        --scale;
    const bool smooth = block.Quality != aqNone;

    const QTransform toDevice = TurnOf(fx, l) * QTransform::fromTranslate(origin.x(), origin.y());
    const QTransform toWork = toDevice * QTransform::fromTranslate(-work.x(), -work.y());
    const QPainterPath path = GlyphPath(block, l, toDevice, work);
    const QSize size = work.size();

    const bool gradient = fx.Gradual.Enabled;
    const QImage texture = !gradient && fx.Texture.Enabled ? PictureImage(fx.Texture.Picture) : QImage();
    const bool filled = gradient || !texture.isNull();
    // Outlined letters: a gradient or texture keeps its fill inside the outline; plain letters become hollow.
    const bool drawFill = !fx.Outline || filled;

    TAAMask fillMask, edgeMask;
    if (drawFill)
        fillMask = RasterizePath(path, toWork, size.width(), size.height(), scale, smooth, 0);
    if (fx.Outline)
        edgeMask = RasterizePath(path, toWork, size.width(), size.height(), scale, smooth, r.Outline);
    for (TAAMask* m : {&fillMask, &edgeMask}) {
        BlurMask(*m, r.Blur);
        SprayMask(*m, r.Spray, kSpraySeed, work.topLeft() - origin);
    }

    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    if (shadow) {
        TAAMask shape = drawFill && fx.Outline ? UnionMask(fillMask, edgeMask) : drawFill ? fillMask : edgeMask;
        BlurMask(shape, r.ShadowBlur);
        QImage shade = SolidImage(ToQColor(fx.Shadow.Color), size);
        ApplyMask(shade, shape);
        ScaleOpacity(shade, fx.Shadow.Alpha);
        painter.drawImage(work.topLeft() + r.ShadowOffset, shade);
    }
    if (text) {
        QImage layer(size, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        if (drawFill) {
            const QRectF box = toWork.mapRect(QRectF(0, 0, l.Width, l.Height));
            QImage fill = gradient ? GradientImage(fx.Gradual, box, size) : SolidImage(block.Color, size);
            if (!texture.isNull()) {
                fill.fill(Qt::transparent);
                QPainter p(&fill);
                DrawPictureIn(p, box.toAlignedRect(), texture, int(fx.Texture.Mode));
            }
            ApplyMask(fill, fillMask);
            layer = std::move(fill);
        }
        if (fx.Outline) {
            QImage edge = SolidImage(block.Color, size);
            ApplyMask(edge, edgeMask);
            QPainter p(&layer);
            p.drawImage(0, 0, edge);
        }
        AddNoise(layer, fx.Noise, kNoiseSeed, work.topLeft() - origin);
        ScaleOpacity(layer, fx.Alpha);
        painter.drawImage(work.topLeft(), layer);
    }
    painter.restore();
}

}  // namespace

void DrawTextBlock(QPainter& painter, const TAATextBlock& block, QPoint origin, const QRect& area)
{
    const QRect clip = OnDevice(painter, area);
    if (!HasText(block) || clip.isEmpty())
        return;
    const Layout l = LayoutOf(block);
    const Radii r = RadiiOf(block.Effect, l.Em);
    const QRect extent = MeasureTextBlock(block).Extent.translated(origin);

    // The pixels whose coverage can show inside the clip, directly and through the shadow: a blur's
    // two passes reach twice its radius. A shadow far from its text is worked on apart from it
    // (first, as it lies beneath), so that the work covers only pixels that can show, not the
    // stretch between the two.
    const int reach = 2 * r.Blur + r.Spray + 2 * r.ShadowBlur + int(std::ceil(r.Outline)) + 1;
    const QRect forText = clip.adjusted(-reach, -reach, reach, reach);
    if (!r.Shadow) {
        DrawLayers(painter, block, l, r, origin, extent, clip, forText, true, false);
        return;
    }
    const QRect forShadow = clip.translated(-r.ShadowOffset).adjusted(-reach, -reach, reach, reach);
    if (forText.intersects(forShadow)) {
        DrawLayers(painter, block, l, r, origin, extent, clip, forText | forShadow, true, true);
        return;
    }
    DrawLayers(painter, block, l, r, origin, extent, clip, forShadow, false, true);
    DrawLayers(painter, block, l, r, origin, extent, clip, forText, true, false);
}

void DrawBackground(QPainter& painter, const QRect& rect, const TAABackground& background)
{
    if (background.Transparent)
        return;
    painter.fillRect(rect, ToQColor(background.Color));
    if (background.Picture)
        DrawPictureIn(painter, rect, PictureImage(*background.Picture), background.Mode);
}
