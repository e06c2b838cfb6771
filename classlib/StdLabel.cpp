#include "classlib/StdLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>
#include <memory>

#include "classlib/DisabledText.h"
#include "classlib/PropBuilders.h"

const std::vector<AnsiString> kAlignmentNames = {"taLeftJustify", "taRightJustify", "taCenter"};
const std::vector<AnsiString> kTextLayoutNames = {"tlTop", "tlCenter", "tlBottom"};

namespace {
// Widest text an auto-sized label measures without wrapping; wider texts are cut at the coordinate limit.
constexpr int kMeasureWidth = 32767;
}  // namespace

// A label paints its text, and its background when not transparent, in its own Color and Font.
TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner, TLooks::Painted)
{
    SetBounds(0, 0, 65, 17);
}

void TCustomLabel::SetAlignment(TAlignment value)
{
    alignment_ = value;
    update();
}

void TCustomLabel::SetAutoSize(bool value)
{
    autoSize_ = value;
    AdjustBounds();
}

void TCustomLabel::SetLayout(TTextLayout value)
{
    layout_ = value;
    update();
}

void TCustomLabel::SetTransparent(bool value)
{
    transparent_ = value;
    update();
}

void TCustomLabel::SetWordWrap(bool value)
{
    wordWrap_ = value;
    AdjustBounds();
    update();
}

void TCustomLabel::TextChanged()
{
    AdjustBounds();
    update();
}

void TCustomLabel::FontChanged()
{
    TGraphicControl::FontChanged();
    AdjustBounds();
}

void TCustomLabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustBounds();
}

int TCustomLabel::TextFlags() const
{
    int flags = 0;
    switch (alignment_) {
    case taLeftJustify: flags |= Qt::AlignLeft; break;
    case taRightJustify: flags |= Qt::AlignRight; break;
    case taCenter: flags |= Qt::AlignHCenter; break;
    }
    switch (layout_) {
    case tlTop: flags |= Qt::AlignTop; break;
    case tlCenter: flags |= Qt::AlignVCenter; break;
    case tlBottom: flags |= Qt::AlignBottom; break;
    }
    if (wordWrap_)
        flags |= Qt::TextWordWrap;
    return flags;
}

void TCustomLabel::Resize()
{
    TGraphicControl::Resize();
    // A word-wrapped label given a new width wraps its lines anew: its height follows them.
    if (autoSize_ && wordWrap_ && !adjusting_)
        AdjustBounds();
}

void TCustomLabel::AdjustBounds()
{
    if (!autoSize_ || Loading() || adjusting_)
        return;
    const QFontMetrics metrics(Font().ToQFont());
    const QString shown = ShownCaption();
    const QString text = shown.isEmpty() ? QStringLiteral(" ") : shown;
    const auto measure = [&](int width) {
        return metrics.boundingRect(QRect(0, 0, width, kMeasureWidth), TextFlags() & ~Qt::AlignHorizontal_Mask, text);
    };
    QRect box = measure(wordWrap_ ? std::max(Width(), 1) : kMeasureWidth);
    int width = box.width();
    if (wordWrap_) {
        // A word-wrapped label keeps its width for its lines, and widens to its widest word, which
        // it shows whole: its lines are then broken again at that width.
        width = std::max(Width(), box.width());
        if (width != Width())
            box = measure(width);
    }
    // A right-aligned label keeps its right edge, as the class library sizes it.
    const int left = alignment_ == taRightJustify ? Left() + Width() - width : Left();
    // The resize this causes must not measure again; the flag drops even when a handler throws.
    adjusting_ = true;
    const std::unique_ptr<bool, void (*)(bool*)> done(&adjusting_, [](bool* flag) { *flag = false; });
    SetBounds(left, Top(), width, box.height());
}

void TCustomLabel::Paint(QPainter& canvas)
{
    if (!transparent_)
        canvas.fillRect(rect(), ToQColor(Color()));
    canvas.setFont(Font().ToQFont());
    const QString caption = ShownCaption();
    // Word-wrapped lines break between words; a word wider than the label breaks between its
    // letters onto the next line, never cut through a letter at the label's edge.
    QTextOption option(Qt::Alignment(TextFlags() & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)));
    option.setWrapMode(wordWrap_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // A label looks as its own Enabled says, also inside a disabled container (the slide show
    // disables the area under its red path text only to let the mouse through).
    if (!Enabled()) {
        DrawDisabledText(canvas, QRectF(rect()), option, caption);
        return;
    }
    canvas.setPen(ToQColor(Font().Color));
    canvas.drawText(QRectF(rect()), caption, option);
}

TPropInfo TCustomLabel::PropAlignment()
{
    return props::Enum<TCustomLabel>("Alignment", "TAlignment", kAlignmentNames, PROP_ACCESS(TCustomLabel, Alignment),
                                     taLeftJustify);
}

TPropInfo TCustomLabel::PropAutoSize() { return props::Bool<TCustomLabel>("AutoSize", PROP_ACCESS(TCustomLabel, AutoSize), true); }

TPropInfo TCustomLabel::PropLayout()
{
    return props::Enum<TCustomLabel>("Layout", "TTextLayout", kTextLayoutNames, PROP_ACCESS(TCustomLabel, Layout), tlTop);
}

TPropInfo TCustomLabel::PropTransparent()
{
    return props::Bool<TCustomLabel>("Transparent", PROP_ACCESS(TCustomLabel, Transparent), false);
}

TPropInfo TCustomLabel::PropWordWrap() { return props::Bool<TCustomLabel>("WordWrap", PROP_ACCESS(TCustomLabel, WordWrap), false); }

const TPropTable& TCustomLabel::StaticProps() { return TGraphicControl::StaticProps(); }

// The label's published properties in the class library's order.
const TPropTable& TLabel::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TCustomLabel::StaticProps());
        t.Add(PropAlignment());
        t.Add(PropAutoSize());
        t.Add(PropCaption());
        t.Add(PropColor(clBtnFace));
        t.Add(PropFont());
        t.Add(PropParentColor());
        t.Add(PropParentFont());
        t.Add(PropParentShowHint());
        t.Add(PropShowHint());
        t.Add(PropTransparent());
        t.Add(PropLayout());  // declared after Transparent, so written after it
        t.Add(PropWordWrap());
        return t;
    }();
    return table;
}
