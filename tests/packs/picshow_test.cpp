// The transition view: its timing on an injected clock (exact timing keeps the total time when
// frames are slow, plain timing draws every frame), the ends of a transition, the styles that
// draw nothing, the name lookup and the layout of the picture.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>
#include <vector>

#include "tests/support/TestApp.h"
#include "classlib/Colors.h"
#include "packs/PicShow.h"
#include "packs/TransitionFrame.h"
#include "packs/TransitionNames.h"

namespace {

void SetSolid(TPicture& picture, int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    TBitmap bitmap;
    bitmap.SetImage(image);
    picture.SetGraphic(&bitmap);
}

constexpr QRgb kFirst = 0xFF2060A0;
constexpr QRgb kSecond = 0xFFF0C020;

class PicShow : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        show_ = std::make_unique<TPicShow>(nullptr);
        show_->SetBounds(0, 0, 40, 30);
        show_->SetStretch(true);
        show_->SetClock([this] { return now_; });
        show_->SetFrameFunction([this](const QImage& o, const QImage& n, int style, double progress, bool reverse,
                                       uint32_t seed, QImage& frame) {
            drawn_.push_back(progress);
            now_ += frameCost_;
            DrawTransitionFrame(o, n, style, progress, reverse, seed, frame);
        });
        show_->OnStop = [this](TComponent*) { ++stops_; };
    }

    // Brings in a solid picture and runs the transition by the timer's schedule, with the
    // clock moving on only by the waits and by the drawing.
    void RunTo(QRgb colour)
    {
        SetSolid(show_->Picture(), 40, 30, colour);
        show_->Execute();
        for (int guard = 0; show_->Busy() && guard < 10000; ++guard) {
            const int wait = show_->TimeToNextFrame();
            ASSERT_GE(wait, 1) << "a frame timer of 0 ms would spin";
            now_ += wait;
            show_->Tick();
        }
        ASSERT_FALSE(show_->Busy()) << "the transition never ended";
    }

    std::unique_ptr<TPicShow> show_;
    int64_t now_ = 1000;
    int64_t frameCost_ = 0;
    std::vector<double> drawn_;
    int stops_ = 0;
};

TEST_F(PicShow, ExactTimingKeepsTheTotalTimeWhenFramesAreSlow)
{
    show_->SetStep(10);
    show_->SetDelay(40);  // 10 frames, 400 ms
    show_->SetExactTiming(true);
    frameCost_ = 120;     // each frame takes three frame times to draw
    const int64_t start = now_;
    RunTo(kFirst);
    EXPECT_LE(now_ - start, 400 + frameCost_);
    EXPECT_GE(now_ - start, 400);
    EXPECT_LT(drawn_.size(), 9u) << "frames the clock passed are dropped";
    EXPECT_GT(drawn_.size(), 0u);
    for (size_t i = 1; i < drawn_.size(); ++i)
        EXPECT_GT(drawn_[i], drawn_[i - 1]);
    EXPECT_EQ(show_->Screen().pixel(20, 15), kFirst);
    EXPECT_EQ(show_->Progress(), 100);
}

TEST_F(PicShow, PlainTimingDrawsEveryFrame)
{
    show_->SetStep(10);
    show_->SetDelay(40);
    show_->SetExactTiming(false);
    frameCost_ = 120;
    const int64_t start = now_;
    RunTo(kFirst);
    ASSERT_EQ(drawn_.size(), 9u);  // 10 % to 90 %; the last frame is the new picture itself
    for (size_t i = 0; i < drawn_.size(); ++i)
        EXPECT_DOUBLE_EQ(drawn_[i], (i + 1) * 0.1);
    EXPECT_EQ(now_ - start, 10 * 40 + 9 * frameCost_);
}

TEST_F(PicShow, ExactTimingOnTimeDrawsEveryFrameAtItsTime)
{
    show_->SetStep(25);
    show_->SetDelay(40);
    const int64_t start = now_;
    RunTo(kFirst);
    EXPECT_EQ(drawn_, (std::vector<double>{0.25, 0.5, 0.75}));
    EXPECT_EQ(now_ - start, 160);
}

