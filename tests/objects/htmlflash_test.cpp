// The web view and Flash objects: the placeholders' stored form, the HTML and Flash records as
// written and as read in design mode, in run mode and at a point, the install notices when no web
// view or Flash player can start, line breaks in record values, the placeholders on screen, and
// one navigation with the real web engine where a window system can be had (under xvfb-run).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <tuple>

#include "WidgetShots.h"
#include "classlib/ComponentText.h"
#include "classlib/Forms.h"
#include "objects/ComponentClasses.h"
#include "objects/MyFlash.h"
#include "objects/MyHtml.h"
#include "platform/Files.h"
#include "tests/support/FakeWebView.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestApp.h"


namespace {

// The suite sets up the application and registers every component class once, filling the class
// table only if it is still empty, so TextToComponent and GetClass can make each kind by name.
// After each test, the program's own web view factory comes back.
class HtmlFlashTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestApp();
        if (TAllComponentClass.empty())
            InitComponentClasses();
        RegisterComponentClasses(TAllComponentClass);
    }
    void TearDown() override { SetWebViewFactory(nullptr); }
    // The factory is moved into the setter and only a reference comes back. fail makes the views
    // it is asked for fail to start, and Made lists those it made, so the reference is used only
    // within the test that put it in.
    FakeFactory& UseFakeViews(bool fail)
    {
        auto factory = std::make_unique<FakeFactory>(fail);
        FakeFactory& ref = *factory;
        SetWebViewFactory(std::move(factory));
        return ref;
    }
};

// Splits a record into the lines the readers take.
TStrings RecordLines(const AnsiString& text)
{
    TStrings lines;
    lines.SetText(text);
    return lines;
}

// Every line, the last one too, ends with CR LF as the writers end them.
AnsiString Join(std::initializer_list<AnsiString> lines)
{
    AnsiString text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

// The eleven lines WriteFlashRecord gives for the Flash object built in the writing test with the
// page name Main Page. The readers take it back, and the at-a-point readers take its size from it.
const AnsiString kFlashRecord =
    Join({"object Flash1 : TMPFlash", "  Name = Flash1", "  Movie = \\media\\intro.swf", "  Loop = True", "  Left = 10",
          "  Top = 20", "  Width = 300", "  Height = 200", "  CommentName = Intro", "  PageName = Main Page", "end"});
// The same for the HTML object, with Style File.
const AnsiString kHtmlRecord = Join({"object Browser1 : TMPHtml", "  Name = Browser1", "  Files = \\web\\index.html",
                                     "  Style = File", "  Left = 5", "  Top = 6", "  Width = 320", "  Height = 240",
                                     "  CommentName = Site", "  PageName = Main Page", "end"});

// ---------------------------------------------------------------- stored form

TEST_F(HtmlFlashTest, EachKindPublishesItsSettingsWithItsCreationValues)
{
    // Fake views are put in because making a TMHtml asks the factory for a web view; the fake's
    // engine name is what appears as CommentName.
    UseFakeViews(false);
    struct Case {
        const char* Name;
        std::function<TComponent*()> Create;
        std::vector<AnsiString> Expected;
    };
    const std::vector<Case> cases = {
        {"TMPHtml",
         [] { return new TMPHtml(nullptr); },
         {"object TMPHtml", "  Left = 0", "  Top = 0", "  Width = 300", "  Height = 150", "  BevelOuter = bvLowered",
          "  Color = clWhite", "  Style = 'WebSite'", "end"}},
        {"TMPFlash",
         [] { return new TMPFlash(nullptr); },
         {"object TMPFlash", "  Left = 0", "  Top = 0", "  Width = 192", "  Height = 192", "  BevelOuter = bvNone",
          "  Color = clWhite", "  Loop = False", "end"}},
        // The run-time web view names itself after its engine until the reader sets the name.
        {"TMHtml",
         [] { return new TMHtml(nullptr); },
         {"object TMHtml", "  Left = 0", "  Top = 0", "  Width = 0", "  Height = 0", "  Style = 'WebSite'",
          "  CommentName = 'Fake Engine'", "end"}},
    };
    // For each kind, the written text must match the expected lines, read back to the same class,
    // and write again to the same text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TComponent> object(c.Create());
        const AnsiString text = ComponentToText(*object);
        EXPECT_EQ(BlockLines(text), c.Expected);
        std::unique_ptr<TComponent> read(TextToComponent(text));
        EXPECT_EQ(read->ClassName(), c.Name);
        EXPECT_EQ(ComponentToText(*read), text);
    }
}

// found keeps the table's order, so the comparison checks both that each kind is there and the
// order the kinds come in.
TEST_F(HtmlFlashTest, TheWebFlashAviAndListKindsAreRegisteredInTheTablesOrder)
{
    UseFakeViews(false);
    const std::vector<AnsiString> kinds = {"TMAvi",   "TMHtml",         "TMPHtml",  "TMPFlash",
                                           "TMFlash", "TMDropDownList", "TMListBox"};
    std::vector<AnsiString> found;
    for (const auto& cls : TAllComponentClass)
        if (std::find(kinds.begin(), kinds.end(), cls.Name) != kinds.end())
            found.push_back(cls.Name);
    EXPECT_EQ(found, kinds);
    for (const AnsiString& kind : kinds) {
        SCOPED_TRACE(kind);
        if (kind == "TMFlash") {
            // TMFlash cannot be made here, and the delete runs only if construction returned.
            EXPECT_THROW(delete GetClass(kind).Create(nullptr), EOleSysError);
            continue;
        }
        // Every other kind made from its class name reports that name.
        std::unique_ptr<TComponent> made(GetClass(kind).Create(nullptr));
        EXPECT_EQ(made->ClassName(), kind);
    }
}

