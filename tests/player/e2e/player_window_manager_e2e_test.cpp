// A built menu under a window manager (openbox, started here on the test's own X server): the
// frame draws a message box's title beside the window's icon and its buttons, and the box is wide
// enough for the whole title to show there, not cut in its middle; the boxes of files a page did
// not find come over the page, a FIFO among them; links that nothing opens are said.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <map>
#include <memory>
#include <sys/stat.h>

#include "objects/MyLabel.h"
#include "objects/MyMediaPlayer.h"
#include "objects/MySlideShow.h"
#include "E2eDesktop.h"
#include "tests/support/WindowManager.h"

namespace player_window_manager_e2e {
namespace {

// openbox on the test's display, for the time of a test; it ends with the test (or with the test
// program's process group, should the test not end).
class WindowManager {
public:
    WindowManager()
    {
        why_ = StartOpenbox(wm_);
        running_ = why_.empty();
    }
    ~WindowManager()
    {
        wm_.terminate();
        if (!wm_.waitForFinished(5000))
            wm_.kill();
        wm_.waitForFinished(5000);
    }
    bool Running() const { return running_; }
    const std::string& Why() const { return why_; }

    static QString Xprop(const QStringList& args)
    {
        QProcess xprop;
        xprop.start("xprop", args);
        if (!xprop.waitForFinished(10000))
            xprop.kill();
        return QString::fromUtf8(xprop.readAllStandardOutput());
    }

private:
    QProcess wm_;
    bool running_ = false;
    std::string why_;
};

// Where a window's own area lies on the screen, inside the frame a window manager put around it.
QRect ClientArea(const QString& window)
{
    QProcess info;
    info.start("xwininfo", {"-id", window});
    info.waitForFinished(10000);
    const QString geometry = QString::fromUtf8(info.readAllStandardOutput());
    auto field = [&](const char* name) {
        return QRegularExpression(QString(name) + R"(:\s+(-?\d+))").match(geometry).captured(1).toInt();
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
}

// The title bar the window manager drew over a window, as a picture; null until the window is
// framed.
QImage TitleBarOf(const QString& window)
{
    const QString extents = WindowManager::Xprop({"-id", window, "_NET_FRAME_EXTENTS"});
    const QRegularExpressionMatch m = QRegularExpression(R"(= (\d+), (\d+), (\d+), (\d+))").match(extents);
    if (!m.hasMatch() || m.captured(3).toInt() == 0)
        return {};
    const int left = m.captured(1).toInt(), right = m.captured(2).toInt(), top = m.captured(3).toInt();
    const QRect client = ClientArea(window);
    const QRect frame(client.x() - left, client.y() - top, client.width() + left + right, top);
    return QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Where text is drawn in a title bar: white where a pixel stands out of its row's own colour (the
// colour most of the row has), black elsewhere. The text's colour is left out, so that a bar drawn
// active and one drawn inactive show the same letters.
QImage InkOf(const QImage& bar)
{
    QImage ink(bar.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < bar.height(); ++y) {
        std::map<QRgb, int> counts;
        for (int x = 0; x < bar.width(); ++x)
            ++counts[bar.pixel(x, y)];
        const QRgb own = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        for (int x = 0; x < bar.width(); ++x) {
            const QRgb c = bar.pixel(x, y);
            const int apart = std::max({std::abs(qRed(c) - qRed(own)), std::abs(qGreen(c) - qGreen(own)), std::abs(qBlue(c) - qBlue(own))});
            ink.setPixel(x, y, apart > 60 ? 0xFFFFFFFF : 0xFF000000);
        }
    }
    return ink;
}

bool IsInk(const QImage& ink, int x, int y) { return qGray(ink.pixel(x, y)) > 128; }

// The ink of a title drawn in a title bar far wider than it: the columns around the bar's centre
// that hold ink, cut to the text. Null when nothing is drawn there.
QImage TitleInk(const QImage& bar)
{
    if (bar.isNull())
        return {};
    const QImage ink = InkOf(bar);
    int first = -1, last = -1;
    for (int x = ink.width() / 4; x < ink.width() * 3 / 4; ++x)
        for (int y = 0; y < ink.height(); ++y)
            if (IsInk(ink, x, y)) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return first < 0 ? QImage() : ink.copy(first, 0, last - first + 1, ink.height());
}

// Whether the title's ink stands somewhere in the bar, whole: at one place all but a few of its
// pixels (the edges of letters drawn in another colour) are the same.
bool ShowsWhole(const QImage& bar, const QImage& title)
{
    if (bar.isNull() || title.isNull() || bar.height() != title.height())
        return false;
    const QImage ink = InkOf(bar);
    int inked = 0;
    for (int x = 0; x < title.width(); ++x)
        for (int y = 0; y < title.height(); ++y)
            inked += IsInk(title, x, y);
    for (int at = 0; at + title.width() <= ink.width(); ++at) {
        int apart = 0;
        for (int x = 0; x < title.width(); ++x)
            for (int y = 0; y < title.height(); ++y)
                apart += IsInk(ink, at + x, y) != IsInk(title, x, y);
        if (apart * 20 <= inked)
            return true;
    }
    return false;
}

// The title's ink as the window manager draws it in a window wide enough for any title.
QImage TitleDrawnWhole(const QString& title)
{
    QWidget wide;
    wide.setWindowTitle(title);
    wide.resize(900, 80);
    wide.show();
    QImage bar, ink;
    int looks = 0;
    WaitUntil([&] {
        QApplication::processEvents();
        bar = TitleBarOf(QString::number(wide.winId()));
        // A window mapped while the window manager was still taking the screen is never framed:
        // mapped again, it is.
        if (bar.isNull() && ++looks % 40 == 0) {
            wide.hide();
            wide.show();
        }
        return !(ink = TitleInk(bar)).isNull();
    }, 20000);
    return ink;
}

// Answers a one-button box with a click on its button, which stands at its bottom right.
void Answer(const QString& box)
{
    const QRect area = ClientArea(box);
    ClickAt(box, area.width() - 50, area.height() - 23);
}

// A white label without a caption on the page, which turns red under the pointer and carries out
// `action` when clicked (and closes the page after it, with `close`).
void AddLabel(TestProject& project, const char* name, QPoint at, const char* action = "None", const char* files = "",
              bool close = false)
{
    TMLabel label(nullptr);
    Place(label, name, at.x(), at.y(), 80, 40);
    label.SetCaption("");
    label.SetTransparent(false);
    label.SetColor(clWhite);
    label.FontOutColor = clWhite;
    label.FontInColor = clRed;
    label.ClickAction = action;
    label.Files = files;
    label.Close = close;
    project.AddObject("MainPage", label);
}

// Clicks the page at `at` until a dialog whose title matches `pattern` comes (the page answers the
// pointer once it is ready for it); that dialog, or none. The program's other windows may carry the
// page's title too.
QString ClickUntilWindow(const QString& page, QPoint at, const QString& pattern)
{
    QString box;
    WaitUntil([&] {
        for (const QString& id : XdoSearch(pattern))
            if (id != page && WindowManager::Xprop({"-id", id, "_NET_WM_WINDOW_TYPE"}).contains("_NET_WM_WINDOW_TYPE_DIALOG"))
                box = id;
        if (box.isEmpty())
            ClickAt(page, at.x(), at.y());
        return !box.isEmpty();
    });
    return box;
}

class PlayerUnderWindowManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestAppWithObjects();
        if (!HaveXServerAndXdotool())
            GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
        if (QStandardPaths::findExecutable("openbox").isEmpty() || QStandardPaths::findExecutable("xprop").isEmpty())
            GTEST_SKIP() << "needs openbox and xprop (scripts/setup.sh installs them)";
        wm_ = std::make_unique<WindowManager>();
        ASSERT_TRUE(wm_->Running()) << wm_->Why();
    }
    void TearDown() override { wm_.reset(); }
    std::unique_ptr<WindowManager> wm_;
};

TEST_F(PlayerUnderWindowManager, AMessageBoxShowsItsWholeTitle)
{
    // A box's title is its page's caption: the burn question's words, and a long page title.
    for (const QString caption : {"Are you want to burn the CD ?", "A page whose title runs far longer than its message"}) {
        SCOPED_TRACE(caption.toStdString());
        const QImage whole = TitleDrawnWhole(caption);
        ASSERT_FALSE(whole.isNull()) << "the window manager drew no title over a window of the test";

        E2eDisc d;
        d.project.AddPage("MainPage", caption.toStdString());
        AddLabel(d.project, "Label1", {20, 20}, "Show Message", "Hi");
        d.Start();
        // The title as a pattern of the window search, which reads '?' as a pattern's own sign.
        const QString exactly = QString(caption).replace("?", "[?]");
        const QString window = WaitForWindow(exactly);
        ASSERT_FALSE(window.isEmpty()) << "the menu did not come up";
        const QString box = ClickUntilWindow(window, {60, 40}, "^" + exactly + "$");
        ASSERT_FALSE(box.isEmpty()) << "no message box came";
        QImage bar;
        EXPECT_TRUE(WaitUntil([&] { return ShowsWhole(bar = TitleBarOf(box), whole); }, 10000))
            << "the box's title bar, " << bar.width() << " pixels wide, cuts the title "
            << whole.width() << " pixels wide";
        Answer(box);
    }
}

// The error boxes of files a page did not find come over the page once it shows, never on an
// empty screen before it; a clip that is a FIFO is said as such and holds nothing up: its box comes
// after the missing folder's, and the page answers the pointer after both.
TEST_F(PlayerUnderWindowManager, NoticesOfFilesNotFoundComeOverThePage)
{
    E2eDisc d;
    auto& page = d.project.AddPage("MainPage", "Notices");  // 300 x 200
    page.BackColor = page.GradualColor = clLime;
    TMSlideShow show(nullptr);
    Place(show, "SlideShow1", 200, 100, 100, 100);
    show.SetPicPath("\\away");
    show.Play = true;
    d.project.AddObject("MainPage", show);
    TMMediaPlayer media(nullptr);
    Place(media, "MediaPlayer1", 200, 0, 100, 100);
    media.SetFiles("\\pipe.mp4");
    media.Vessaro = true;
    d.project.AddObject("MainPage", media);
    AddLabel(d.project, "Label1", {20, 120});
    const QString pipe = QString::fromStdString(d.project.Folder()) + "/pipe.mp4";
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0644), 0);
    d.Start();

