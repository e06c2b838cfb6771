// Order links: the split of a link's last part, the steps each order word makes, which pages may
// order at all, and the web view handler that refuses every order link and runs the allowed ones
// after the engine's call, without touching a window or view that the action freed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "classlib/Dialogs.h"
#include "objects/MyHtml.h"
#include "player/OrderLinks.h"
#include "tests/support/FakeWebView.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedMessages.h"
#include "PlayerTestSupport.h"

namespace {

using platform::RecordingShell;
using player::TOrderStep;

TOrderStep Runs(const char* action, const char* files = "") { return {TOrderStep::Run, action, files}; }
const TOrderStep Own{TOrderStep::ShowOwnPage, {}, {}};

TEST(OrderLinks, TheLastPartSplitsAtItsLastEqualsSign)
{
    struct Case {
        const char* lastPart;
        const char* word;
        const char* parameter;
    } cases[] = {
        {"ORDER_PLAYSOUND=/sounds/a.wav", "ORDER_PLAYSOUND", "\\sounds\\a.wav"},
        {"ORDER_SHOWMESSAGE=Hello=World", "ORDER_SHOWMESSAGE=Hello", "World"},
        {"ORDER_SHOWMESSAGE=Hello", "ORDER_SHOWMESSAGE", "Hello"},
        {"order_none", "order_none", ""},
        {"ORDER_STOP=", "ORDER_STOP", ""},
        {"=x", "", "x"},
    };
    for (const Case& c : cases) {
        const player::TOrderLink link = player::SplitOrderLink(c.lastPart);
        EXPECT_EQ(link.Word, c.word) << c.lastPart;
        EXPECT_EQ(link.Parameter, c.parameter) << c.lastPart;
    }
}

TEST(OrderLinks, OnlyViewsOtherThanWebSitesHaveOrderLinks)
{
    struct Case {
        const char* target;
        const char* style;
        bool order;
    } cases[] = {
        {"\\disc\\web\\ORDER_PLAY=Video", "File", true},
        {"\\disc\\web\\order_none", "Folder", true},
        {"\\disc\\web\\ORDER_PLAY=Video", "WebSite", false},
        {"\\disc\\web\\ORDER_PLAY=Video", "website", false},
        {"\\disc\\orders\\index.html", "File", false},  // only the last part counts
        {"http://example.com/ORDER_PLAY", "File", true},
        {"", "File", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(player::IsOrderLink(c.target, c.style), c.order) << c.target << " " << c.style;
}

TEST(OrderLinks, EachWordRunsItsActionAndReturnsToTheViewsPage)
{
    const AnsiString disc = "\\disc";
    using Steps = std::vector<TOrderStep>;
    struct Case {
        const char* lastPart;
        Steps player;
        Steps preview;  // the designer's preview
    } cases[] = {
        {"ORDER_PLAYSOUND=/sounds/a.wav", {Runs("Play Sound", "\\sounds\\a.wav"), Own, Own}, {Runs("Play Sound", "\\sounds\\a.wav"), Own}},
        {"order_showmessage=Hello", {Runs("Show Message", "Hello"), Own, Own}, {Runs("Show Message", "Hello"), Own}},
        {"ORDER_SHOWMESSAGE=Hello=World", {Own, Own}, {Own}},
        {"ORDER_NONE", {}, {}},
        {"Order_None=Anything", {}, {}},
        {"ORDER_UNKNOWN=x", {Own, Own}, {Own}},
        {"ORDER_STOPSOUND=ignored", {Runs("Stop Sound"), Own, Own}, {Runs("Stop Sound"), Own}},
        {"ORDER_STOPALLSOUND", {Runs("StopAll Sound"), Own, Own}, {Runs("StopAll Sound"), Own}},
        {"ORDER_SHOWSUBPAGE=Products", {Runs("Show SubPage", "Products"), Own, Own}, {Runs("Show SubPage", "Products"), Own}},
        {"ORDER_LINKPAGE=Second", {Runs("Link Page", "Second"), Own, Own}, {Runs("Link Page", "Second"), Own}},
        {"ORDER_PLAY=Video1", {Runs("Play", "Video1"), Own, Own}, {Runs("Play", "Video1"), Own}},
        {"ORDER_FIRSTBACK=Show", {Runs("First/Back", "Show"), Own, Own}, {Runs("First/Back", "Show"), Own}},
        {"ORDER_LASTSTEP=Show", {Runs("Last/Step", "Show"), Own, Own}, {Runs("Last/Step", "Show"), Own}},
        {"ORDER_FULLSCREEN=Video1", {Runs("Full Screen", "Video1"), Own, Own}, {Runs("Full Screen", "Video1"), Own}},
        {"ORDER_MINIMIZE", {Runs("Minimize"), Own, Own}, {Runs("Minimize"), Own}},
        {"ORDER_EXITCLOSE=x", {Runs("Exit/Close"), Own, Own}, {Runs("Exit/Close"), Own}},
        {"ORDER_BACKMAINPAGE", {Own, Runs("Back MainPage"), Own}, {Own}},
        // Files stay inside the disc folder.
        {"ORDER_OPENFILERUNPROGRAM=/setup/setup.sh", {Runs("Open File/Run Program", "\\setup\\setup.sh"), Own, Own}, {Runs("Open File/Run Program", "\\setup\\setup.sh"), Own}},
        {"ORDER_OPENFILERUNPROGRAM=/../../bin/sh", {Own, Own}, {Own}},
        {"ORDER_PRINTFILE=..\\secret.txt", {Own, Own}, {Own}},
        {"ORDER_PLAYSOUND=/a/../../x.wav", {Own, Own}, {Own}},
        {"ORDER_BROWSECDFOLDER=", {Runs("Browse Cd/Folder"), Own, Own}, {Runs("Browse Cd/Folder"), Own}},
        {"ORDER_BROWSECDFOLDER=/..", {Own, Own}, {Own}},
        // Mail is the address alone; web addresses are http and https only.
        {"ORDER_SENDEMAIL=info@example.com", {Runs("Send Email", "info@example.com"), Own, Own}, {Runs("Send Email", "info@example.com"), Own}},
        {"ORDER_SENDEMAIL=info@example.com?cc", {Runs("Send Email", "info@example.com"), Own, Own}, {Runs("Send Email", "info@example.com"), Own}},
        {"ORDER_SENDEMAIL=?subject", {Own, Own}, {Own}},
        {"ORDER_VISITWEBSITE=https://example.com/a/b", {Runs("Visit Website", "https://example.com/a/b"), Own, Own}, {Runs("Visit Website", "https://example.com/a/b"), Own}},
        {"ORDER_VISITWEBSITE=HTTP://example.com", {Runs("Visit Website", "HTTP://example.com"), Own, Own}, {Runs("Visit Website", "HTTP://example.com"), Own}},
        {"ORDER_VISITWEBSITE=file:///etc/passwd", {Own, Own}, {Own}},
        {"ORDER_VISITWEBSITE=javascript:alert(1)", {Own, Own}, {Own}},
        {"ORDER_VISITWEBSITE=www.example.com", {Own, Own}, {Own}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(player::PlanOrderLink(c.lastPart, disc, false), c.player) << c.lastPart;
        EXPECT_EQ(player::PlanOrderLink(c.lastPart, disc, true), c.preview) << c.lastPart;
    }
}

// A disc folder named `name` with a page, beside another folder, and a link inside the disc to the
// other one.
struct Disc {
    QTemporaryDir root;
    AnsiString folder, outside;
    explicit Disc(const QString& name = QStringLiteral("disc"))
    {
        QDir(root.path()).mkpath(name + "/web");
        QDir(root.path()).mkpath(name + "2");
        QDir(root.path()).mkpath("other");
        QFile::link(root.path() + "/other", root.path() + "/" + name + "/escape");
        folder = (root.path() + "/" + name).toStdString();
        outside = (root.path() + "/other").toStdString();
    }
    // A path of the system's form, as web views report local files.
    static AnsiString System(AnsiString path)
    {
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    }
    AnsiString In(const char* relative) const { return System(folder + relative); }
};

TEST(OrderLinks, OnlyThePagesOfTheDiscOrderAndOnlyToTheDisc)
{
    Disc disc;
    const AnsiString page = disc.In("/web/index.html");
    const AnsiString order = disc.In("/web/ORDER_PLAY=Video1");
    struct Case {
        const char* what;
        AnsiString shown;
        AnsiString target;
        bool mainFrame;
        bool allowed;
    } cases[] = {
        {"a page of the disc", page, order, true, true},
        {"a parameter with slashes", page, disc.In("/web") + "\\ORDER_PLAYSOUND=/sounds/a.wav", true, true},
        {"a frame inside the page", page, order, false, false},
        {"a web page", "http://example.com/index.html", order, true, false},
        {"no page yet", "", order, true, false},
        {"a page beside the disc", Disc::System(disc.outside + "/index.html"), order, true, false},
        {"a folder that only begins like the disc", Disc::System(disc.folder + "2/index.html"), order, true, false},
        {"a page through a link out of the disc", disc.In("/escape/index.html"), order, true, false},
        {"a target beside the disc", page, Disc::System(disc.outside + "/ORDER_PLAY=Video1"), true, false},
        {"a target climbing out", page, disc.In("/web/../../ORDER_PLAY=Video1"), true, false},
        {"a web target", page, "http://example.com/ORDER_PLAY=Video1", true, false},
        {"a share", "\\\\server" + page, order, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(player::OrderLinkAllowed(c.shown, c.target, c.mainFrame, disc.folder), c.allowed) << c.what;
    EXPECT_FALSE(player::OrderLinkAllowed(page, order, true, ""));
}

// A page window of the player in the disc folder with a web view of Style "File" showing the
// disc's page, its shell and message boxes recorded.
struct WebPage {
    AppReady app;
    Disc disc;
    FakeFactory* factory = nullptr;
    RecordingShell* shell = nullptr;
    ScriptedMessages* messages = nullptr;
    std::unique_ptr<platform::ScopedShell> shellScope;
    std::unique_ptr<ScopedMessages> messageScope;
    TPlayerSession session;
    QPointer<TAutoRunForm> window;
    QPointer<TMHtml> web;

    explicit WebPage(const char* style = "File", const QString& discName = QStringLiteral("disc")) : disc(discName)
    {
        auto f = std::make_unique<FakeFactory>(false);
        factory = f.get();
        SetWebViewFactory(std::move(f));
        auto s = std::make_unique<RecordingShell>();
        shell = s.get();
        shellScope = std::make_unique<platform::ScopedShell>(std::move(s));
        auto m = std::make_unique<ScriptedMessages>();
        messages = m.get();
        messageScope = std::make_unique<ScopedMessages>(std::move(m));
        session.ExeFileName = "autorun.exe";
        session.ExeFolder = disc.folder;
        window = new TAutoRunForm(&Application(), session);
        window->SetName("SubPage1");
        window->PageRecord.TabName = "SubPage1";
        web = new TMHtml(window);
        web->SetParent(window);
        web->Style = style;
        web->Files = "\\web\\index.html";
        window->WirePageObjects();
        View().Shown = QUrl::fromLocalFile(QString::fromStdString(disc.folder + "/web/index.html"));
    }
    ~WebPage()
    {
        delete window;
        SetWebViewFactory(nullptr);
    }
    FakeView& View() { return *factory->Made.at(0); }
    // A link of the shown page to `lastPart` in its own folder: true when refused.
    bool Click(const AnsiString& lastPart, bool mainFrame = true)
    {
        const bool refused = View().Request(
            QUrl::fromLocalFile(QString::fromStdString(disc.folder + "/web/" + lastPart)), mainFrame);
        Settle();
        return refused;
    }
    QUrl OwnPage() const { return QUrl::fromLocalFile(QString::fromStdString(disc.folder + "/web/index.html")); }
};

TEST(OrderLinks, AnOrderLinkIsRefusedAndRunsAfterTheEnginesCall)
{
    WebPage page;
    EXPECT_TRUE(page.Click("ORDER_SHOWMESSAGE=Hello"));
    ASSERT_EQ(page.messages->Prompts.size(), 1u);
    EXPECT_EQ(page.messages->Prompts[0].Text, "Hello");
    EXPECT_EQ(page.View().Stops, 1);
    // Back to its own page twice; the order link itself was never loaded.
    EXPECT_EQ(page.View().Navigations, (std::vector<QUrl>{page.OwnPage(), page.OwnPage()}));

    // A parameter with slashes reaches the executor as a path of the disc.
    page.View().Navigations.clear();
    EXPECT_TRUE(page.Click("ORDER_PRINTFILE=/docs/missing.txt"));
    EXPECT_EQ(page.messages->Prompts.back().Text, "This appointed file not found.");
    EXPECT_EQ(page.View().Navigations.size(), 2u);

    // ORDER_NONE only stops the view where it is.
    page.View().Navigations.clear();
    EXPECT_TRUE(page.Click("order_none"));
    EXPECT_EQ(page.View().Stops, 3);
    EXPECT_TRUE(page.View().Navigations.empty());

    // An ordinary link goes on, and runs nothing.
    EXPECT_FALSE(page.Click("next.html"));
    EXPECT_EQ(page.messages->Prompts.size(), 2u);
    EXPECT_EQ(page.View().Stops, 3);
}

// In a disc folder named beyond ASCII the disc's page orders as any other; the order's own text is
// the menu's, in its code page.
TEST(OrderLinks, APageInADiscFolderNamedBeyondAsciiOrders)
{
    for (const QString& name : {QStringLiteral("app Menü"), QStringLiteral("Μενού"), QStringLiteral("app Menü 日本")}) {
        SCOPED_TRACE(name.toStdString());
        WebPage page("File", name);
        EXPECT_TRUE(page.Click("ORDER_SHOWMESSAGE=Grüße"));
        ASSERT_EQ(page.messages->Prompts.size(), 1u);
        EXPECT_EQ(page.messages->Prompts[0].Text, "Gr\xFC\xDF" "e");
        EXPECT_EQ(page.View().Navigations, (std::vector<QUrl>{page.OwnPage(), page.OwnPage()}));
    }
}

TEST(OrderLinks, LinksFromElsewhereAreRefusedAndRunNothing)
{
    struct Case {
        const char* what;
        QUrl shown;
        bool mainFrame;
    } cases[] = {
        {"a frame", {}, false},
        {"a web page", QUrl("http://127.0.0.1:8000/index.html"), true},
        {"a page beside the disc", {}, true},
    };
    for (const Case& c : cases) {
        WebPage page;
        if (!c.shown.isEmpty())
            page.View().Shown = c.shown;
        else if (c.mainFrame)
            page.View().Shown = QUrl::fromLocalFile(QString::fromStdString(page.disc.outside + "/index.html"));
        EXPECT_TRUE(page.Click("ORDER_VISITWEBSITE=https://example.com", c.mainFrame)) << c.what;
        EXPECT_TRUE(page.shell->Requests.empty()) << c.what;
        EXPECT_EQ(page.View().Stops, 0) << c.what;
        EXPECT_TRUE(page.View().Navigations.empty()) << c.what;
    }
    // A web site view follows even a link named like an order.
    WebPage site("WebSite");
    EXPECT_FALSE(site.Click("ORDER_VISITWEBSITE=https://example.com"));
    EXPECT_TRUE(site.shell->Requests.empty());
}

// A message box that, while it is up, has the page closed and freed, as a stay time or another
// window could do in the box's own event loop.
class ClosingMessages : public IMessageService {
public:
    QPointer<TAutoRunForm> Window;
    int Shown = 0;
    int MessageBox(const AnsiString&, const AnsiString&, int flags) override
    {
        ++Shown;
        if (Window) {
            Window->Close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return MessageBoxDefaultAnswer(flags);
    }
    int MessageDlg(const AnsiString&, TMsgDlgType, TMsgDlgButtons buttons) override { return MessageDlgDefaultAnswer(buttons); }
};

TEST(OrderLinks, TheReturnsToThePageNeverTouchAFreedWindowOrView)
{
    WebPage page;
    auto closing = std::make_unique<ClosingMessages>();
    ClosingMessages& messages = *closing;
    messages.Window = page.window;
    ScopedMessages scope(std::move(closing));
    FakeView* view = &page.View();
    const bool refused = view->Request(
        QUrl::fromLocalFile(QString::fromStdString(page.disc.folder + "/web/ORDER_SHOWMESSAGE=Bye")), true);
    EXPECT_TRUE(refused);
    Settle();
    EXPECT_EQ(messages.Shown, 1);
    EXPECT_EQ(page.window, nullptr);  // freed with its web view; nothing navigated afterwards
    EXPECT_EQ(page.web, nullptr);
}

}  // namespace
