/*
 * Plays an AVI clip inside a control. OpenClip builds a TAviReader for the file and joins the
 * SharedFrame kept for that clip's bytes; a QTimer then calls Tick at the clip's frame rate, and
 * Tick passes the next frame number to ShowFrame, which decodes the frame through the shared entry
 * and repaints. While the object is being read, SetFileName and SetActive only record their
 * values. Loaded then opens the clip, puts back the stored StartFrame and StopFrame that OpenClip
 * overwrites, and starts playing if Active was set. CloseClip drops the reader and the shared
 * entry, so the last control playing a clip releases its cached image.
 */
#include "packs/Animate.h"

#include <QPainter>
#include <algorithm>
#include <map>

#include "classlib/Application.h"
#include "classlib/PropBuilders.h"

namespace {
// The timer's bounds: faster clips are shown at this pace, slower ones step at least this often.
constexpr int64_t kMinIntervalMs = 10;
constexpr int64_t kMaxIntervalMs = 60000;
}  // namespace

// A page often plays one clip on many objects, started together and so stepping together: the
// first of them to reach a frame decodes it (and keys its transparent colour out), the others show
// the same image. Held while a control plays the clip.
struct TAnimate::SharedFrame {
    QRgb Key = 0;  // the clip's transparent colour, the top-left pixel of its first frame
    // The 1-based number of the frame held in Image, and whether its key-coloured pixels were
    // cleared. Controls with different Transparent settings therefore decode again instead of
    // reusing each other's image.
    int Frame = 0;
    bool Transparent = false;
    QImage Image;

    // The entry is found by the address of the clip's byte string, so controls whose readers share
    // bytes through FromFile also share one frame. Dropping expired entries stops the map from
    // growing with every clip ever opened. An entry whose frame is gone locks to null, and a new
    // frame is made in its place.
    static std::shared_ptr<SharedFrame> Of(TAviReader& reader)
    {
        static std::map<const std::string*, std::weak_ptr<SharedFrame>> clips;  // the user-interface thread's
        std::erase_if(clips, [](const auto& entry) { return entry.second.expired(); });
        std::weak_ptr<SharedFrame>& slot = clips[reader.Clip().get()];
        std::shared_ptr<SharedFrame> frame = slot.lock();
        if (!frame) {
            frame = std::make_shared<SharedFrame>();
            // The key is read only once, by the control that creates the entry.
            frame->Key = reader.Frame(0).pixel(0, 0);
            slot = frame;
        }
        return frame;
    }
};

TAnimate::TAnimate(TComponent* owner) : TCustomControl(owner)
{
    SetBounds(0, 0, 100, 80);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { CallGuarded([this] { Tick(); }); });
}

TAnimate::~TAnimate() { timer_.stop(); }

const TPropTable& TAnimate::StaticProps()
{
    static const TPropTable table = [] {
        using C = TAnimate;
        TPropTable t(&TCustomControl::StaticProps());
        t.Add(PropAlign());
        t.Add(props::Bool<C>("Active", PROP_ACCESS(C, Active), false));
        t.Add(PropAnchors());
        t.Add(props::Bool<C>("AutoSize", PROP_ACCESS(C, AutoSize), true));
        t.Add(props::Bool<C>("Center", PROP_ACCESS(C, Center), true));
        t.Add(PropColor(clBtnFace));
        t.Add(PropConstraints());
        t.Add(props::Str<C>("FileName", PROP_ACCESS(C, FileName), "TFileName"));
        t.Add(PropParentColor());
        t.Add(PropParentShowHint());
        t.Add(props::Int<C>("Repetitions", PROP_ACCESS(C, Repetitions), 0));
        t.Add(PropShowHint());
        t.Add(props::Int<C>("StartFrame", PROP_ACCESS(C, StartFrame), 1, "Smallint"));
        t.Add(props::Int<C>("StopFrame", PROP_ACCESS(C, StopFrame), 0, "Smallint"));
        t.Add(props::Bool<C>("Transparent", PROP_ACCESS(C, Transparent), true));
        t.Add(PropVisible());
        return t;
    }();
    return table;
}

void TAnimate::SetFileName(const AnsiString& name)
{
    // Closing first means that a name that fails to open leaves the control empty rather than
    // still showing the old clip.
    CloseClip();
    fileName_ = name;
    if (!Loading() && !fileName_.empty())
        OpenClip();
}

