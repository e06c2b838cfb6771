// A clip played by a built menu: once it reaches its end its media control shows it stopped, with
// Play ready and its track bar at the end, and Play plays it again from its start.
#include <gtest/gtest.h>

#include <QFile>

#include "objects/MyMediaPlayer.h"
#include "platform/MultimediaModule.h"
#include "E2eDesktop.h"

namespace player_media_e2e {
namespace {

// The clip's three seconds are red, blue and yellow.
bool IsRed(const QColor& c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; }
bool IsBlueOrYellow(const QColor& c)
{
    return (c.blue() > 150 && c.red() < 100) || (c.red() > 150 && c.green() > 150 && c.blue() < 100);
}

// The black pixels of a button's symbol: an enabled button draws its symbol black, a greyed one
// in the shadow colour. `inside` is the button's face without its edges.
int BlackPixels(const QRect& inside)
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, inside.x(), inside.y(), inside.width(), inside.height()).toImage();
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            n += c.red() < 40 && c.green() < 40 && c.blue() < 40;
        }
    return n;
}

TEST(PlayerMedia, AClipAtItsEndShowsPlayReadyAndPlaysAgain)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    const QString module = QString(VESSARO_DIR) + "/" + platform::kMultimediaModuleFile;
    if (!QFile::exists(module))
        GTEST_SKIP() << "this build has no " << module.toStdString();
    E2eDisc d;
    d.project.AddPage("MainPage", "Clip").Width = 460;
    TMMediaPlayer media(nullptr);
    media.SetName("MediaPlayer1");
    media.SetFiles("\\clip.mp4");
    media.Vessaro = true;
    // Wide, for its track bar beside the buttons to travel far.
    media.SetBounds(0, 0, 420, 140);
    d.project.AddObject("MainPage", media);
    const QString folder = QString::fromStdString(d.project.Folder());
    ASSERT_TRUE(QFile::copy(module, folder + "/" + platform::kMultimediaModuleFile));
    ASSERT_TRUE(QFile::copy(QString(PELLDRIN_PLAYER_FIXTURES) + "/colours_with_sound.mp4", folder + "/clip.mp4"));
    d.Start({{"PULSE_SERVER", "unix:/nonexistent"}});  // no sound server: the sound track plays to nowhere

    const QString window = WaitForWindow("Clip");
    ASSERT_FALSE(window.isEmpty()) << "the menu did not come up";
    const QPoint origin = WindowPosition(window);
    const QPoint video = origin + QPoint(80, 50);
    // The control bar is the object's bottom 22 pixels inside its bevel; Play, Pause and Stop are
    // its first three buttons, 28 pixels apart.
    auto face = [&](int button) { return QRect(origin + QPoint(1 + 28 * button + 3, 140 - 1 - 22 + 2), QSize(22, 17)); };
    QColor seen;
    ASSERT_TRUE(WaitUntil([&] { return IsBlueOrYellow(seen = ScreenPixel(video)); }))
        << "the clip did not play on from its first second: " << seen.name().toStdString();
    int play = 0;
    EXPECT_TRUE(WaitUntil([&] { return (play = BlackPixels(face(0))) > 10; }))
        << "Play stayed greyed after the clip's end: " << play << " black pixels";
    EXPECT_EQ(BlackPixels(face(2)), 0) << "Stop is still enabled at the end";
    ASSERT_FALSE(IsRed(ScreenPixel(video)));
    // The track bar, right of the buttons, is filled up to its end: the play's end, not the last
    // half-second step before it. Its filled part is the blue one.
    const QImage bar = QGuiApplication::primaryScreen()->grabWindow(0, origin.x(), origin.y() + 117, 420, 22).toImage();
    int filledTo = 0;
    for (int y = 0; y < bar.height(); ++y)
        for (int x = 120; x < bar.width(); ++x)
            if (const QColor c = bar.pixelColor(x, y); c.blue() > 150 && c.blue() > c.red() + 60)
                filledTo = std::max(filledTo, x);
    EXPECT_GE(filledTo, 390) << "the track bar stands short of the clip's end, filled to " << filledTo << " of 420";

    const QPoint playAt = face(0).center() - origin;
    ClickAt(window, playAt.x(), playAt.y());
    EXPECT_TRUE(WaitUntil([&] { return IsRed(seen = ScreenPixel(video)); }))
        << "Play did not start the clip again from its start: " << seen.name().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return IsBlueOrYellow(seen = ScreenPixel(video)); }))
        << "the clip did not play on: " << seen.name().toStdString();
    EXPECT_EQ(BlackPixels(face(0)), 0) << "Play is still enabled while the clip plays";
}

}  // namespace

}  // namespace player_media_e2e