// The placeholders are white with their own bevels, against the panel's declared defaults; set
// back to those defaults they come back so.
TEST_F(HtmlFlashTest, PlaceholdersSetBackToThePanelDefaultsComeBackSo)
{
    // clBtnFace and bvRaised are the defaults the panel declares, so the writer may leave them
    // out. Reading must still give them back instead of the placeholder's own white and bevel.
    TMPFlash flash(nullptr);
    flash.SetColor(clBtnFace);
    flash.SetBevelOuter(bvRaised);
    std::unique_ptr<TComponent> read(TextToComponent(ComponentToText(flash)));
    auto* back = dynamic_cast<TMPFlash*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Color(), clBtnFace);
    EXPECT_EQ(back->BevelOuter(), bvRaised);
}

// One web view is made for each TMHtml, and the view's Silent is passed on to it.
TEST_F(HtmlFlashTest, TheRunTimeWebViewIsSilentAndTheFlashMovieCannotBeMadeHere)
{
    FakeFactory& factory = UseFakeViews(false);
    TMHtml view(nullptr);
    ASSERT_EQ(factory.Made.size(), 1u);
    EXPECT_TRUE(view.Silent());
    EXPECT_TRUE(factory.Made[0]->Silent);
    EXPECT_EQ(view.Style, "WebSite");
    EXPECT_FALSE(view.AutoSize);
    // Both making a TMFlash directly and reading a TMFlash record throw EOleSysError.
    EXPECT_THROW(delete new TMFlash(nullptr), EOleSysError);
    EXPECT_THROW(delete TextToComponent("object Flash1: TMFlash\r\nend\r\n"), EOleSysError);
}

// ---------------------------------------------------------------- writing records

TEST_F(HtmlFlashTest, RecordsAreWrittenAsElevenLinesWithThePageNameGiven)
{
    // The page owns both objects, so they are freed with it.
    TForm page(nullptr);
    auto* flash = new TMPFlash(&page);
    flash->SetName("Flash1");
    flash->Movie = "\\media\\intro.swf";
    flash->Loop = true;
    flash->SetBounds(10, 20, 300, 200);
    flash->CommentName = "Intro";
    auto* html = new TMPHtml(&page);
    html->SetName("Browser1");
    html->Files = "\\web\\index.html";
    html->Style = "File";
    html->SetBounds(5, 6, 320, 240);
    html->CommentName = "Site";
    // Both are compared with the full records, line for line.
    EXPECT_EQ(WriteFlashRecord(*flash, "Main Page"), kFlashRecord);
    EXPECT_EQ(WriteHtmlRecord(*html, "Main Page"), kHtmlRecord);
    // Object templates pass no page name; empty values stay as empty lines.
    EXPECT_NE(WriteFlashRecord(*flash, "").find("\r\n  PageName = \r\nend\r\n"), AnsiString::npos);
}

// A value with a line break would split its line and break the record: every line break (CR LF, a
// lone CR, a lone LF) is written as one blank.
TEST_F(HtmlFlashTest, LineBreaksInsideValuesAreWrittenAsBlanksSoTheRecordKeepsItsLines)
{
    // Each value holds a different break, so every kind of break is shown to give one blank.
    TForm page(nullptr);
    auto* flash = new TMPFlash(&page);
    flash->SetName("Flash1");
    flash->Movie = "\\a\r\nb.swf";
    flash->CommentName = "one\rtwo\nthree";
    auto* html = new TMPHtml(&page);
    html->SetName("Browser1");
    // Without the blank, this break would start a line of its own that reads as a PageName key.
    html->Files = "line1\nPageName = Injected";
    // Two CR LF pairs give two blanks, "x  y".
    html->CommentName = "x\r\n\r\ny";
    // The page name's break is replaced too, giving Page Two.
    const AnsiString flashText = WriteFlashRecord(*flash, "Page\r\nTwo");
    const AnsiString htmlText = WriteHtmlRecord(*html, "P");
    for (const AnsiString& text : {flashText, htmlText}) {
        const TStrings lines = RecordLines(text);
        // Eleven lines with end last, whatever the values held.
        EXPECT_EQ(lines.Count(), 11);
        EXPECT_EQ(lines[10], "end");
    }
    EXPECT_NE(flashText.find("  PageName = Page Two\r\n"), AnsiString::npos);

    TForm other(nullptr);
    // Read back in design mode into another form, the blanks stay in the values.
    auto* readFlash = dynamic_cast<TMPFlash*>(ReadFlashRecord(RecordLines(flashText), other, false, ""));
    ASSERT_NE(readFlash, nullptr);
    EXPECT_EQ(readFlash->Movie, "\\a b.swf");
    EXPECT_EQ(readFlash->CommentName, "one two three");
    auto* readHtml = dynamic_cast<TMPHtml*>(ReadHtmlRecord(RecordLines(htmlText), other, false));
    ASSERT_NE(readHtml, nullptr);
    EXPECT_EQ(readHtml->Files, "line1 PageName = Injected");
    EXPECT_EQ(readHtml->CommentName, "x  y");
}

// ---------------------------------------------------------------- reading in design mode

