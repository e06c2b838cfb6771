/*
 * Scrolls a block of text up through the control, one step per timer shot. Tick moves position_ on
 * by ScrollStep until it reaches Travel, then counts a pass and either finishes, pauses for
 * RepeatDelay or starts over. UpdateTimer chooses the interval, or stops the timer, from the
 * active_, pausing_ and finished_ state after each change. Paint rebuilds the text block from
 * text_ on every call and places it by position_, so changes made through Text() show at the next
 * paint.
 */
#include "packs/AAScrollText.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "classlib/PropBuilders.h"
#include "packs/AATextLayout.h"

namespace {
// Negative spaces count as none, and the clamp keeps Travel far below int64 overflow.
constexpr int kMaxSpace = 1 << 20;                       // head and tail space, pixels
// Fading draws into a frame the size of the client; above this many pixels the text is drawn
// straight onto the canvas so that frame stays bounded.
constexpr int64_t kMaxFramePixels = int64_t(4) << 20;    // larger controls are drawn without fading
int Space(int v) { return std::clamp(v, 0, kMaxSpace); }
}  // namespace

TAAScrollText::TAAScrollText(TComponent* owner) : TGraphicControl(owner)
{
    SetBounds(0, 0, 240, 280);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    // With the defaults (active, 50 ms delay) the timer starts at once.
    UpdateTimer();
}

void TAAScrollText::SetText(const TAAScrollTextParam& text)
{
    text_ = text;
    if (autoUpdate_)
        Restart();
    update();
}

void TAAScrollText::SetScrollDelay(int value)
{
    scrollDelay_ = value;
    UpdateTimer();
}

void TAAScrollText::SetRepeatCount(int value)
{
    repeatCount_ = value;
    UpdateTimer();
}

void TAAScrollText::SetActive(bool value)
{
    active_ = value;
    UpdateTimer();
}

// A class-library timer with no interval never fires; a Qt one would fire at once, so it is not started.
void TAAScrollText::UpdateTimer()
{
    const int interval = pausing_ ? repeatDelay_ : scrollDelay_;
    // A pause ends only through a timer shot, so with ScrollDelay at 0 or less the control stays
    // still even in the middle of a pause.
    if (active_ && !finished_ && scrollDelay_ > 0 && interval > 0)
        timer_.start(interval);
    else
        timer_.stop();
}

void TAAScrollText::Restart()
{
    position_ = 0;
    passes_ = 0;
    pausing_ = false;
    finished_ = false;
    UpdateTimer();
    update();
}

void TAAScrollText::Tick()
{
    if (finished_)
        return;
    // A pause lasts one shot at RepeatDelay; ending it only switches the interval back, and the
    // text moves on the next shot.
    if (pausing_) {
        pausing_ = false;
        UpdateTimer();
        return;
    }
    if (scrollStep_ <= 0)
        return;
    const int64_t travel = Travel();
    position_ = std::min(position_ + scrollStep_, travel);
    // Example: with Travel 380, step 7 and position 378, the step is capped at 380, the pass wraps
    // to 0 and passes_ becomes 1; RepeatCount 1 then stops the timer, and RepeatDelay 500 makes
    // the next shot come after 500 ms.
    if (position_ >= travel) {
        position_ = 0;
        ++passes_;
        if (repeatCount_ > 0 && passes_ >= repeatCount_)
            finished_ = true;
        else
            pausing_ = repeatDelay_ > 0;
        UpdateTimer();
    }
    update();
}

TAATextBlock TAAScrollText::Block() const
{
    TAATextBlock block;
    block.Font = text_.Font.ToQFont();
    block.Color = ToQColor(text_.Font.Color);
    block.Effect = text_.FontEffect;
    block.Quality = text_.Quality;
    block.RowGap = RowGapOf(block.Font, text_.RowPitch);
    block.Width = 0;
    const TAAMetrics bare = MeasureTextBlock(block);
    // A block without lines measures only the room that blur, spray, outline and shadow take
    // beside the glyphs; the rows get the control's width less that room.
    const int width = std::max(0, Width() - (bare.Extent.width() - bare.Box.width()));
    // The wrap width is kept at 1 or more, apart from the 0 passed when WordWrap is off.
    block.Lines = LayoutTextLines(text_.Lines, block.Font, text_.WordWrap ? std::max(width, 1) : 0, text_.Alignment,
                                  text_.LabelEffect);
    block.Width = width;
    return block;
}

