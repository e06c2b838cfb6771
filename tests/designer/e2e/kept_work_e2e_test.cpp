// The built designer under a virtual X server, driven with real mouse and key events, where a user's
// work could go without a question, in a project folder named beyond ASCII:
//
// New Project onto the folder of an open two-page project asks whether to replace it: No writes
// nothing and leaves the wizard open; Yes starts the new project, which the next save writes in
// place of the old one without another question. Bare and under openbox.
//
// A page file rewritten in place by another program (the same file, new content) makes Save ask
// before it writes over it: No keeps the file as the other program left it, Yes saves.
//
// Select All, then the Del key: Exit, Open and New Project each ask about the change first; Save
// Normal from the question saves the page without its objects.
//
// Check boxes with white captions on a dark page show their tick, in the designer and the built
// menu. A word-wrapped label switched to AutoSize shows its typed caption "Grüße aus Köln" whole.
//
// Each outer test starts this same program again under xvfb-run (with the X platform), where its
// inner test does the work; the inner tests skip when they are not run that way.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTextLayout>
#include <sys/stat.h>

#include "objects/MyCheckBox.h"
#include "objects/MyLabel.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/designer/e2e/TwoPageProject.h"
#include "tests/support/TestApp.h"

namespace kept_work_e2e {
namespace {

using namespace screen_kit;
using namespace two_page_project;

const QString kWizard = "New Project Step by Step";

// The project folder of a run, named beyond ASCII beside the run's program folder.
void UseFolderBeyondAscii(TProgramRun& run)
{
    run.Project = QFileInfo(run.App).path() + QString::fromUtf8("/Projekt Men\u00fc \u65e5\u672c");
    run.Player.setWorkingDirectory(run.Project);
}

// The designer of the run started on the two-page project in a folder named beyond ASCII.
std::string StartBeyondAscii(TProgramRun& run)
{
    UseFolderBeyondAscii(run);
    return StartOnTwoPageProject(run);
}

// Answers the message box of that title by the key given; false when none showed.
bool Answer(const QString& title, const QString& key)
{
    const QString box = MessageBoxWindow(title, 20000);
    if (box.isEmpty())
        return false;
    FocusWindow(box);
    Xdo({"key", key});
    return WindowGone(title);
}

// File > New Project... with `folder` typed into the wizard's folder field, then Finish.
bool FinishWizardOn(const QString& folder)
{
    FocusDesigner();
    Keys({"ctrl+n"});
    const std::optional<QPoint> at = WindowAt(kWizard, 15000);
    if (!at)
        return false;
    ClickAt(*at + QPoint(8 + 16 + 240, 48 + 24 + 10));
    Keys({"ctrl+a"});
    TypeText(folder, 30);
    Xdo({"key", "alt+f"});
    return true;
}

#define KEPT_OUTER(name) SCREEN_OUTER_TEST(KeptWorkEndToEnd, KeptWorkOnScreen, name)

// New Project onto the open project's own folder: the question, No, then Yes and a save.
void NewProjectOntoAProject()
{
    TProgramRun run;
    const std::string started = StartBeyondAscii(run);
    ASSERT_TRUE(started.empty()) << started;
    const auto before = FilesUnder(run.Project);
    const QString projectFile = run.Project + "/AutoRunSrc/autorun.bin";

    ASSERT_TRUE(FinishWizardOn(run.Project)) << "New Project showed no wizard";
    ASSERT_TRUE(Answer("Confirm", "alt+n")) << "Finish asked nothing; on screen: " << VisibleWindowTitles().toStdString();
    EXPECT_FALSE(WindowId(kWizard, 2000).isEmpty()) << "No closed the wizard";
    EXPECT_EQ(FilesUnder(run.Project), before) << PathsOf(FilesUnder(run.Project));
    EXPECT_TRUE(PressUntilGone(kWizard, "Escape"));
    EXPECT_TRUE(FindColourBox(kMagentaRgb, 10000)) << "the open project is no longer shown";
    EXPECT_EQ(FilesUnder(run.Project), before) << PathsOf(FilesUnder(run.Project));

    ASSERT_TRUE(FinishWizardOn(run.Project)) << "New Project showed no wizard the second time";
    ASSERT_TRUE(Answer("Confirm", "alt+y")) << "Finish asked nothing the second time";
    ASSERT_TRUE(WaitFor([] { return WindowId(kWizard, 0).isEmpty(); }, 15000)) << "Yes left the wizard open";
    // The new project in place of the old, without a question about a change on disc. The save
    // builds the player too, which takes over 30 s for an instrumented designer on two busy cores;
    // a key that reaches the designer while the closing wizard still holds the keyboard is lost, so
    // Ctrl+S is pressed again while nothing was saved (a second save writes the same).
    QString text;
    bool replaced = false;
    for (int attempt = 0; attempt < 3 && !replaced; ++attempt) {
        FocusDesigner();
        Keys({"ctrl+s"});
        replaced = WaitFor(
            [&] { return (text = Inflated(projectFile)).contains(" TabName = MainPage\r\n") && !text.contains("SubPage0"); },
            40000);
    }
    if (!replaced)
        ScreenShot().save(QDir::tempPath() + "/pelldrin-new-project.png");
    EXPECT_TRUE(replaced) << "(pelldrin-new-project.png) " << text.toStdString();
    EXPECT_TRUE(MessageBoxWindow("Confirm", 1000).isEmpty()) << "the save asked about the project it replaces";
    EXPECT_TRUE(run.EndDesignerAfterBuild());
}

KEPT_OUTER(ANewProjectAsksBeforeTakingAFolderHoldingOne)
{
    SCREEN_INNER_ONLY();
    NewProjectOntoAProject();
}

KEPT_OUTER(ANewProjectAsksBeforeTakingAFolderHoldingOneUnderOpenbox)
{
    SCREEN_INNER_ONLY();
    UnderOpenbox(NewProjectOntoAProject);
}

// Another program rewrites the main page's file in place while the project is open: Save asks
// first; No keeps the file as that program left it, Yes saves the designer's page over it.
KEPT_OUTER(APageFileRewrittenInPlaceIsNotSavedOverWithoutAQuestion)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    const std::string started = StartBeyondAscii(run);
    ASSERT_TRUE(started.empty()) << started;
    const QString pageFile = run.Project + "/AutoRunSrc/MainPage";
    struct stat was {};
    ASSERT_EQ(::stat(QFile::encodeName(pageFile).constData(), &was), 0);
    {
        QFile file(pageFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const std::string theirs = Compressed(ButtonEntry("Theirs", QRect(200, 40, 90, 30), "Welcome"));
        file.write(theirs.data(), qint64(theirs.size()));
    }
    struct stat is {};
    ASSERT_EQ(::stat(QFile::encodeName(pageFile).constData(), &is), 0);
    ASSERT_EQ(is.st_ino, was.st_ino) << "the page file was replaced, not rewritten in place";
    const auto changed = FilesUnder(run.Project);

    FocusDesigner();
    Keys({"ctrl+s"});
    ASSERT_TRUE(Answer("Confirm", "alt+n")) << "the save asked nothing; the page file holds "
                                            << Inflated(pageFile).toStdString();
    EXPECT_TRUE(MessageBoxWindow("Pelldrin", 1000).isEmpty()) << "an error followed No";
    EXPECT_EQ(FilesUnder(run.Project), changed) << PathsOf(FilesUnder(run.Project));

    FocusDesigner();
    Keys({"ctrl+s"});
    ASSERT_TRUE(Answer("Confirm", "alt+y")) << "the second save asked nothing";
    ASSERT_TRUE(run.EndDesignerAfterBuild()) << "Save Normal built no player";
    const QString text = Inflated(pageFile);
    EXPECT_TRUE(text.contains("Caption = 'Go'")) << text.toStdString();
    EXPECT_FALSE(text.contains("Theirs")) << text.toStdString();
}

// Select All and the Del key: Exit, Open and New Project ask first (Cancel keeps the designer as it
// is); closing with Save Normal saves the page without its objects.
KEPT_OUTER(ADeletionIsAChangeThatClosingAsksAbout)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    const std::string started = StartBeyondAscii(run);
    ASSERT_TRUE(started.empty()) << started;
    const std::optional<QRect> page = FindColourBox(kMagentaRgb, 10000);
    ASSERT_TRUE(page);
    const QRect go = kButton.translated(page->topLeft());
    ClickAt(page->topLeft() + QPoint(300, 250));  // the page, on no object
    FocusDesigner();
    // "Select All" is the Edit menu's last item: one up from the first.
    Keys({"alt+e", "Up", "Return"});
    Keys({"Delete"});
    const auto goneFromPage = [&](const QImage& shot) {
        for (int y = go.top(); y <= go.bottom(); ++y)
            for (int x = go.left(); x <= go.right(); ++x)
                if (shot.pixel(x, y) != kMagentaRgb)
                    return false;
        return true;
    };
    const QImage afterDelete = ScreenWhen(goneFromPage, 10000);
    afterDelete.save(QDir::tempPath() + "/pelldrin-deleted.png");
    ASSERT_TRUE(goneFromPage(afterDelete)) << "the button is still on the page (pelldrin-deleted.png)";