TEST_F(HtmlFlashTest, ARecordWrittenAndReadInDesignModeGivesTheSamePlaceholder)
{
    // Read in design mode, the record gives a TMPFlash owned and parented by the page, with the
    // Movie as its caption, and writing it again gives the same record.
    TForm page(nullptr);
    auto* flash = dynamic_cast<TMPFlash*>(ReadFlashRecord(RecordLines(kFlashRecord), page, false, "D:"));
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->Name(), "Flash1");
    EXPECT_EQ(flash->Movie, "\\media\\intro.swf");
    EXPECT_TRUE(flash->Loop);
    EXPECT_EQ(QRect(flash->Left(), flash->Top(), flash->Width(), flash->Height()), QRect(10, 20, 300, 200));
    EXPECT_EQ(flash->CommentName, "Intro");
    EXPECT_EQ(flash->Caption(), "\\media\\intro.swf");
    EXPECT_EQ(flash->Owner(), &page);
    EXPECT_EQ(flash->Parent(), &page);
    EXPECT_EQ(WriteFlashRecord(*flash, "Main Page"), kFlashRecord);

    auto* html = dynamic_cast<TMPHtml*>(ReadHtmlRecord(RecordLines(kHtmlRecord), page, false));
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->Name(), "Browser1");
    EXPECT_EQ(html->Caption(), "\\web\\index.html");
    EXPECT_EQ(WriteHtmlRecord(*html, "Main Page"), kHtmlRecord);
}

// Each case reads a record in the given build and checks one rule.
TEST_F(HtmlFlashTest, ReadersFollowTheRecordRules)
{
    struct Case {
        const char* Name;
        AnsiString Record;
        TProgramBuild Build;
        std::function<void(const TMPFlash&)> Check;
    };
    const AnsiString head = "object Flash1 : TMPFlash\r\n";
    // Each record holds only the lines the case needs, so missing keys keep the placeholder's
    // creation values, such as width 192. Only the exact True sets Loop, keys match only in their
    // own case, "$10" reads as 16, and the last of two Width lines wins.
    const std::vector<Case> cases = {
        {"an empty Movie gives the designer the CommentName as caption",
         head + "  Movie = \r\n  CommentName = Intro\r\nend\r\n", TProgramBuild::Designer,
         [](const TMPFlash& f) { EXPECT_EQ(f.Caption(), "Intro"); }},
        {"the player's build keeps the caption empty", head + "  Movie = \r\n  CommentName = Intro\r\nend\r\n",
         TProgramBuild::Player, [](const TMPFlash& f) { EXPECT_EQ(f.Caption(), ""); }},
        {"true in lower case is false", head + "  Loop = true\r\nend\r\n", TProgramBuild::Designer,
         [](const TMPFlash& f) { EXPECT_FALSE(f.Loop); }},
        {"no blanks and no indent", head + "Movie=\\a.swf\r\nend\r\n", TProgramBuild::Designer,
         [](const TMPFlash& f) { EXPECT_EQ(f.Movie, "\\a.swf"); }},
        {"a key in another case has no effect", head + "  movie = \\a.swf\r\nend\r\n", TProgramBuild::Designer,
         [](const TMPFlash& f) { EXPECT_EQ(f.Movie, ""); }},
        {"a repeated key takes its last value", head + "  Width = 10\r\n  Width = 20\r\nend\r\n",
         TProgramBuild::Designer, [](const TMPFlash& f) { EXPECT_EQ(f.Width(), 20); }},
        {"hexadecimal and signed integers", head + "  Left = $10\r\n  Top = -3\r\nend\r\n", TProgramBuild::Designer,
         [](const TMPFlash& f) { EXPECT_EQ(QPoint(f.Left(), f.Top()), QPoint(16, -3)); }},
        {"a line without '=' and unknown keys are skipped", head + "  junk\r\n  Quality = High\r\nend\r\n",
         TProgramBuild::Designer, [](const TMPFlash& f) { EXPECT_EQ(f.Width(), 192); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm page(nullptr);
        // Read in design mode with the case's build.
        auto* flash = dynamic_cast<TMPFlash*>(ReadFlashRecord(RecordLines(c.Record), page, false, "", c.Build));
        ASSERT_NE(flash, nullptr);
        c.Check(*flash);
    }

    // The HTML reader takes the value from the first '=' as well, so an address with more '='
    // signs is kept whole.
    TForm page(nullptr);
    auto* html = dynamic_cast<TMPHtml*>(ReadHtmlRecord(
        RecordLines("object B : TMPHtml\r\n  Files = http://x/?a=b=c\r\n  Style = WebSite\r\nend\r\n"), page, false));
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->Files, "http://x/?a=b=c");  // everything after the first "="
}

// With failing fake views run mode cannot make a web view either, and the conversion error still
// comes out in both modes.
TEST_F(HtmlFlashTest, NonIntegerBoundsRaiseTheConversionErrorInEveryMode)
{
    UseFakeViews(true);
    const AnsiString flash = "object F : TMPFlash\r\n  Movie = \\a.swf\r\n  Left = ten\r\nend\r\n";
    const AnsiString html = "object B : TMPHtml\r\n  Files = x\r\n  Top = 1.5\r\nend\r\n";
    for (bool run : {false, true}) {
        SCOPED_TRACE(run ? "run mode" : "design mode");
        TForm page(nullptr);
        EXPECT_THROW(ReadFlashRecord(RecordLines(flash), page, run, ""), EConvertError);
        EXPECT_THROW(ReadHtmlRecord(RecordLines(html), page, run), EConvertError);
        EXPECT_EQ(page.ComponentCount(), 0);  // nothing half-made stays behind
    }
}

// The point replaces the record's Left and Top while Width and Height come from the record. The
// name stays empty, and an empty Files falls back to CommentName for the caption.
TEST_F(HtmlFlashTest, TheAtAPointReadersTakeThePointAndTheRecordsSize)
{
    TForm page(nullptr);
    TMPFlash* flash = ReadFlashRecordAt(RecordLines(kFlashRecord), page, 40, 50);
    EXPECT_EQ(QRect(flash->Left(), flash->Top(), flash->Width(), flash->Height()), QRect(40, 50, 300, 200));
    EXPECT_EQ(flash->Name(), "");  // the caller names it
    EXPECT_EQ(flash->Caption(), "\\media\\intro.swf");
    EXPECT_TRUE(flash->Loop);
    TMPHtml* html = ReadHtmlRecordAt(RecordLines(kHtmlRecord), page, 1, 2);
    EXPECT_EQ(QRect(html->Left(), html->Top(), html->Width(), html->Height()), QRect(1, 2, 320, 240));
    EXPECT_EQ(html->Style, "File");
    TMPHtml* empty = ReadHtmlRecordAt(
        RecordLines("object B : TMPHtml\r\n  Files = \r\n  CommentName = Shop\r\nend\r\n"), page, 0, 0);
    EXPECT_EQ(empty->Caption(), "Shop");
}

// ---------------------------------------------------------------- reading in run mode

TEST_F(HtmlFlashTest, RunModeGivesAFlashPlaceholderWithTheInstallNoticeAtTheRecordedBounds)
{
    // In run mode the Flash record gives a placeholder showing the notice, keeping the name, Movie
    // and bounds, and it is the page's only component.
    TForm page(nullptr);
    auto* flash =
        dynamic_cast<TMPFlash*>(ReadFlashRecord(RecordLines(kFlashRecord), page, true, "D:", TProgramBuild::Player));
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->Caption(), "Please install Flash.");
    EXPECT_EQ(flash->Name(), "Flash1");
    EXPECT_EQ(flash->Movie, "\\media\\intro.swf");
    EXPECT_EQ(QRect(flash->Left(), flash->Top(), flash->Width(), flash->Height()), QRect(10, 20, 300, 200));
    EXPECT_EQ(page.ComponentCount(), 1);
    // Without a Movie line there is no notice.
    auto* bare = dynamic_cast<TMPFlash*>(
        ReadFlashRecord(RecordLines("object F : TMPFlash\r\n  Width = 50\r\nend\r\n"), page, true, "D:"));
    // The notice depends on the Movie line: without it the caption stays empty.
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Caption(), "");
}

