/*
 * Shows a picture and changes to the next one through a timed transition. Compose paints the
 * colour, the background picture and the picture into an image the size of the control. Execute
 * composes the new screen and takes the old one; then a single-shot timer calls Tick, which moves
 * frame_ through Frames() steps, and ShowFrame blends old and new into screen_ with the frame
 * function or OnCustomDraw. Finish puts the new screen in place and calls OnStop. While a
 * transition runs, layout changes do not recompose; Finish lays out again when the size has
 * changed.
 */
#include "packs/PicShow.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>

#include "classlib/Application.h"
#include "classlib/Colors.h"
#include "packs/TransitionFrame.h"
#include "packs/TransitionNames.h"

namespace {

// Milliseconds since the first call, which starts the timer at 0.
int64_t SteadyMilliseconds()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

}  // namespace

const std::vector<AnsiString>& PicBackgroundModeNames()
{
    static const std::vector<AnsiString> names = {"bmpNone", "bmpTiled", "bmpStretched", "bmpCentered"};
    return names;
}

TPicShow::TPicShow(TComponent* owner)
    : TCustomControl(owner), clock_(SteadyMilliseconds), frameFunction_(DrawTransitionFrame)
{
    SetBounds(0, 0, 100, 100);
    SetColor(clBlack);
    // Single-shot, so every step sets its own wait through Schedule.
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { CallGuarded([this] { Tick(); }); });
    Recompose();
}

TPicShow::~TPicShow() { timer_.stop(); }

const TPropTable& TPicShow::StaticProps() { return TCustomControl::StaticProps(); }

void TPicShow::SetBgMode(TPicBackgroundMode mode)
{
    bgMode_ = mode;
    Recompose();
}

void TPicShow::SetCenter(bool value)
{
    center_ = value;
    Recompose();
}

void TPicShow::SetStretch(bool value)
{
    stretch_ = value;
    Recompose();
}

void TPicShow::SetAutoSize(bool value) { autoSize_ = value; }

void TPicShow::SetFrameWidth(int value)
{
    // A negative frame width becomes 0.
    frameWidth_ = std::max(0, value);
    Recompose();
}

const AnsiString& TPicShow::StyleName() const { return TransitionStyleName(style_); }

void TPicShow::SetStyleName(const AnsiString& name)
{
    // An unknown name leaves the style unchanged.
    if (const std::optional<int> style = TransitionStyleByName(name))
        style_ = uint8_t(*style);
}

void TPicShow::SetClock(TClock clock) { clock_ = clock ? std::move(clock) : TClock(SteadyMilliseconds); }

void TPicShow::SetFrameFunction(TFrameFunction frameFunction)
{
    frameFunction_ = frameFunction ? std::move(frameFunction) : TFrameFunction(DrawTransitionFrame);
}

// ---------------------------------------------------------------- running a transition

int TPicShow::StepPercent() const { return std::clamp(int(step_), 1, 100); }

// Frames is 100 / step rounded up. For example, step 30 gives (100 + 29) / 30 = 4: progress 30, 60
// and 90 are drawn, and the fourth step finishes. A step of 0 counts as 1, giving 100 frames.
int TPicShow::Frames() const { return (100 + StepPercent() - 1) / StepPercent(); }

void TPicShow::Execute()
{
    if (busy_)
        Stop();
    const TGraphic* next = picture_.Graphic();
    if (next)
        next->Image();  // decodes now, so that a bad picture raises before anything changes
    if (autoSize_ && next && !next->Empty())
        SetBounds(Left(), Top(), next->Width() + 2 * frameWidth_, next->Height() + 2 * frameWidth_);
    newScreen_ = Compose(next);
    shown_ = next ? next->Clone() : nullptr;
    // With OverDraw, the transition starts from what is on screen now; otherwise it starts from
    // the background without a picture.
    oldScreen_ = overDraw_ ? screen_ : Compose(nullptr);
    // A new seed for each run, so random styles vary between runs but stay fixed within one.
    seed_ = QRandomGenerator::global()->generate();
    frame_ = 0;
    progress_ = 0;
    busy_ = true;
    startTime_ = clock_();
    if (OnStart)
        OnStart(this);
    if (!busy_)
        return;  // the start handler stopped it
    // Style 0 needs an OnCustomDraw handler. Without one, or for a style number outside the known
    // range, the change happens at once, and OnStop is still called.
    const bool drawn = (style_ >= 1 && style_ <= kTransitionStyleCount) || (style_ == 0 && OnCustomDraw);
    if (!drawn) {
        Finish();
        return;
    }
    Schedule();
}

void TPicShow::Stop()
{
    if (busy_)
        Finish();
}