    const struct {
        const char* command;
        QString key;
        QString windowIfGoneOn;  // a window the command would show had it gone on
    } asking[] = {{"Exit", "ctrl+e", ""}, {"Open...", "ctrl+o", "Select Project Folder"}, {"New Project...", "ctrl+n", kWizard}};
    for (const auto& a : asking) {
        SCOPED_TRACE(a.command);
        FocusDesigner();
        Keys({a.key});
        ASSERT_TRUE(Answer("Information", "alt+c")) << "it asked nothing about the deletion";
        if (!a.windowIfGoneOn.isEmpty()) {
            EXPECT_TRUE(WindowId(a.windowIfGoneOn, 1000).isEmpty()) << "Cancel went on";
        }
        EXPECT_EQ(run.Designer.state(), QProcess::Running) << "Cancel let the designer close";
    }
    PressCloseBox(TProgramRun::DesignerWindow());
    ASSERT_TRUE(Answer("Information", "alt+s")) << "closing asked nothing";
    ASSERT_TRUE(run.Designer.waitForFinished(60000)) << "the designer did not close after Save Normal";
    const QString text = Inflated(run.Project + "/AutoRunSrc/MainPage");
    EXPECT_FALSE(text.contains("object Button1")) << text.toStdString();
    EXPECT_TRUE(Inflated(run.Project + "/AutoRunSrc/SubPage0").contains("'Buy'"));
}

// ---------------------------------------------------------------- what new objects look like

constexpr TColor kDarkPage = TColor(0x6E1E1E);  // a navy of its own: 30, 30, 110
const QRgb kDarkPageRgb = qRgb(30, 30, 110);
const QRect kTicked(40, 40, 150, 17);
const QRect kUnticked(40, 80, 150, 17);

AnsiString WhiteCheckBoxEntry(const AnsiString& name, const AnsiString& caption, QRect bounds, bool checked)
{
    return CaptionedEntry<TMCheckBox>(name, caption, bounds, "Welcome", [checked](TMCheckBox& box) {
        TFont font = box.Font();
        font.Color = clWhite;
        box.SetFont(font);
        box.SetChecked(checked);
    });
}

// The near-black pixels (neither the dark page nor a white face) in a check box's indicator, its
// first 17 columns.
int TickInk(const QImage& shot, QRect box)
{
    int ink = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x < box.left() + 17; ++x) {
            const QColor c = shot.pixelColor(x, y);
            ink += c.red() < 80 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
        }
    return ink;
}