void TAnimate::OpenClip()
{
    try {
        reader_ = std::make_unique<TAviReader>(TAviReader::FromFile(fileName_));
        shared_ = SharedFrame::Of(*reader_);
    } catch (const std::exception& e) {
        reader_.reset();
        shared_.reset();
        // Both pointers are reset before raising, so Open() is false and ShowFrame is never
        // reached with a reader that has no shared entry.
        throw EInvalidOperation("Cannot open AVI \"" + fileName_ + "\". " + e.what());
    }
    // Opening always resets the range to the whole clip; Loaded puts the stored range back
    // afterwards.
    startFrame_ = 1;
    stopFrame_ = reader_->FrameCount();
    // Rounds microseconds to the nearest millisecond and keeps the result between 10 and 60000.
    // For example, 66667 µs gives (66667 + 500) / 1000 = 67 ms, and a 200 fps clip (5000 µs, so 5
    // ms) is raised to 10 ms.
    const int64_t ms = (reader_->MicroSecPerFrame() + 500) / 1000;
    timer_.setInterval(int(std::clamp(ms, kMinIntervalMs, kMaxIntervalMs)));
    if (autoSize_)
        SetBounds(Left(), Top(), reader_->Width(), reader_->Height());
    ShowFrame(1);
}

void TAnimate::CloseClip()
{
    timer_.stop();
    reader_.reset();
    shared_.reset();
    shown_ = QImage();
    current_ = 0;
    update();
}

void TAnimate::SetActive(bool value)
{
    // While the object is being read, the clip is not open yet; Loaded applies the recorded value.
    if (Loading()) {
        pendingActive_ = value;
        return;
    }
    if (!value) {
        // Stopping keeps the current frame on screen.
        timer_.stop();
        return;
    }
    if (!reader_ && !fileName_.empty())
        OpenClip();
    if (!reader_)
        return;
    // Each start plays the full Repetitions again from FirstFrame.
    playedRounds_ = 0;
    ShowFrame(FirstFrame());
    timer_.start();
}

void TAnimate::Loaded()
{
    TCustomControl::Loaded();
    // Saved before OpenClip, which overwrites them with 1 and the frame count. A stored StopFrame
    // of 0 then stands for the last frame.
    const int start = startFrame_, stop = stopFrame_;
    if (!fileName_.empty()) {
        try {
            OpenClip();
        } catch (const std::exception&) {
            // The stored clip is not there or cannot be played: the control stays empty.
        }
    }
    if (reader_) {
        startFrame_ = start;
        stopFrame_ = stop == 0 ? reader_->FrameCount() : stop;
    }
    if (pendingActive_ && reader_) {
        pendingActive_ = false;
        SetActive(true);
    }
    // Cleared in every case, so a clip that failed to open does not start on a later load.
    pendingActive_ = false;
}

// With a clip open: StartFrame 0 on 10 frames gives 1; StopFrame 15 gives 10; StopFrame 2 with
// StartFrame 5 gives 5, a range of one frame.
int TAnimate::FirstFrame() const { return std::clamp(startFrame_, 1, FrameCount()); }
int TAnimate::LastFrame() const { return std::clamp(stopFrame_, FirstFrame(), FrameCount()); }

void TAnimate::Tick()
{
    // A timeout that is already queued when the control stops or closes does nothing.
    if (!reader_ || !timer_.isActive())
        return;
    int next = current_ + 1;
    if (next > LastFrame()) {
        // Counts passes past LastFrame. With Repetitions 3, the third pass stops the timer and
        // leaves the last frame shown.
        ++playedRounds_;
        if (repetitions_ > 0 && playedRounds_ >= repetitions_) {
            timer_.stop();
            return;
        }
        next = FirstFrame();
    }
    ShowFrame(next);
}

void TAnimate::ShowFrame(int frame)
{
    SharedFrame& last = *shared_;
    if (last.Image.isNull() || last.Frame != frame || last.Transparent != transparent_) {
        // Frames are numbered from 1 here and from 0 in the reader.
        QImage image = reader_->Frame(frame - 1);
        if (transparent_) {
            image = image.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    if ((line[x] & 0xFFFFFF) == (last.Key & 0xFFFFFF))
                        line[x] = 0;
            }
        }
        last.Frame = frame;
        last.Transparent = transparent_;
        last.Image = image;
    }
    // A clip of one frame, or a stop frame equal to its start, shows the same image again at
    // every step: nothing to paint.
    if (current_ == frame && shown_.cacheKey() == last.Image.cacheKey())
        return;
    shown_ = last.Image;
    current_ = frame;
    update();
}

void TAnimate::SetAutoSize(bool value)
{
    autoSize_ = value;
    if (autoSize_ && reader_)
        SetBounds(Left(), Top(), reader_->Width(), reader_->Height());
}

void TAnimate::SetCenter(bool value)
{
    center_ = value;
    update();
}

void TAnimate::SetTransparent(bool value)
{
    transparent_ = value;
    // A reader is open only after ShowFrame(1), so current_ is a valid frame here; showing it
    // again rebuilds the image with or without the key.
    if (reader_)
        ShowFrame(current_);
    update();
}

void TAnimate::Paint(QPainter& painter)
{
    if (!transparent_)
        painter.fillRect(QRect(0, 0, Width(), Height()), ToQColor(Color()));
    if (shown_.isNull())
        return;
    const int x = center_ ? (Width() - shown_.width()) / 2 : 0;
    const int y = center_ ? (Height() - shown_.height()) / 2 : 0;
    painter.drawImage(QPoint(x, y), shown_);
}
