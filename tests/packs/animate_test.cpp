// The animation control on many objects at once: objects playing one clip show each frame decoded
// once for all of them, and a clip that shows the same frame again paints nothing at rest.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include "classlib/Forms.h"
#include "packs/Animate.h"
#include "platform/Files.h"
#include "tests/packs/AviFixtures.h"
#include "tests/support/TestApp.h"

namespace {

using namespace avi_fixtures;

// An 8-bit clip of 4 x 2 whose frames are all of one palette colour each.
std::string PlainClip(int frames)
{
    Clip c;
    c.BitCount = 8;
    c.FrameTag = "00db";
    c.Palette = {qRgb(0, 0, 0), qRgb(200, 10, 10), qRgb(10, 200, 10), qRgb(10, 10, 200)};
    for (int i = 0; i < frames; ++i)
        c.Frames.push_back(std::string(8, char(1 + i % 3)));
    return Build(c);
}

class CountingAnimate : public TAnimate {
public:
    using TAnimate::TAnimate;
    int Paints = 0;

protected:
    void Paint(QPainter& painter) override
    {
        ++Paints;
        TAnimate::Paint(painter);
    }
};

TEST(Animate, ObjectsPlayingOneClipShareEachFrame)
{
    TestApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("clip.avi").toStdString();
    platform::WriteFileBytes(path, PlainClip(3));
    std::vector<std::unique_ptr<TAnimate>> objects;
    for (int i = 0; i < 12; ++i) {
        objects.push_back(std::make_unique<TAnimate>(nullptr));
        objects.back()->SetFileName(path);
        objects.back()->SetActive(true);
    }
    for (int frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        const QImage& first = objects[0]->ShownFrame();
        for (const auto& object : objects) {
            EXPECT_EQ(object->CurrentFrame(), (frame - 1) % 3 + 1);
            EXPECT_EQ(object->ShownFrame().cacheKey(), first.cacheKey()) << "a copy of the frame of its own";
        }
        for (const auto& object : objects)
            object->Tick();
    }
    // A clip shown without its transparent colour is its own image, shared as well.
    objects[0]->SetTransparent(false);
    objects[1]->SetTransparent(false);
    EXPECT_EQ(objects[0]->ShownFrame().cacheKey(), objects[1]->ShownFrame().cacheKey());
    EXPECT_EQ(objects[0]->ShownFrame().pixel(0, 0), qRgb(10, 200, 10));
}

TEST(Animate, AClipShowingTheSameFrameAgainPaintsNothing)
{
    TestApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("still.avi").toStdString();
    platform::WriteFileBytes(path, PlainClip(1));
    TForm form(nullptr);
    auto& still = *new CountingAnimate(&form);
    still.SetParent(&form);
    still.SetFileName(path);
    still.SetActive(true);
    form.Show();
    QElapsedTimer clock;
    clock.start();
    while (still.Paints == 0 && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    ASSERT_GT(still.Paints, 0) << "the clip was never painted";
    const int painted = still.Paints;
    for (int i = 0; i < 5; ++i) {
        still.Tick();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(still.Paints, painted) << "a clip of one frame painted it again at each step";
    EXPECT_TRUE(still.Active());
}

}  // namespace