// Where the page shows the two boxes: the ticked one shows clearly more dark ink in its indicator
// than the unticked one; what was seen otherwise.
std::string TickShows(QPoint origin)
{
    const QRect ticked = kTicked.translated(origin), unticked = kUnticked.translated(origin);
    AwaitStill(ticked.united(unticked));
    const QImage shot = ScreenWhen([&](const QImage& s) { return TickInk(s, ticked) > TickInk(s, unticked) + 6; }, 10000);
    if (TickInk(shot, ticked) > TickInk(shot, unticked) + 6)
        return {};
    const QString file = QDir::tempPath() + "/pelldrin-tick.png";
    shot.copy(ticked.united(unticked).adjusted(-4, -4, 4, 4)).save(file);
    return "ticked " + std::to_string(TickInk(shot, ticked)) + ", unticked " + std::to_string(TickInk(shot, unticked)) +
           " (" + file.toStdString() + ")";
}

KEPT_OUTER(ATickShowsUnderAWhiteCaption)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    UseFolderBeyondAscii(run);
    WriteProject(run.App, run.Project,
                 {{"MainPage", "Welcome", kDarkPage,
                   WhiteCheckBoxEntry("CheckBox1", "I agree", kTicked, true) +
                       WhiteCheckBoxEntry("CheckBox2", "Send news", kUnticked, false),
                   true, 400, 300}});
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> page = FindColourBox(kDarkPageRgb, 30000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    const std::string designer = TickShows(page->topLeft());
    EXPECT_TRUE(designer.empty()) << "in the designer: " << designer;

    FocusDesigner();
    Keys({"ctrl+s"});
    ASSERT_TRUE(run.EndDesignerAfterBuild()) << "Save Normal built no player";
    run.StartPlayer();
    const std::optional<QRect> played = FindColourBox(kDarkPageRgb, 30000);
    ASSERT_TRUE(played) << "the player showed no page";
    const std::string menu = TickShows(played->topLeft());
    EXPECT_TRUE(menu.empty()) << "in the built menu: " << menu;
    run.Player.kill();
    run.Player.waitForFinished();
}

