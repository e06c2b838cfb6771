// Order links in the real web engine, in the built player under a virtual X server: a link of a
// page on the disc runs its action and the view shows its page again; the same order from a page
// beside the disc folder, or from a page served over http, runs nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <iterator>

#include "objects/MyHtml.h"
#include "E2eDesktop.h"
#include "tests/support/Python.h"

namespace player_weblinks_e2e {
namespace {

const char kOrder[] = "ORDER_VISITWEBSITE=https://example.com/";

// A page of one colour whose links fill it, one below the other.
QByteArray Page(const char* colour, const std::vector<std::pair<QString, QString>>& links,
                const QByteArray& more = {})
{
    QByteArray html = "<html><body style='margin:0;background:" + QByteArray(colour) + "'>";
    for (const auto& [href, text] : links)
        html += "<a style='display:block;height:80px' href='" + href.toUtf8() + "'>" + text.toUtf8() + "</a>";
    return html + more + "</body></html>";
}

// The colours the disc's page shows in its top right corner, one after the other at each of its
// loads: a test sees there that the page it clicked is a new load, whose links take clicks. A click
// that reaches the view while it loads its page again, as it does after each order, is lost.
const QColor kLoadColours[] = {QColor(255, 0, 255), QColor(0, 255, 255), QColor(255, 255, 0), QColor(0, 0, 0)};
const QPoint kLoadMark(290, 10);
const QByteArray kLoadMarkHtml =
    "<div id='load' style='position:absolute;right:0;top:0;width:30px;height:30px'></div>"
    "<script>var n = (+localStorage.getItem('loads') || 0) + 1; localStorage.setItem('loads', n);"
    "document.getElementById('load').style.background = ['#ff00ff', '#00ffff', '#ffff00', '#000000'][n % 4];</script>";

void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

int FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// A menu page showing the disc's web page, with the web engine module beside the player.
struct WebDisc : E2eDisc {
    QString folder, outside, served;
    int port = FreePort();
    QProcess server;