// In both builds run mode gives a TMHtml with no component name but with its CommentName, Files,
// Style and bounds, owned and parented by the page. PageName is filled only in the player build,
// and the fake widget fills the view from its own (0,0).
TEST_F(HtmlFlashTest, RunModeGivesTheWebViewWithoutComponentNameAndThePageNameOnlyInThePlayer)
{
    FakeFactory& factory = UseFakeViews(false);
    for (TProgramBuild build : {TProgramBuild::Designer, TProgramBuild::Player}) {
        SCOPED_TRACE(build == TProgramBuild::Player ? "player" : "designer");
        TForm page(nullptr);
        auto* view = dynamic_cast<TMHtml*>(ReadHtmlRecord(RecordLines(kHtmlRecord), page, true, build));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Name(), "");
        EXPECT_EQ(view->CommentName, "Site");
        EXPECT_EQ(view->Files, "\\web\\index.html");
        EXPECT_EQ(view->Style, "File");
        EXPECT_EQ(QRect(view->Left(), view->Top(), view->Width(), view->Height()), QRect(5, 6, 320, 240));
        EXPECT_EQ(view->Parent(), &page);
        EXPECT_EQ(view->Owner(), &page);
        EXPECT_EQ(view->PageName, build == TProgramBuild::Player ? "Main Page" : "");
        EXPECT_EQ(factory.Made.back()->Widget()->geometry(), QRect(0, 0, 320, 240));
    }
}

// As root with the engine's sandbox on, the notice names the engine's own remedy.
TEST_F(HtmlFlashTest, ARootUserIsToldHowToLetTheWebEngineStart)
{
    // Skipped unless the effective user is root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "runs as root only";
    // The two engine variables are saved and cleared so the sandbox stays on, and the program's
    // own factory is used. They are put back, if they were set, before any assertion, so a failure
    // cannot leave them cleared.
    const QByteArray sandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    SetWebViewFactory(nullptr);
    TForm page(nullptr);
    testing::internal::CaptureStderr();
    auto* placeholder = dynamic_cast<TMPHtml*>(ReadHtmlRecord(RecordLines(kHtmlRecord), page, true));
    // The remedy must appear both in the caption and in what was written to standard error.
    const std::string written = testing::internal::GetCapturedStderr();
    if (!sandbox.isNull())
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", sandbox);
    if (!flags.isNull())
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_NE(placeholder->Caption().find("for the root user while its sandbox is on"), std::string::npos);
    EXPECT_NE(placeholder->Caption().find("QTWEBENGINE_DISABLE_SANDBOX=1"), std::string::npos) << placeholder->Caption();
    EXPECT_NE(written.find("QTWEBENGINE_DISABLE_SANDBOX=1"), std::string::npos) << written;
}