void TPicShow::Tick()
{
    if (!busy_)
        return;
    const int frames = Frames();
    int next = frame_ + 1;
    if (exactTiming_) {
        const int64_t elapsed = clock_() - startTime_;
        // With exact timing the frame follows the clock and skips frames when late. For example,
        // delay 40 and 130 ms elapsed give frame 3; a delay of 0 jumps straight to the end.
        next = delay_ == 0 ? frames : int(std::min<int64_t>(frames, elapsed / delay_));
        if (next <= frame_) {
            Schedule();  // woken early: the clock has not reached the next frame yet
            return;
        }
    }
    frame_ = next;
    // The last step draws nothing itself; Finish shows the new screen whole.
    if (frame_ >= frames) {
        Finish();
        return;
    }
    ShowFrame(frame_ * StepPercent());
    Schedule();
}

int TPicShow::TimeToNextFrame() const
{
    if (!exactTiming_)
        return std::max(1, int(delay_));
    // For example, start 1000, frame 2 and delay 40 give a due time of 1120; at 1105 the wait is
    // 15 ms. The wait is at least 1 ms and at most delay + 1.
    const int64_t due = startTime_ + int64_t(frame_ + 1) * delay_;
    return int(std::clamp<int64_t>(due - clock_(), 1, delay_ + 1));
}

void TPicShow::Schedule() { timer_.start(TimeToNextFrame()); }

void TPicShow::ShowFrame(int progress)
{
    progress_ = progress;
    if (style_ == 0) {
        // The custom handler starts from a copy of the old screen.
        screen_ = oldScreen_.copy();
        OnCustomDraw(this, screen_, oldScreen_, newScreen_, progress);
    } else {
        frameFunction_(oldScreen_, newScreen_, style_, progress / 100.0, reverse_, seed_, screen_);
    }
    update();
}

void TPicShow::Finish()
{
    timer_.stop();
    busy_ = false;
    frame_ = Frames();
    progress_ = 100;
    screen_ = newScreen_;
    // The old and new images are released once the transition ends.
    oldScreen_ = QImage();
    newScreen_ = QImage();
    // If the control was resized during the transition, the new screen has the old size and is
    // composed again.
    if (screen_.size() != QSize(Width(), Height()))
        Recompose();
    update();
    if (OnStop)
        OnStop(this);
}

// ---------------------------------------------------------------- drawing

QImage TPicShow::Compose(const TGraphic* picture) const
{
    const QSize size(std::max(0, Width()), std::max(0, Height()));
    // Sizes come from files: a view larger than any graphic may be shows its colour alone, instead
    // of asking for gigabytes for each of the pictures a transition holds.
    if (size.isEmpty() || int64_t(size.width()) * size.height() > kMaxGraphicPixels)
        return QImage();
    QImage image(size, QImage::Format_RGB32);
    image.fill(ToQColor(Color()));
    QPainter painter(&image);
    const QRect all(QPoint(0, 0), size);
    const TGraphic* bg = bgPicture_.Graphic();
    if (bg && !bg->Empty() && bgMode_ != bmpNone) {
        const QSize bs(bg->Width(), bg->Height());
        switch (bgMode_) {
        case bmpTiled:
            // Tiles start at the top-left corner; the last row and column are cut off by the image
            // edge.
            for (int y = 0; y < size.height(); y += bs.height())
                for (int x = 0; x < size.width(); x += bs.width())
                    bg->Draw(painter, QRect(QPoint(x, y), bs));
            break;
        case bmpStretched:
            bg->Draw(painter, all);
            break;
        case bmpCentered:
            // A background larger than the view gets negative offsets and is cropped evenly.
            bg->Draw(painter, QRect(QPoint((size.width() - bs.width()) / 2, (size.height() - bs.height()) / 2), bs));
            break;
        case bmpNone:
            break;
        }
    }
    if (picture && !picture->Empty()) {
        // The picture sits inside the frame border. Stretch takes priority over Center, and the
        // clip keeps a larger unstretched picture from painting over the border.
        const QRect inner = all.adjusted(frameWidth_, frameWidth_, -frameWidth_, -frameWidth_);
        const QSize ps(picture->Width(), picture->Height());
        QRect place(inner.topLeft(), ps);
        if (stretch_)
            place = inner;
        else if (center_)
            place.moveTopLeft(QPoint(inner.left() + (inner.width() - ps.width()) / 2,
                                     inner.top() + (inner.height() - ps.height()) / 2));
        painter.setClipRect(inner);
        picture->Draw(painter, place);
    }
    return image;
}

void TPicShow::Recompose()
{
    if (busy_)
        return;  // the running transition keeps its pictures; Finish lays out again
    screen_ = Compose(shown_.get());
    update();
}

void TPicShow::Paint(QPainter& painter)
{
    // A null screen, from an empty or oversized view, draws nothing.
    painter.drawImage(0, 0, screen_);
    // A lowered frame: shadow above and to the left, light below and to the right.
    for (int i = 0; i < frameWidth_; ++i) {
        // Each pass draws one ring a pixel further inward, so frameWidth_ rings form the border.
        const QRect r(i, i, Width() - 2 * i, Height() - 2 * i);
        painter.setPen(QColor(128, 128, 128));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(Qt::white);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
}

void TPicShow::Resize()
{
    TCustomControl::Resize();
    Recompose();
}

void TPicShow::ColorChanged()
{
    TCustomControl::ColorChanged();
    Recompose();
}