    QStringList boxes;
    ASSERT_TRUE(WaitUntil([&] { return !(boxes = XdoSearch("^ERROR$")).isEmpty(); }, 60000)) << "no box came";
    const QStringList pages = XdoSearch("^Notices$");
    ASSERT_FALSE(pages.isEmpty()) << "the box came before its page";
    const QString window = pages.front();
    const QPoint origin = ClientArea(window).topLeft();
    QColor seen;
    EXPECT_TRUE(WaitUntil([&] { return (seen = ScreenPixel(origin + QPoint(5, 195))) == QColor(Qt::green); }))
        << "the page is not on the screen under the box: " << seen.name().toStdString();

    // Both boxes are answered; the second is the FIFO's.
    for (int answered = 0; answered < 2; ++answered) {
        ASSERT_TRUE(WaitUntil([&] { return !(boxes = XdoSearch("^ERROR$")).isEmpty(); }, 30000))
            << "box " << answered + 1 << " did not come: " << d.player.readAllStandardError().toStdString();
        const QString box = boxes.front();
        Answer(box);
        ASSERT_TRUE(WaitUntil([&] { return !XdoSearch("^ERROR$").contains(box); }, 10000)) << "a box stayed up";
    }
    EXPECT_TRUE(XdoSearch("^ERROR$").isEmpty()) << "a third box came";
    PointAt(window, 50, 140);
    EXPECT_TRUE(WaitUntil([&] { return (seen = ScreenPixel(origin + QPoint(25, 125))) == QColor(Qt::red); }))
        << "the page does not answer the pointer after the boxes: " << seen.name().toStdString();
}