// Each case makes the web view fail another way. The placeholder's caption is the fixed notice
// followed by a reason that must not be empty and must also be written after "The web view cannot
// be shown: ". The placeholder keeps the record's name, Files and bounds.
TEST_F(HtmlFlashTest, RunModeFallsBackToTheInstallNoticeWhenNoWebViewCanStart)
{
    struct Case {
        const char* Name;
        std::function<void()> Setup;
    };
    const std::vector<Case> cases = {
        {"a factory that fails", [this] { UseFakeViews(true); }},
        // The program's own factory: the engine cannot run without a window system.
        {"the web engine under the offscreen platform", [] { SetWebViewFactory(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Setup();
        TForm page(nullptr);
        testing::internal::CaptureStderr();
        auto* placeholder = dynamic_cast<TMPHtml*>(ReadHtmlRecord(RecordLines(kHtmlRecord), page, true));
        const std::string written = testing::internal::GetCapturedStderr();
        ASSERT_NE(placeholder, nullptr);
        // The notice, then why: the same reason standard error gets.
        const AnsiString notice = "Please Install Internet Explorer 6 or later. ";
        ASSERT_EQ(placeholder->Caption().substr(0, notice.size()), notice);
        const AnsiString why = placeholder->Caption().substr(notice.size());
        EXPECT_FALSE(why.empty());
        EXPECT_NE(written.find("The web view cannot be shown: " + why), std::string::npos) << written;
        EXPECT_EQ(placeholder->Name(), "Browser1");
        EXPECT_EQ(placeholder->Files, "\\web\\index.html");
        EXPECT_EQ(QRect(placeholder->Left(), placeholder->Top(), placeholder->Width(), placeholder->Height()),
                  QRect(5, 6, 320, 240));
        EXPECT_EQ(page.ComponentCount(), 1);  // the failed web view is gone
    }
}

// ---------------------------------------------------------------- navigation

TEST_F(HtmlFlashTest, NavigationTargetsBecomeAddressesAndAreReportedInTheSystemsForm)
{
    // Address conversion is checked first without any web view, then navigation through a fake
    // one.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = dir.filePath(QStringLiteral("Index.html")).toStdString();
    platform::WriteFileBytes(file, "<html></html>");
    AnsiString systemPath = file;
    // Targets use backslashes; the file exists so that lookup without regard to letter case can
    // find it on disk.
    std::replace(systemPath.begin(), systemPath.end(), '/', '\\');
    // Folders and pages named beyond ASCII: the host names them in UTF-8.
    const QString named = dir.filePath(QStringLiteral("app Menü 日本/Σελίδα/Seite ü.html"));
    QDir().mkpath(QFileInfo(named).path());
    platform::WriteFileBytes(named.toStdString(), "<html></html>");
    AnsiString namedPath = named.toStdString();
    std::replace(namedPath.begin(), namedPath.end(), '/', '\\');
    // A folder and a page whose names are Latin-1 bytes (a disc mounted with that character set):
    // the address carries the bytes themselves, which Qt text cannot hold.
    const std::string latinFolder = dir.path().toStdString() + "/Men\xFC";
    std::filesystem::create_directories(latinFolder);
    // Qt's removal of the temporary folder walks it by Qt text, which does not find this name.
    const auto removeLatinFolder = qScopeGuard([&] { std::filesystem::remove_all(latinFolder); });
    platform::WriteFileBytes(latinFolder + "/Seite \xFC.html", "<html></html>");
    AnsiString latinPath = latinFolder + "/Seite \xFC.html";
    std::replace(latinPath.begin(), latinPath.end(), '/', '\\');
    // The address is put together from encoded bytes, %FC being the byte itself, since a QString
    // cannot carry it.
    const QUrl latinUrl = QUrl::fromEncoded(QUrl::fromLocalFile(dir.path()).toEncoded() + "/Men%FC/Seite%20%FC.html");
    struct Case {
        AnsiString Target;
        QUrl Url;
    };
    // substr drops "Index.html" (10 characters) for "INDEX.HTML", and "Seite ü.html" (13 bytes in
    // UTF-8, ü taking two) for its code-page spelling with one byte. It also drops the 18 bytes
    // "\Menü\Seite ü.html" for their upper-case spelling, and each must give the address of the
    // file as it is on disk.
    for (const Case& c : std::vector<Case>{
             {"www.example.com", QUrl("http://www.example.com")},
             {"https://example.com/a?b=c", QUrl("https://example.com/a?b=c")},
             {systemPath, QUrl::fromLocalFile(QString::fromStdString(file))},
             // Looked up without regard to letter case, as every file name is.
             {systemPath.substr(0, systemPath.size() - 10) + "INDEX.HTML",
              QUrl::fromLocalFile(QString::fromStdString(file))},
             {namedPath, QUrl::fromLocalFile(named)},
             // A page's name in the code page (a menu made on Windows) finds the host's file too.
             {namedPath.substr(0, namedPath.size() - 13) + "Seite \xFC.html", QUrl::fromLocalFile(named)},
             {latinPath, latinUrl},
             // Looked up without regard to letter case.
             {latinPath.substr(0, latinPath.size() - 18) + "\\MEN\xFC\\SEITE \xFC.HTML", latinUrl},
         }) {
        SCOPED_TRACE(c.Target);
        // Compared as encoded bytes, so the two addresses must match byte for byte.
        EXPECT_EQ(TWebBrowser::TargetToUrl(c.Target).toEncoded().toStdString(), c.Url.toEncoded().toStdString());
    }
    EXPECT_EQ(TWebBrowser::UrlToTarget(QUrl::fromLocalFile(named)), namedPath);
    EXPECT_EQ(TWebBrowser::UrlToTarget(latinUrl), latinPath);
    // A local file's path comes back with backslashes, and an http address is left as it is.
    EXPECT_EQ(TWebBrowser::UrlToTarget(QUrl::fromLocalFile("/menu/web/ORDER_PLAY")), "\\menu\\web\\ORDER_PLAY");
    EXPECT_EQ(TWebBrowser::UrlToTarget(QUrl("http://example.com/ORDER_PLAY")), "http://example.com/ORDER_PLAY");
    // An order's parameter keeps its slashes; folders whose names only begin like an order do not.
    struct Order {
        // A path part starting with ORDER_ in upper case begins an order, and slashes from there
        // on stay. Lower-case order_ names and folders such as order_cd are ordinary, and a second
        // ORDER_ after the first keeps its slash.
        const char* path;
        const char* target;
    } orders[] = {
        {"/menu/web/ORDER_PLAYSOUND=/sounds/a.wav", "\\menu\\web\\ORDER_PLAYSOUND=/sounds/a.wav"},
        {"/menu/web/order_none", "\\menu\\web\\order_none"},
        {"/media/order_cd/web/ORDER_PLAY", "\\media\\order_cd\\web\\ORDER_PLAY"},
        {"/menu/ORDER_LINKPAGE=a/ORDER_X=b", "\\menu\\ORDER_LINKPAGE=a/ORDER_X=b"},
        {"/menu/web/index.html", "\\menu\\web\\index.html"},
        // The host's names in UTF-8, an order's parameter in the code page.
        {"/app Menü 日本/Seite ü.html", "\\app Men\xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC\\Seite \xC3\xBC.html"},
        {"/Menü/ORDER_SHOWSUBPAGE=Über", "\\Men\xC3\xBC\\ORDER_SHOWSUBPAGE=\xDC" "ber"},
    };
    // Each path goes through QUrl::fromLocalFile, as a local file would.
    for (const Order& o : orders)
        EXPECT_EQ(TWebBrowser::UrlToTarget(QUrl::fromLocalFile(o.path)), o.target) << o.path;
    // The engine's own addresses: names that are no UTF-8 come back byte for byte, an order's
    // parameter, which the engine sends in UTF-8, in the code page.
    const Order engineAddresses[] = {
        {"file:///cd/Men%FC/Seite%20%FC.html", "\\cd\\Men\xFC\\Seite \xFC.html"},
        {"file:///cd/Men%FC/ORDER_SHOWSUBPAGE=%C3%9Cber", "\\cd\\Men\xFC\\ORDER_SHOWSUBPAGE=\xDC" "ber"},
        {"file:///cd/Men%FC/ORDER_PLAYSOUND=/Kl%C3%A4nge/a%25b.wav", "\\cd\\Men\xFC\\ORDER_PLAYSOUND=/Kl\xE4nge/a%b.wav"},
    };
    // fromEncoded keeps the engine's own percent bytes, so %FC stays one byte and %25 becomes a
    // literal %.
    for (const Order& o : engineAddresses)
        EXPECT_EQ(TWebBrowser::UrlToTarget(QUrl::fromEncoded(o.path)), o.target) << o.path;

    // Navigate hands the fake view one navigation. Firing its before-navigate with that address
    // must report the original backslash target to OnBeforeNavigate2, with the view as sender.
    FakeFactory& factory = UseFakeViews(false);
    TMHtml view(nullptr);
    std::vector<AnsiString> reported;
    view.OnBeforeNavigate2 = [&](TComponent* sender, const AnsiString& url) {
        EXPECT_EQ(sender, &view);
        reported.push_back(url);
    };
    view.Navigate(systemPath);
    ASSERT_EQ(factory.Made[0]->Navigations.size(), 1u);
    factory.Made[0]->OnBeforeNavigate(factory.Made[0]->Navigations[0]);
    EXPECT_EQ(reported, std::vector<AnsiString>{systemPath});
    // Stop reaches the fake view once.
    view.Stop();
    EXPECT_EQ(factory.Made[0]->Stops, 1);
}

// The fake's OnNavigationRequest returns true when the navigation is refused. The handler here
// refuses only main-frame addresses containing ORDER, and each request asks it once with the
// address in target form.
TEST_F(HtmlFlashTest, ANavigationIsRefusedOnlyWhenTheHandlerSaysSo)
{
    FakeFactory& factory = UseFakeViews(false);
    TMHtml view(nullptr);
    FakeView& fake = *factory.Made[0];
    const QUrl order = QUrl::fromLocalFile("/menu/web/ORDER_PLAY=/a.avi");
    EXPECT_FALSE(fake.OnNavigationRequest(order, true)) << "without a handler everything goes on";

    std::vector<std::tuple<TComponent*, AnsiString, bool>> asked;
    view.OnNavigationRequest = [&](TComponent* sender, const AnsiString& url, bool mainFrame) {
        asked.emplace_back(sender, url, mainFrame);
        return mainFrame && url.find("ORDER") != AnsiString::npos;
    };
    struct Case {
        QUrl Url;
        bool MainFrame;
        bool Refused;
    };
    for (const Case& c : std::vector<Case>{
             {order, true, true},
             {order, false, false},  // a frame inside the page
             {QUrl::fromLocalFile("/menu/web/next.html"), true, false},
         }) {
        SCOPED_TRACE(c.Url.toString().toStdString() + (c.MainFrame ? " main frame" : " inner frame"));
        asked.clear();
        EXPECT_EQ(fake.OnNavigationRequest(c.Url, c.MainFrame), c.Refused);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(std::get<0>(asked[0]), &view);
        EXPECT_EQ(std::get<1>(asked[0]), TWebBrowser::UrlToTarget(c.Url));
        EXPECT_EQ(std::get<2>(asked[0]), c.MainFrame);
    }

    // A handler that fails shows its error and lets the navigation go on.
    auto* messages = new ScriptedMessages;
    // messages is still used as a plain pointer after its ownership passes, so the prompts shown
    // can be read back.
    ScopedMessages scoped{std::unique_ptr<IMessageService>(messages)};
    view.OnNavigationRequest = [](TComponent*, const AnsiString&, bool) -> bool { throw Exception("broken handler"); };
    // The thrown error is shown as one prompt, and the request returns false.
    EXPECT_FALSE(fake.OnNavigationRequest(order, true));
    ASSERT_EQ(messages->Prompts.size(), 1u);
    EXPECT_EQ(messages->Prompts[0].Text, "broken handler.");  // as the default handler shows it
}

// ---------------------------------------------------------------- on screen

TEST_F(HtmlFlashTest, PlaceholdersAreWhitePanelsShowingTheirNotice)
{
    // The Flash record is read in run mode so it shows its install notice; the HTML record is read
    // in design mode and keeps its lowered bevel.
    TForm page(nullptr);
    page.SetBounds(0, 0, 400, 300);
    auto* flash = dynamic_cast<TMPFlash*>(ReadFlashRecord(
        RecordLines("object F : TMPFlash\r\n  Movie = \\a.swf\r\n  Left = 0\r\n  Top = 0\r\n  Width = 200\r\n"
                    "  Height = 100\r\nend\r\n"),
        page, true, ""));
    auto* html = dynamic_cast<TMPHtml*>(ReadHtmlRecord(
        RecordLines("object B : TMPHtml\r\n  Files = x\r\n  Top = 120\r\n  Width = 380\r\nend\r\n"), page, false));
    ASSERT_TRUE(flash && html);
    page.Show();
    const QImage flashShot = Shot(*flash, "flash_placeholder_notice");
    // No bevel: white to the corners; the notice in dark text across the middle.
    EXPECT_EQ(Pixel(flashShot, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(Pixel(flashShot, 199, 99), 0xFFFFFFu);
    int dark = 0, left = 200, right = 0;
    // Dark means a gray value under 128. Every dark pixel must lie in rows 38 to 62 of the 100,
    // and the middle of the leftmost and rightmost dark columns must be within 5 of column 100.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (qGray(flashShot.pixel(x, y)) < 128) {
                ++dark;
                if (y < 38 || y > 62)
                    ADD_FAILURE() << "text away from the middle at " << x << "," << y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // More than 60 dark pixels shows that the notice was drawn at all.
    EXPECT_GT(dark, 60);
    EXPECT_LT(std::abs((left + right) / 2 - 100), 6);  // centred

    const QImage htmlShot = Shot(*html, "html_placeholder_design");
    // A lowered outer bevel: the shadow on the top and left edges, white inside.
    EXPECT_EQ(Pixel(htmlShot, 0, 0), ToQColor(clBtnShadow).rgb() & 0xFFFFFF);
    EXPECT_EQ(Pixel(htmlShot, 0, 75), ToQColor(clBtnShadow).rgb() & 0xFFFFFF);
    EXPECT_EQ(Pixel(htmlShot, 5, 5), 0xFFFFFFu);
}

// ---------------------------------------------------------------- the real web engine

// Runs under a window system only: the test starts itself again under xvfb-run with this
// variable set, and that run builds a web view with the module path pointing nowhere, then a real
// web view from the module opened late, and navigates it to a local file.
constexpr const char* kSmokeChild = "PELLDRIN_WEBENGINE_SMOKE_CHILD";

// The test runs in two halves, chosen by kSmokeChild: the parent starts the child and judges its
// output, and the child loads the real engine.
TEST(WebEngineSmoke, ARealWebViewNavigatesToALocalFile)
{
    // A missing xvfb-run skips the test. The child is this same executable, found through
    // /proc/self/exe and filtered to this test, with the X platform, no sandbox and no GPU, and it
    // has two minutes to end. A skip in the child becomes a skip here with the last 600 characters
    // of its output; otherwise exit code 0 and one passed test are required.
    if (!qEnvironmentVariableIsSet(kSmokeChild)) {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (xvfb.isEmpty())
            GTEST_SKIP() << "xvfb-run is not installed";
        QProcess child;
        QProcessEnvironment env = ChildTestProgramEnvironment();
        env.insert(kSmokeChild, "1");
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");  // tests run as root
        env.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
        // In a sanitizer build this run, the one hosting a real engine under a real X server, lets
        // the engine's own code free objects with another size than it made them with, and leaves
        // out the leak check: the engine, D-Bus and the X client libraries keep allocations to the
        // end that the checker cannot tell from ours.
        env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":new_delete_type_mismatch=0:detect_leaks=0");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        const QString self = QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string());
        child.start(PELLDRIN_XVFB_RUN, {"-a", self, "--gtest_filter=WebEngineSmoke.*"});
        ASSERT_TRUE(child.waitForFinished(120000)) << "the run under xvfb-run did not end";
        const QString out = QString::fromLocal8Bit(child.readAll());
        if (out.contains(QLatin1String("[  SKIPPED ]")))
            GTEST_SKIP() << "the web engine cannot start here:\n" << out.right(600).toStdString();
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains(QLatin1String("[  PASSED  ] 1 test"))) << out.toStdString();
        return;
    }
    // Nothing is set before the application for the engine: it is opened late, as in the player.
    TestApp();
    // The shared OpenGL contexts attribute must be off, showing nothing was prepared for the
    // engine before the application.
    EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    const std::string module = PELLDRIN_BINARY_DIR "/apps/" + std::string(kWebEngineModuleFile);
    if (!platform::FileExists(module))
        GTEST_SKIP() << "the web engine module was not built (no Qt WebEngine): " << module;
    // engineLoaded looks for the WebEngine core library among the process's mapped files, telling
    // whether the engine has been loaded yet.
    auto engineLoaded = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
    };
    // The engine is expected to load only when the first web view is built from the module.
    EXPECT_FALSE(engineLoaded()) << "the web engine was loaded before any web view was built";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // systemPath gives a file's backslash path in the temporary folder, the form targets use.
    auto systemPath = [&](const char* name) {
        AnsiString path = dir.filePath(QString::fromLatin1(name)).toStdString();
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    };
    // Two pages with known titles: the page to load, and one whose name contains ORDER_NONE for
    // the handler to refuse.
    platform::WriteFileBytes(dir.filePath(QStringLiteral("page.html")).toStdString(),
                             "<html><head><title>Smoke Page</title></head><body>Hello</body></html>");
    platform::WriteFileBytes(dir.filePath(QStringLiteral("ORDER_NONE.html")).toStdString(),
                             "<html><head><title>Refused Page</title></head><body></body></html>");
    const TStrings record = RecordLines("object B : TMPHtml\r\n  Files = \\page.html\r\n  Style = File\r\n"
                                        "  Width = 300\r\n  Height = 200\r\nend\r\n");
    TForm page(nullptr);
    page.SetBounds(0, 0, 400, 300);

    // Without the module the page keeps the placeholder with its notice, which names the module's
    // path as the host names it.
    const QString missing = dir.filePath(QStringLiteral("app Menü 日本/missing/libpelldrin_webengine.so"));
    // A module path that does not exist, in folders named beyond ASCII, so the notice must carry
    // the name as the host spells it.
    SetWebEngineModulePath(missing.toStdString());
    auto* placeholder = dynamic_cast<TMPHtml*>(ReadHtmlRecord(record, page, true));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->Caption().rfind("Please Install Internet Explorer 6 or later. The web engine module ", 0), 0u)
        << placeholder->Caption();
    EXPECT_TRUE(placeholder->ShownCaption().endsWith(missing + " is missing.")) << placeholder->Caption();
    EXPECT_FALSE(engineLoaded());
    // A program that could not unpack the module anywhere gives that reason, not a missing file.
    const std::string noPlace = "The menu's web engine module has no folder to be loaded from (none allows programs).";
    SetWebEngineModuleProblem(noPlace);
    placeholder = dynamic_cast<TMPHtml*>(ReadHtmlRecord(record, page, true));
    // The problem is cleared straight after the read and before any assertion, so later reads are
    // not given it.
    SetWebEngineModuleProblem("");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->Caption(), "Please Install Internet Explorer 6 or later. " + noPlace);
    EXPECT_FALSE(engineLoaded());

    SetWebEngineModulePath(module);
    TControl* control = nullptr;
    // An exception from reading fails the test with its message.
    try {
        control = ReadHtmlRecord(record, page, true);
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    auto* view = dynamic_cast<TMHtml*>(control);
    // A read that gives no TMHtml skips the test, with the placeholder's caption as the reason.
    if (!view)
        GTEST_SKIP() << "no web view: " << control->Caption();
    EXPECT_TRUE(engineLoaded());
    QWidget* engine = nullptr;
    // The engine widget is found among the view's children by class name, so the page title can be
    // read through its title property.
    for (QWidget* w : view->findChildren<QWidget*>())
        if (w->inherits("QWebEngineView"))
            engine = w;
    ASSERT_NE(engine, nullptr);
    page.Show();
    std::vector<AnsiString> reported;
    std::vector<std::pair<AnsiString, bool>> asked;
    view->OnBeforeNavigate2 = [&](TComponent*, const AnsiString& url) { reported.push_back(url); };
    view->OnNavigationRequest = [&](TComponent*, const AnsiString& url, bool mainFrame) {
        asked.emplace_back(url, mainFrame);
        return url.find("ORDER_NONE") != AnsiString::npos;
    };
    // waitFor runs a local event loop that polls done every 20 ms and gives up after 60 s, leaving
    // the check that follows to decide.
    auto waitFor = [&](auto done) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        poll.start(20);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    };
    const AnsiString target = systemPath("page.html");
    view->Navigate(target);
    // The page counts as loaded once the engine's title becomes Smoke Page, and the first reported
    // navigation must be the target as given.
    waitFor([&] { return engine->property("title").toString() == QLatin1String("Smoke Page"); });
    EXPECT_EQ(engine->property("title").toString(), QStringLiteral("Smoke Page")) << "the page did not load";
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front(), target);

    // A refused navigation leaves the page where it was and is not reported as going on.
    const AnsiString refused = systemPath("ORDER_NONE.html");
    view->Navigate(refused);
    // The wait lasts until the handler has been asked about the refused page. The engine is then
    // given 500 ms more, in which a load let through would change the title.
    waitFor([&] { return !asked.empty() && asked.back().first == refused; });
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), std::make_pair(refused, true));
    QEventLoop settle;
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();
    EXPECT_EQ(engine->property("title").toString(), QStringLiteral("Smoke Page"));
    EXPECT_EQ(std::count(reported.begin(), reported.end(), refused), 0);
    // The module path is emptied again so the path set here does not outlive the test.
    SetWebEngineModulePath("");
}

}  // namespace