// A Step or Delay of 0 (or a Step above 100) still gives a transition that ends, on a timer
// that waits at least a millisecond between frames.
// A size read from a file can be absurd: such a view composes no picture and runs its transitions
// on nothing, where each picture it holds would take gigabytes; back at a sane size it composes again.
TEST_F(PicShow, AViewLargerThanAnyGraphicHoldsNoPictureAndRunsItsTransitions)
{
    show_->SetStyle(84);
    show_->SetStep(50);
    show_->SetBounds(0, 0, 7483648, 30);
    EXPECT_TRUE(show_->Screen().isNull());
    RunTo(kFirst);
    EXPECT_TRUE(show_->Screen().isNull());
    EXPECT_EQ(stops_, 1);
    show_->SetBounds(0, 0, 40, 30);
    ASSERT_EQ(show_->Screen().size(), QSize(40, 30));
    EXPECT_EQ(show_->Screen().pixel(5, 5), kFirst);
}

TEST_F(PicShow, StepAndDelayOfZeroEndAndNeverSpin)
{
    const struct {
        uint16_t step;
        uint16_t delay;
        bool exact;
        size_t frames;  // drawn between the two pictures
    } cases[] = {
        {0, 40, true, 99}, {0, 40, false, 99}, {4, 0, true, 0}, {4, 0, false, 24},
        {0, 0, true, 0},   {0, 0, false, 99},  {500, 40, true, 0}, {65535, 65535, false, 0},
    };
    QRgb colour = kFirst;
    for (const auto& c : cases) {
        show_->SetStep(c.step);
        show_->SetDelay(c.delay);
        show_->SetExactTiming(c.exact);
        drawn_.clear();
        colour = colour == kFirst ? kSecond : kFirst;
        RunTo(colour);
        EXPECT_EQ(drawn_.size(), c.frames) << "step " << c.step << " delay " << c.delay << " exact " << c.exact;
        EXPECT_EQ(show_->Screen().pixel(5, 5), colour);
    }
}

TEST_F(PicShow, FirstFrameIsTheOldScreenAndTheLastExactlyTheNewOne)
{
    RunTo(kFirst);
    show_->SetStyle(84);
    show_->SetStep(50);
    SetSolid(show_->Picture(), 40, 30, kSecond);
    show_->Execute();
    EXPECT_TRUE(show_->Busy());
    EXPECT_EQ(show_->Screen().pixel(20, 15), kFirst) << "nothing changes before the first frame";
    now_ += show_->TimeToNextFrame();
    show_->Tick();
    EXPECT_EQ(show_->Screen().pixel(20, 15), kSecond) << "half way the centre is new";
    EXPECT_EQ(show_->Screen().pixel(0, 0), kFirst) << "and the corners old";
    now_ += show_->TimeToNextFrame();
    show_->Tick();
    EXPECT_FALSE(show_->Busy());
    QImage expected(40, 30, QImage::Format_RGB32);
    expected.fill(kSecond);
    EXPECT_EQ(show_->Screen(), expected);
}

TEST_F(PicShow, HandsStyleReverseAndOneSeedPerTransitionToTheFrames)
{
    struct Call {
        int style;
        bool reverse;
        uint32_t seed;
    };
    std::vector<Call> calls;
    show_->SetFrameFunction([&](const QImage& o, const QImage& n, int style, double progress, bool reverse,
                                uint32_t seed, QImage& frame) {
        calls.push_back({style, reverse, seed});
        DrawTransitionFrame(o, n, style, progress, reverse, seed, frame);
    });
    show_->SetStyle(84);
    show_->SetReverse(true);
    show_->SetStep(25);
    RunTo(kFirst);
    ASSERT_EQ(calls.size(), 3u);
    for (const Call& c : calls) {
        EXPECT_EQ(c.style, 84);
        EXPECT_TRUE(c.reverse);
        EXPECT_EQ(c.seed, calls[0].seed) << "one transition draws with one seed";
    }
}

