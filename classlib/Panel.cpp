/*
 * Paints the panel and keeps its wrapped caption reachable. Paint fills the panel's colour, then
 * draws the outer and the inner bevel, each shrinking the rectangle, and draws the caption in what
 * is left. Every setter or notification that changes the caption's room or its wrapped height
 * calls PlaceScrollBar before repainting. PlaceScrollBar creates the vertical scroll bar the first
 * time a wrapped caption overflows, and afterwards only shows or hides it. Paint and the wheel
 * handler read the bar's visibility and value, and each change of the value repaints the panel.
 */
#include "classlib/Panel.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "classlib/Canvas.h"
#include "classlib/DisabledText.h"
#include "classlib/PropBuilders.h"

namespace {

const std::vector<AnsiString> kAlignmentNames = {"taLeftJustify", "taRightJustify", "taCenter"};
const std::vector<AnsiString> kBevelCutNames = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};

// One bevel of the given width: light and dark edges swap between raised and lowered; a space
// bevel only takes room. The rectangle shrinks by the width.
void DrawBevel(TCanvas& canvas, QRect& r, TBevelCut cut, int width)
{
    if (cut == bvNone)
        return;
    // Stops as soon as the rectangle is empty, so a bevel wider than half the panel draws no
    // inverted frames.
    for (int i = 0; i < width && r.width() > 0 && r.height() > 0; ++i) {
        if (cut != bvSpace) {
            const TColor topLeft = cut == bvRaised ? clBtnHighlight : clBtnShadow;
            const TColor bottomRight = cut == bvRaised ? clBtnShadow : clBtnHighlight;
            canvas.Pen = TPen{topLeft, 1, psSolid};
            canvas.MoveTo(r.left(), r.bottom());
            canvas.LineTo(r.left(), r.top());
            canvas.LineTo(r.right(), r.top());
            canvas.Pen.Color = bottomRight;
            canvas.LineTo(r.right(), r.bottom());
            canvas.LineTo(r.left() - 1, r.bottom());
        }
        // Each pass draws one nested frame and moves in one pixel on every side, so a width of 3
        // draws three frames and shrinks the rectangle by 6 in each direction.
        r.adjust(1, 1, -1, -1);
    }
}

}  // namespace

TPanel::TPanel(TComponent* owner) : TCustomControl(owner, clBtnFace)
{
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

const TPropTable& TPanel::StaticProps()
{
    // Built once, on the first call, and chained to the parent class's table.
    static const TPropTable table = [] {
        TPropTable t(&TCustomControl::StaticProps());
        t.Add(PropAlign());
        t.Add(
            props::Enum<TPanel>("Alignment", "TAlignment", kAlignmentNames, PROP_ACCESS(TPanel, Alignment), taCenter));
        t.Add(PropAnchors());
        t.Add(
            props::Enum<TPanel>("BevelInner", "TPanelBevel", kBevelCutNames, PROP_ACCESS(TPanel, BevelInner), bvNone));
        t.Add(props::Enum<TPanel>("BevelOuter", "TPanelBevel", kBevelCutNames, PROP_ACCESS(TPanel, BevelOuter),
                                  bvRaised));
        t.Add(props::Int<TPanel>("BevelWidth", PROP_ACCESS(TPanel, BevelWidth), 1, "TBevelWidth"));
        t.Add(PropCaption());
        t.Add(PropColor(clBtnFace));
        t.Add(PropConstraints());
        t.Add(PropEnabled());
        t.Add(PropFont());
        t.Add(PropParentColor(false));
        t.Add(PropParentFont());
        t.Add(PropParentShowHint());
        t.Add(PropShowHint());
        t.Add(PropTabOrder());
        t.Add(PropTabStop());
        t.Add(PropVisible());
        return t;
    }();
    return table;
}

void TPanel::SetAlignment(TAlignment value)
{
    alignment_ = value;
    update();
}

void TPanel::SetBevelInner(TBevelCut value)
{
    bevelInner_ = value;
    // The bevels set the caption's room, so whether a scroll bar is needed is worked out again.
    PlaceScrollBar();
    update();
}

void TPanel::SetBevelOuter(TBevelCut value)
{
    bevelOuter_ = value;
    PlaceScrollBar();
    update();
}

void TPanel::SetBevelWidth(int value)
{
    // A width of 0 or -3 is stored as 1.
    bevelWidth_ = std::max(1, value);
    PlaceScrollBar();
    update();
}

void TPanel::SetWordWrap(bool value)
{
    wordWrap_ = value;
    PlaceScrollBar();
    update();
}

namespace {

// The caption broken into lines of at most `width` (a word too long for a line breaks where the
// line ends), one under the other from the layout's top; the height of the block.
qreal LayOutWrapped(QTextLayout& layout, Qt::Alignment horizontal, int width)
{
    QTextOption option(horizontal);
    // Breaks a word that is longer than a line in the middle rather than letting it run past the
    // line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QFontMetricsF metrics(layout.font());
    qreal height = 0;
    layout.beginLayout();
    // createLine returns an invalid line once the text is used up. Each line is placed one line
    // spacing below the last, so three lines with a spacing of 15 give a height of 45.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += metrics.lineSpacing();
    }
    layout.endLayout();
    return height;
}

Qt::Alignment HorizontalAlignment(TAlignment alignment)
{
    // taCenter, and any value other than the two justified ones, centres the caption.
    return alignment == taLeftJustify ? Qt::AlignLeft : alignment == taRightJustify ? Qt::AlignRight : Qt::AlignHCenter;
}

}  // namespace