    WebDisc()
    {
        project.AddPage("MainPage", "Menu");
        TMPHtml view(nullptr);
        view.SetName("Browser1");
        view.Style = "File";
        view.Files = "\\web\\index.html";
        view.SetBounds(0, 0, 300, 240);
        project.Objects["MainPage"] = WriteHtmlRecord(view, "Menu");
        project.Pages.back()->Height = 240;
        folder = QString::fromStdString(project.Folder());
        outside = folder + "-outside";
        served = folder + "-served";
        const QString http = "http://127.0.0.1:" + QString::number(port);
        Write(folder + "/web/index.html",
              Page("#00ff00",
                   {{kOrder + QString("disc"), "order"},
                    {QUrl::fromLocalFile(outside + "/index.html").toString(), "outside"},
                    {http + "/index.html", "served"}},
                   kLoadMarkHtml));
        // Both name a target inside the disc; neither page is one of the disc's.
        Write(outside + "/index.html",
              Page("#0000ff", {{QUrl::fromLocalFile(folder + "/web/").toString() + kOrder + "outside", "order"}}));
        Write(served + "/index.html",
              Page("#ff0000", {{kOrder + QString("served"), "order"},
                               {QUrl::fromLocalFile(folder + "/web/").toString() + kOrder + "served-file", "file"}}));
        QFile::copy(QString(VESSARO_DIR) + "/" + kWebEngineModuleFile, folder + "/" + kWebEngineModuleFile);
        server.setWorkingDirectory(served);
        server.start(PythonProgram(), {"-m", "http.server", "--bind", "127.0.0.1", QString::number(port)});
    }
    ~WebDisc()
    {
        server.kill();
        server.waitForFinished(3000);
    }
};

QColor PixelOf(const QString& window, QPoint at) { return ScreenPixel(WindowPosition(window) + at); }

// The colour of the disc page's load that the view shows; invalid while it shows no load's.
QColor ShownLoad(const QString& window)
{
    const QColor seen = PixelOf(window, kLoadMark);
    return std::find(std::begin(kLoadColours), std::end(kLoadColours), seen) != std::end(kLoadColours) ? seen : QColor();
}

// Clicks the disc page's order link and waits for the order's request and for the page's next
// load, whose links take clicks again.
void Order(WebDisc& d, const QString& window, qsizetype requests)
{
    QColor before;
    ASSERT_TRUE(WaitUntil([&] { return (before = ShownLoad(window)).isValid(); }, 30000)) << "the disc's page shows no load";
    ClickAt(window, 20, 40);
    ASSERT_TRUE(WaitUntil([&] { return d.Requests().size() >= requests; }, 30000)) << "the order ran no action";
    QColor after;
    ASSERT_TRUE(WaitUntil([&] { return (after = ShownLoad(window)).isValid() && after != before; }, 30000))
        << "the view did not show its page again after the order";
    EXPECT_EQ(PixelOf(window, {290, 230}), QColor(0, 255, 0));
}

// Starts the disc's player and waits until its menu window shows the disc's page in the web
// view's place; that window, found when the page first showed. Fails the test when either does
// not come.
void StartShowingTheDiscsPage(WebDisc& d, QString& window)
{
    d.Start({{"QTWEBENGINE_DISABLE_SANDBOX", "1"}});
    window = WaitForWindow("Menu");
    ASSERT_FALSE(window.isEmpty()) << "the menu did not come up";
    QColor seen;
    const bool shown = WaitUntil([&] { return (seen = PixelOf(window, {290, 230})) == QColor(0, 255, 0); }, 30000);
    d.player.waitForReadyRead(300);
    ASSERT_TRUE(shown) << "the disc's page did not show in the window first found: " << seen.name().toStdString()
                       << "; the player said: " << d.player.readAllStandardError().toStdString();
}

// The page shows before its web view's engine is made, and the engine comes into the same window:
// the window found when the page first showed is the one that shows the disc's page in the view's
// place, still mapped, and the only window of that title.
TEST(PlayerWebLinks, TheMenuWindowStaysTheSameWhileItsWebViewStarts)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    if (!QFile::exists(QString(VESSARO_DIR) + "/" + kWebEngineModuleFile))
        GTEST_SKIP() << "this build has no web engine module";
    WebDisc d;
    QString window;
    ASSERT_NO_FATAL_FAILURE(StartShowingTheDiscsPage(d, window));
    EXPECT_EQ(XdoSearch("^Menu$", {}, true), QStringList{window});
    EXPECT_EQ(XdoSearch("^Menu$"), QStringList{window});
}

TEST(PlayerWebLinks, OnlyTheDiscsOwnPagesOrderActions)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    if (!QFile::exists(QString(VESSARO_DIR) + "/" + kWebEngineModuleFile))
        GTEST_SKIP() << "this build has no web engine module";
    {
        WebDisc d;
        QString window;
        ASSERT_NO_FATAL_FAILURE(StartShowingTheDiscsPage(d, window));

        // The disc's own link: one request, and the page is back, so the link works again.
        ASSERT_NO_FATAL_FAILURE(Order(d, window, 1));
        ASSERT_NO_FATAL_FAILURE(Order(d, window, 2));
        QThread::msleep(500);
        EXPECT_EQ(d.Requests(), (QStringList{"https://example.com/disc", "https://example.com/disc"}));

        // A page beside the disc folder orders nothing, even naming a target inside it. Should a
        // click be lost all the same, the link is clicked again until its page shows (on the blue
        // page that place holds no link).
        bool outsideShown = false;
        for (int attempt = 0; attempt < 3 && !outsideShown; ++attempt) {
            ClickAt(window, 20, 120);
            outsideShown = WaitUntil([&] { return PixelOf(window, {290, 230}) == QColor(0, 0, 255); }, 15000);
        }
        ASSERT_TRUE(outsideShown) << "the page beside the disc did not show";
        ClickAt(window, 20, 40);
        QThread::msleep(1500);
        EXPECT_EQ(d.Requests().size(), 2);
        EXPECT_EQ(PixelOf(window, {290, 230}), QColor(0, 0, 255));
    }
#if defined(__SANITIZE_ADDRESS__)
    // In the AddressSanitizer build the late-loaded web engine shows local pages but never shows a
    // page served over http (the disc pages above pass); the plain build checks the served page.
    GTEST_SKIP() << "the served-page case runs in the plain build only: under AddressSanitizer the web "
                    "engine never shows a page served over http";
#endif
    {
        WebDisc d;
        QString window;
        ASSERT_NO_FATAL_FAILURE(StartShowingTheDiscsPage(d, window));
        // A page served over http orders nothing, by a link of its own or to the disc.
        ClickAt(window, 20, 200);
        ASSERT_TRUE(WaitUntil([&] { return PixelOf(window, {290, 230}) == QColor(255, 0, 0); }, 30000))
            << "the served page did not show";
        ClickAt(window, 20, 40);
        ClickAt(window, 20, 120);
        QThread::msleep(1500);
        EXPECT_TRUE(d.Requests().isEmpty()) << d.Requests().join(' ').toStdString();
    }
}

}  // namespace

}  // namespace player_weblinks_e2e