// What the view paints: the frame on the screen, inside a lowered frame of FrameWidth pixels.
TEST_F(PicShow, PaintsTheFrameOnTheScreenInsideItsFrame)
{
    RunTo(kFirst);
    show_->SetFrameWidth(2);
    show_->SetStyle(5);  // reveal from the left
    show_->SetStep(50);
    SetSolid(show_->Picture(), 40, 30, kSecond);
    show_->Execute();
    now_ += show_->TimeToNextFrame();
    show_->Tick();
    const QImage shot = show_->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(40, 30));
    EXPECT_EQ(shot.pixel(10, 15), kSecond);
    EXPECT_EQ(shot.pixel(30, 15), kFirst);
    EXPECT_EQ(shot.pixel(0, 10), qRgb(128, 128, 128));
    EXPECT_EQ(shot.pixel(39, 10), qRgb(255, 255, 255));
}

TEST_F(PicShow, StyleOutsideTheListShowsTheNewPictureAtOnce)
{
    for (const int style : {172, 255}) {
        show_->SetStyle(uint8_t(style));
        EXPECT_EQ(show_->StyleName(), "");
        int starts = 0;
        show_->OnStart = [&](TComponent*) { ++starts; };
        const int stopsBefore = stops_;
        SetSolid(show_->Picture(), 40, 30, style == 172 ? kFirst : kSecond);
        show_->Execute();
        EXPECT_FALSE(show_->Busy());
        EXPECT_TRUE(drawn_.empty());
        EXPECT_EQ(show_->Screen().pixel(3, 3), style == 172 ? kFirst : kSecond);
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(stops_, stopsBefore + 1);
    }
}

TEST_F(PicShow, CustomStyleHandsEachFrameToItsHandler)
{
    show_->SetStyle(0);
    show_->SetStep(50);
    std::vector<int> seen;
    show_->OnCustomDraw = [&](TPicShow*, QImage& frame, const QImage&, const QImage& next, int progress) {
        seen.push_back(progress);
        frame = next;
    };
    RunTo(kFirst);
    EXPECT_EQ(seen, std::vector<int>{50});
    EXPECT_TRUE(drawn_.empty());
    // Without a handler the custom style draws nothing: the picture shows at once.
    show_->OnCustomDraw = nullptr;
    SetSolid(show_->Picture(), 40, 30, kSecond);
    show_->Execute();
    EXPECT_FALSE(show_->Busy());
    EXPECT_EQ(show_->Screen().pixel(3, 3), kSecond);
}

TEST_F(PicShow, StopEndsARunningTransitionOnTheNewPicture)
{
    show_->SetStep(1);
    SetSolid(show_->Picture(), 40, 30, kSecond);
    show_->Execute();
    now_ += show_->TimeToNextFrame();
    show_->Tick();
    ASSERT_TRUE(show_->Busy());
    show_->Stop();
    EXPECT_FALSE(show_->Busy());
    EXPECT_EQ(stops_, 1);
    EXPECT_EQ(show_->Screen().pixel(0, 0), kSecond);
    show_->Stop();
    EXPECT_EQ(stops_, 1) << "stopping an idle view does nothing";
    // A new transition while one runs stops the old one first.
    SetSolid(show_->Picture(), 40, 30, kFirst);
    show_->Execute();
    SetSolid(show_->Picture(), 40, 30, kSecond);
    show_->Execute();
    EXPECT_EQ(stops_, 2);
    EXPECT_EQ(show_->Progress(), 0);
}

TEST_F(PicShow, WithoutOverDrawTheTransitionStartsFromTheBackground)
{
    RunTo(kFirst);
    show_->SetOverDraw(false);
    show_->SetStyle(118);  // fade: the first frame mixes the start with the new picture
    show_->SetStep(50);
    SetSolid(show_->Picture(), 40, 30, kSecond);
    show_->Execute();
    now_ += show_->TimeToNextFrame();
    show_->Tick();
    const QRgb mid = show_->Screen().pixel(10, 10);
    EXPECT_NEAR(qRed(mid), qRed(kSecond) / 2, 1) << "faded from black, not from the first picture";
}