// The label's pressed colour: its inspector row shows a swatch of it, which tells where the rows lie.
constexpr TColor kDownColour = TColor(0xC80000);
const QColor kDownRgb(0, 0, 200);
constexpr int kRowHeight = 18;
constexpr int kCaptionBelowSwatch = -6;  // Caption, Font, FontBackColor, HotFont, HotFontBackColor, MouseDownFont
constexpr int kAutoSizeBelowSwatch = 3;  // Alignment, Layout, AutoSize
const QRect kLabel(40, 40, 58, 17);

// A font in which "Grüße" is wider than the label as it stands.
TFont LargeFont()
{
    TFont font;
    font.Height = -24;
    return font;
}

// The lines of `text` as a word-wrapped label `width` wide lays them out: each line's width.
std::vector<int> WrappedLineWidths(const QString& text, int width)
{
    QTextLayout layout(text, LargeFont().ToQFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<int> widths;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        widths.push_back(int(line.naturalTextWidth()));
    }
    layout.endLayout();
    return widths;
}

KEPT_OUTER(AnAutoSizedLabelShowsItsTypedCaptionWhole)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    UseFolderBeyondAscii(run);
    const AnsiString label = CaptionedEntry<TMLabel>("Label1", "New Label", kLabel, "Welcome", [](TMLabel& l) {
        l.FontDownColor = kDownColour;
        l.SetFont(LargeFont());
        l.SetFontOut(LargeFont());
    });
    WriteProject(run.App, run.Project, {{"MainPage", "Welcome", kYellow, label, true, 640, 400}});
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> page = FindColourBox(kYellowRgb, 30000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    const QPoint origin = page->topLeft();
    const QRect shown = kLabel.translated(origin);

    ClickAt(shown.topLeft() + QPoint(10, 6));
    const std::optional<QRect> swatch = FindPatch(kDownRgb, QSize(12, 10), 10000, QRect(0, 0, origin.x() - 1, 2000));
    ASSERT_TRUE(swatch) << "the inspector shows no MouseDownFontBackColor row";
    const QPoint valueColumn(swatch->left() + 40, swatch->center().y());
    // AutoSize: the list holds "True" above "False".
    ClickAt(valueColumn + QPoint(0, kAutoSizeBelowSwatch * kRowHeight));
    Keys({"Up", "Return"});
    // The caption typed into its row.
    ClickAt(valueColumn + QPoint(0, kCaptionBelowSwatch * kRowHeight));
    Keys({"ctrl+a"});
    const QString greeting = QString::fromUtf8("Gr\u00fc\u00dfe aus K\u00f6ln");
    TypeText(greeting, 40);
    Keys({"Return"});
    ClickAt(origin + QPoint(600, 380));  // unselected: no frame or handles over the text

    // The saved bounds, and on the screen each wrapped line whole: its ink as wide as the line.
    FocusDesigner();
    Keys({"ctrl+s"});
    const QString pageFile = run.Project + "/AutoRunSrc/MainPage";
    QString text;
    ASSERT_TRUE(WaitFor([&] { return (text = Inflated(pageFile)).contains("Caption = 'Gr"); }, 20000))
        << text.toStdString();
    const QString block = text.mid(text.indexOf("object Label1:"));
    const QRegularExpressionMatch width = QRegularExpression("\\n  Width = (\\d+)\\r").match(block);
    ASSERT_TRUE(width.hasMatch()) << text.toStdString();
    const int saved = width.captured(1).toInt();
    const std::vector<int> lines = WrappedLineWidths(greeting, saved);
    const QFontMetrics metrics(LargeFont().ToQFont());
    const int lineHeight = metrics.height();
    const QImage shot = ScreenShot();
    const QString file = QDir::tempPath() + "/pelldrin-label.png";
    shot.copy(shown.adjusted(-8, -8, 400, 60)).save(file);
    SCOPED_TRACE(file.toStdString() + " shows the label; the page file holds " + text.toStdString());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const QRect band(shown.left(), shown.top() + int(i) * lineHeight, 400, lineHeight);
        int right = -1;
        for (int x = band.left(); x <= band.right(); ++x)
            for (int y = band.top(); y <= band.bottom(); ++y)
                if (qGray(shot.pixel(x, y)) < 96)
                    right = std::max(right, x);
        EXPECT_GE(lines[i], 0);
        EXPECT_NEAR(right - band.left(), lines[i], 3) << "the line is drawn " << right - band.left()
                                                       << " wide, laid out " << lines[i] << " in " << saved;
    }
    EXPECT_GE(saved, metrics.horizontalAdvance(QString::fromUtf8("Gr\u00fc\u00dfe")));
    EXPECT_TRUE(run.EndDesignerAfterBuild());
}

}  // namespace

}  // namespace kept_work_e2e