QRect TPanel::WrappedRoom() const
{
    // Inside the bevels (as they are drawn), and two pixels from them.
    const int width = std::min(bevelWidth_, std::max(Width(), Height()));
    const int inset = (bevelOuter_ != bvNone ? width : 0) + (bevelInner_ != bvNone ? width : 0) + 2;
    return QRect(0, 0, Width(), Height()).adjusted(inset, inset, -inset, -inset);
}

QRect TPanel::CaptionArea() const
{
    QRect area = WrappedRoom();
    if (scrollBar_ && !scrollBar_->isHidden())
        area.setRight(scrollBar_->x() - 1);
    return area;
}

void TPanel::PlaceScrollBar()
{
    const QRect whole = WrappedRoom();
    const QString caption = ShownCaption();
    const QFont font = Font().ToQFont();
    const auto heightAt = [&](int width) {
        QTextLayout layout(caption, font);
        return LayOutWrapped(layout, HorizontalAlignment(alignment_), width);
    };
    // Before a bar exists, a temporary one is measured, so no child widget is created just to
    // learn the width.
    const int barWidth = scrollBar_ ? scrollBar_->sizeHint().width() : QScrollBar(Qt::Vertical).sizeHint().width();
    // The room must be wider than the bar so some width is left for the text. The layout is
    // measured only when every cheaper condition already holds.
    const bool needed = wordWrap_ && !caption.isEmpty() && whole.width() > barWidth && whole.height() > 0 &&
                        heightAt(whole.width()) > whole.height();
    if (!needed) {
        if (scrollBar_) {
            scrollBar_->hide();
            // Resetting the value means a bar that shows again starts at the top of the caption.
            scrollBar_->setValue(0);
        }
        return;
    }
    if (!scrollBar_) {
        scrollBar_ = new QScrollBar(Qt::Vertical, this);
        // Dragging the bar or wheeling over it repaints the panel at the new offset.
        QObject::connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { update(); });
    }
    // The bar sits at the right of the room: with a right edge of 181 and a bar 16 wide, it covers
    // x 166 to 181.
    scrollBar_->setGeometry(whole.right() - barWidth + 1, whole.top(), barWidth, whole.height());
    // Measured at the width left beside the bar, where the text wraps into more lines. A height of
    // 80.4 in a room 35 high gives 81 - 35 = 46, so the range is 0 to 46.
    const int below = int(std::ceil(heightAt(whole.width() - barWidth))) - whole.height();
    scrollBar_->setRange(0, std::max(0, below));
    // One page scrolls the visible height, and one step scrolls a line spacing rounded up.
    scrollBar_->setPageStep(whole.height());
    scrollBar_->setSingleStep(int(std::ceil(QFontMetricsF(font).lineSpacing())));
    scrollBar_->show();
}

void TPanel::TextChanged()
{
    PlaceScrollBar();
    update();
}

void TPanel::FontChanged()
{
    TCustomControl::FontChanged();
    // A new font changes the line heights, so the overflow is measured again.
    PlaceScrollBar();
}

void TPanel::ApplyBounds()
{
    TCustomControl::ApplyBounds();
    PlaceScrollBar();
}

void TPanel::wheelEvent(QWheelEvent* event)
{
    if (scrollBar_ && !scrollBar_->isHidden()) {
        // The wheel scrolls the caption anywhere over the panel. Returning here keeps the base
        // class from handling the same event again.
        QCoreApplication::sendEvent(scrollBar_, event);
        return;
    }
    TCustomControl::wheelEvent(event);
}

void TPanel::Paint(QPainter& painter)
{
    TCanvas canvas(painter);
    QRect r(0, 0, Width(), Height());
    canvas.Brush = TBrush{Color(), bsSolid};
    canvas.FillRect(r);
    // A stored bevel width may be anything; beyond the panel's half size it covers it all anyway.
    const int width = std::min(bevelWidth_, std::max(Width(), Height()));
    DrawBevel(canvas, r, bevelOuter_, width);
    DrawBevel(canvas, r, bevelInner_, width);
    if (Caption().empty())
        return;
    const Qt::Alignment horizontal = HorizontalAlignment(alignment_);
    painter.setFont(Font().ToQFont());
    const int flags = int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs);
    const QString caption = ShownCaption();
    if (!isEnabled()) {
        DrawDisabledText(painter, r, flags, caption);
        return;
    }
    painter.setPen(ToQColor(Font().Color));
    if (wordWrap_) {
        const QRect area = CaptionArea();
        QTextLayout layout(caption, painter.font());
        const qreal height = LayOutWrapped(layout, horizontal, area.width());
        // A block taller than the room starts at its top, moved up as far as it is scrolled.
        const qreal top = scrollBar_ && !scrollBar_->isHidden() ? area.top() - scrollBar_->value()
                                                                : area.top() + std::max<qreal>(0, (area.height() - height) / 2);
        painter.save();
        // Clipping keeps scrolled lines off the bevels and the bar.
        painter.setClipRect(area);
        layout.draw(&painter, QPointF(area.left(), top));
        painter.restore();
        return;
    }
    // r has already been shrunk by both bevels, so the caption is centred inside them.
    painter.drawText(r, flags, caption);
}