TEST_F(PicShow, StyleNamesLookUpTheListAndUnknownNamesChangeNothing)
{
    const struct {
        const char* name;
        int style;
    } cases[] = {{"001-Expand from right", 1}, {"118-Fade", 118}, {"171-Random Bars Vertical", 171}, {"Custom", 0}};
    for (const auto& c : cases) {
        show_->SetStyleName(c.name);
        EXPECT_EQ(show_->Style(), c.style) << c.name;
        EXPECT_EQ(show_->StyleName(), c.name);
    }
    show_->SetStyle(7);
    for (const char* unknown : {"", "118-fade", "Fade", "118-Fade ", "172-Nothing"}) {
        show_->SetStyleName(unknown);
        EXPECT_EQ(show_->Style(), 7) << unknown;
    }
}

TEST(TransitionNames, ListEveryStyleByNumberInOrder)
{
    const std::vector<AnsiString>& names = TransitionPickList();
    ASSERT_EQ(names.size(), size_t(kTransitionStyleCount));
    for (int style = 1; style <= kTransitionStyleCount; ++style) {
        char number[8];
        std::snprintf(number, sizeof number, "%03d-", style);
        EXPECT_EQ(names[size_t(style - 1)].substr(0, 4), number);
        EXPECT_EQ(TransitionStyleByName(names[size_t(style - 1)]), style);
        EXPECT_EQ(TransitionStyleName(style), names[size_t(style - 1)]);
    }
    EXPECT_EQ(names[75], "076-Unven shred from bottom");  // the stored spelling, not a corrected one
    EXPECT_EQ(names[144], "145-Rectangles apear from left and disapear to right");
    EXPECT_EQ(TransitionStyleName(-1), "");
    EXPECT_EQ(TransitionStyleName(172), "");
}

// The picture's place on the view: top left, centred or stretched inside the frame, over the
// colour and the background picture.
TEST_F(PicShow, LaysThePictureOutAsCenterStretchAndBackgroundSay)
{
    TPicShow view(nullptr);
    view.SetBounds(0, 0, 40, 40);
    view.SetColor(clBlack);
    view.SetStyle(255);  // no effect: the layout shows at once
    SetSolid(view.Picture(), 10, 10, kSecond);
    const struct {
        bool center;
        bool stretch;
        QPoint newAt;
        QPoint blackAt;
    } cases[] = {
        {false, false, {2, 2}, {20, 20}},
        {true, false, {20, 20}, {2, 2}},
        {false, true, {2, 2}, {-1, -1}},
        {true, true, {38, 38}, {-1, -1}},
    };
    for (const auto& c : cases) {
        view.SetCenter(c.center);
        view.SetStretch(c.stretch);
        view.Execute();
        EXPECT_EQ(view.Screen().pixel(c.newAt), kSecond) << c.center << c.stretch;
        if (c.blackAt.x() >= 0) {
            EXPECT_EQ(view.Screen().pixel(c.blackAt), 0xFF000000u) << c.center << c.stretch;
        }
    }
    // A background picture tiles the view; the layout follows a change of size at once.
    SetSolid(view.BgPicture(), 4, 4, kFirst);
    view.SetBgMode(bmpTiled);
    view.SetStretch(false);
    view.SetCenter(false);
    view.SetBounds(0, 0, 60, 50);
    EXPECT_EQ(view.Screen().size(), QSize(60, 50));
    EXPECT_EQ(view.Screen().pixel(55, 45), kFirst);
    EXPECT_EQ(view.Screen().pixel(5, 5), kSecond);
    // With AutoSize the view takes the picture's size and its frame.
    view.SetFrameWidth(2);
    view.SetAutoSize(true);
    view.Execute();
    EXPECT_EQ(QSize(view.Width(), view.Height()), QSize(14, 14));
}

TEST_F(PicShow, RunsOnItsOwnTimer)
{
    TPicShow view(nullptr);
    view.SetBounds(0, 0, 20, 20);
    view.SetStep(25);
    view.SetDelay(1);
    SetSolid(view.Picture(), 20, 20, kFirst);
    view.Execute();
    QElapsedTimer waited;
    waited.start();
    while (view.Busy() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(view.Busy());
    EXPECT_EQ(view.Screen().pixel(10, 10), kFirst);
}

}  // namespace
