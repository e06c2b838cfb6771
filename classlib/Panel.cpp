#include "classlib/Panel.h"

#include <QTextLayout>
#include <algorithm>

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
    update();
}

void TPanel::SetBevelOuter(TBevelCut value)
{
    bevelOuter_ = value;
    update();
}

void TPanel::SetBevelWidth(int value)
{
    bevelWidth_ = std::max(1, value);
    update();
}

void TPanel::SetWordWrap(bool value)
{
    wordWrap_ = value;
    update();
}

namespace {

// The caption broken into lines of at most the rectangle's width, the block centred vertically;
// what does not fit below is cut off by the rectangle.
void DrawWrappedCaption(QPainter& painter, const QRect& r, const QString& text, Qt::Alignment horizontal)
{
    QTextOption option(horizontal);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(text, painter.font());
    layout.setTextOption(option);
    const QFontMetricsF metrics(painter.font());
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(r.width());
        line.setPosition(QPointF(0, height));
        height += metrics.lineSpacing();
    }
    layout.endLayout();
    painter.save();
    painter.setClipRect(r);
    layout.draw(&painter, QPointF(r.left(), r.top() + std::max<qreal>(0, (r.height() - height) / 2)));
    painter.restore();
}

}  // namespace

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
    const Qt::Alignment horizontal = alignment_ == taLeftJustify    ? Qt::AlignLeft
                                     : alignment_ == taRightJustify ? Qt::AlignRight
                                                                    : Qt::AlignHCenter;
    painter.setFont(Font().ToQFont());
    const int flags = int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs);
    const QString caption = ShownCaption();
    if (!isEnabled()) {
        DrawDisabledText(painter, r, flags, caption);
        return;
    }
    painter.setPen(ToQColor(Font().Color));
    if (wordWrap_) {
        DrawWrappedCaption(painter, r.adjusted(2, 2, -2, -2), caption, horizontal);
        return;
    }
    painter.drawText(r, flags, caption);
}