int64_t TAAScrollText::Travel() const
{
    // Example: Height 280, HeadSpace 0, a text extent 100 high and TailSpace 0 give 380; at
    // position 0 the text's top is at 280, just below the edge, and at 380 its bottom is at 0.
    return int64_t(Height()) + Space(text_.HeadSpace) + MeasureTextBlock(Block()).Extent.height() + Space(text_.TailSpace);
}

void TAAScrollText::Paint(QPainter& canvas)
{
    const QRect client(0, 0, Width(), Height());
    DrawBackground(canvas, client, {text_.Transparent, text_.BackColor, &text_.BackGround, text_.BackGroundMode});
    const TAATextBlock block = Block();
    const TAAMetrics metrics = MeasureTextBlock(block);
    const int64_t top = int64_t(Height()) - position_ + Space(text_.HeadSpace);
    // Nothing is drawn while the text lies wholly below or above the client, as at the start and
    // end of every pass.
    if (top >= Height() || top + metrics.Extent.height() <= 0)
        return;
    const QRect area(0, int(top), Width(), metrics.Extent.height());
    // The extent's top-left lands at (0, top), so the effects' margins scroll with the rows.
    const QPoint origin = PlaceExtent(metrics, area, taLeftJustify, tlTop);
    // Each fade band is at most half the height, so the two ramps never cross: with Height 280 and
    // FadeHeight 20, f is about 0.071 and rows show fully from y 20 to 260.
    const int fade = std::min(text_.FadeHeight, Height() / 2);
    if (!text_.Fade || fade <= 0 || int64_t(Width()) * Height() > kMaxFramePixels) {
        DrawTextBlock(canvas, block, origin, client);
        return;
    }
    // Only the text goes into the frame, so the fade dims it and not the background already
    // painted on the canvas.
    QImage frame(client.size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter p(&frame);
    DrawTextBlock(p, block, origin, client);
    QLinearGradient edges(0, 0, 0, Height());
    const double f = double(fade) / Height();
    edges.setColorAt(0, Qt::transparent);
    edges.setColorAt(f, Qt::black);
    edges.setColorAt(1 - f, Qt::black);
    edges.setColorAt(1, Qt::transparent);
    // DestinationIn scales each frame pixel by the gradient's alpha: nothing is left at the edges,
    // everything between the two bands.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.fillRect(client, edges);
    p.end();
    canvas.drawImage(0, 0, frame);
}

const TPropTable& TAAScrollText::StaticProps()
{
    // Built once on first use on top of the base class table; the defaults repeat the
    // constructor's bounds and the members' initial values.
    static const TPropTable table = [] {
        using S = TAAScrollText;
        TPropTable t(&TGraphicControl::StaticProps());
        t.Add(props::Int<TControl>("Width", PROP_ACCESS(TControl, Width), 240));
        t.Add(props::Int<TControl>("Height", PROP_ACCESS(TControl, Height), 280));
        t.Add(props::Object<S>("Text", "TAAScrollTextParam", [](S& s) { return &s.text_; }));
        t.Add(props::Int<S>("ScrollDelay", PROP_ACCESS(S, ScrollDelay), 50));
        t.Add(props::Int<S>("ScrollStep", PROP_ACCESS(S, ScrollStep), 1));
        t.Add(props::Int<S>("RepeatCount", PROP_ACCESS(S, RepeatCount), 0));
        t.Add(props::Int<S>("RepeatDelay", PROP_ACCESS(S, RepeatDelay), 0));
        t.Add(props::Bool<S>("Active", PROP_ACCESS(S, Active), true));
        t.Add(props::Bool<S>("AutoUpdate", PROP_ACCESS(S, AutoUpdate), true));
        t.Add(PropParentShowHint());
        t.Add(PropShowHint());
        return t;
    }();
    return table;
}