// Visit Website and Send Email on a machine with no browser and no mail program (nothing on the
// program search path opens a link) say so in an error box, one for each link, and the page stays.
TEST_F(PlayerUnderWindowManager, LinksNothingOpensAreSaid)
{
    E2eDisc d;
    d.project.AddPage("MainPage", "Links");
    const struct {
        const char* Name;
        const char* Action;
        const char* Files;
        int Left;
    } links[] = {{"Label1", "Visit Website", "www.example.com", 20}, {"Label2", "Send Email", "a@example.com", 160}};
    for (const auto& link : links)
        AddLabel(d.project, link.Name, {link.Left, 20}, link.Action, link.Files, true);
    QTemporaryDir nothing;  // the search path: no opener, no browser, no mail program
    d.Start({{"PATH", nothing.path()}});
    const QString window = WaitForWindow("Links");
    ASSERT_FALSE(window.isEmpty()) << "the menu did not come up: " << d.player.readAllStandardError().toStdString();
    for (const auto& link : links) {
        SCOPED_TRACE(link.Action);
        const QString box = ClickUntilWindow(window, {link.Left + 40, 40}, "^ERROR$");
        ASSERT_FALSE(box.isEmpty()) << "the link that nothing opens said nothing: "
                                    << d.player.readAllStandardError().toStdString();
        Answer(box);
        ASSERT_TRUE(WaitUntil([&] { return XdoSearch("^ERROR$").isEmpty(); }, 10000)) << "the box stayed up";
        EXPECT_EQ(d.player.state(), QProcess::Running) << "the page closed although its link did not open";
    }
    EXPECT_TRUE(d.Requests().isEmpty()) << d.Requests().join(' ').toStdString();
}

}  // namespace

}  // namespace player_window_manager_e2e
