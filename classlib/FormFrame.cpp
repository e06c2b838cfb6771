/*
 * Computes and paints a classic form frame drawn by the program itself. FormTitleBar derives the
 * caption strip from the style's frame metrics, and FormCloseBox places the close box on that
 * strip. PaintFormFrame fills the outer rectangle, draws two raised edge rings, then the bar, the
 * bold caption and the close box's cross, using those same two functions, so painting and the
 * callers' hit tests agree.
 */
#include "classlib/FormFrame.h"

#include "classlib/Canvas.h"
#include "classlib/Font.h"

QRect FormTitleBar(QSize size, TFormBorderStyle style)
{
    const TFrameMetrics m = FrameMetrics(style);
    if (m.Frame <= 0 || m.Caption <= 0)
        return {};
    return QRect(m.Frame, m.Frame, size.width() - 2 * m.Frame, m.Caption - 1);
}

QRect FormCloseBox(QSize size, TFormBorderStyle style, TBorderIcons icons)
{
    const QRect bar = FormTitleBar(size, style);
    if (bar.isEmpty() || !(icons & BorderIconBit(biSystemMenu)))
        return {};
    // The box is two pixels wider than tall: a Caption of 19 gives a bar 18 high, so the box is 14
    // high and 16 wide, two pixels in from the bar's top and right.
    const int bh = bar.height() - 4, bw = bh + 2;
    return QRect(bar.right() - 1 - bw, bar.top() + 2, bw, bh);
}

void PaintFormFrame(QPainter& painter, QSize size, TFormBorderStyle style, const AnsiString& caption,
                    TBorderIcons icons)
{
    const TFrameMetrics m = FrameMetrics(style);
    const int w = size.width(), h = size.height();
    if (m.Frame <= 0)
        return;
    // Saving and restoring undoes the caption's clip and the painter state, leaving the caller's
    // painter as it was.
    painter.save();
    TCanvas canvas(painter);
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(QRect(0, 0, w, h));
    // Raised outer edges: light and highlight at the top and left, dark shadow and shadow at the
    // bottom and right.
    auto edge = [&](int inset, TColor topLeft, TColor bottomRight) {
        canvas.Brush.Color = topLeft;
        canvas.FillRect(QRect(inset, inset, w - 2 * inset, 1));
        canvas.FillRect(QRect(inset, inset, 1, h - 2 * inset));
        canvas.Brush.Color = bottomRight;
        canvas.FillRect(QRect(inset, h - 1 - inset, w - 2 * inset, 1));
        canvas.FillRect(QRect(w - 1 - inset, inset, 1, h - 2 * inset));
    };
    edge(0, cl3DLight, cl3DDkShadow);
    edge(1, clBtnHighlight, clBtnShadow);
    const QRect bar = FormTitleBar(size, style);
    if (!bar.isEmpty()) {
        canvas.Brush.Color = clActiveCaption;
        canvas.FillRect(bar);
        TFont font;
        font.Color = clCaptionText;
        font.Style = 1u << fsBold;
        canvas.Font = font;
        canvas.Brush.Style = bsClear;
        // The clip keeps a long caption inside the bar; the close box is painted afterwards, over
        // the caption's end.
        painter.setClipRect(bar);
        canvas.TextOut(bar.left() + 2, bar.top() + 1, caption);
        if (const QRect box = FormCloseBox(size, style, icons); !box.isEmpty()) {
            canvas.Brush.Style = bsSolid;
            canvas.Brush.Color = clBtnFace;
            canvas.FillRect(box);
            canvas.Pen.Color = clBtnText;
            canvas.MoveTo(box.left() + 4, box.top() + 3);
            canvas.LineTo(box.right() - 3, box.bottom() - 2);
            canvas.MoveTo(box.right() - 4, box.top() + 3);
            canvas.LineTo(box.left() + 3, box.bottom() - 2);
        }
    }
    painter.restore();
}
