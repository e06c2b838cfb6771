// The built designer under a virtual X server, on a project in a folder named beyond ASCII, driven
// by mouse and keys:
//
// The Click Action dialog's and the Item Editor's File fields show a file the designer stored in
// the host's form ("\Klänge\Klang ü.wav") as written, not its bytes read through the code page
// ("\KlÃ¤nge\Klang Ã¼.wav"): the field's ink is compared with both spellings drawn in the field's
// own font. A name typed into the Click Action field is saved in the host's form; the item whose
// field was only looked at keeps its bytes. On a bare X server and under a window manager.
//
// Esc closes Project Options as Cancel: a title typed there is not kept. Help > What's new without
// its notes beside the program says so.
//
// The outer tests start this same program again under xvfb-run (with the X platform), where the
// inner tests do the work; the inner tests skip when they are not run that way.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "classlib/Font.h"
#include "objects/MyLabel.h"
#include "objects/MyListBox.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"
#include "tests/support/WordInk.h"

namespace editor_names_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0x00FFFF);  // yellow: found nowhere else on the screen
const QRgb kPageRgb = qRgb(255, 255, 0);
constexpr TColor kListColor = TColor(0x30C000);  // the list's "BackColor" swatch tells where its rows lie
const QColor kListRgb(0, 192, 48);
const QRect kLabel(20, 20, 120, 24);
const QRect kList(20, 80, 150, 100);
constexpr int kRowHeight = 18;
constexpr int kItemsAboveBackColor = 8;  // the list box's "Items" row above its "BackColor"
const AnsiString kStoredFile = "\\Kl\xC3\xA4nge\\Klang \xC3\xBC.wav";  // as the designer stores a picked file
const QString kShownFile = QStringLiteral("\\Klänge\\Klang ü.wav");
const QString kRawFile = QStringLiteral("\\KlÃ¤nge\\Klang Ã¼.wav");  // the same bytes read as Latin-1
const QString kProjectName = QStringLiteral("Projekt Menü 日本");

AnsiString PageObjects()
{
    return CaptionedEntry<TMLabel>("Label1", "Klang", kLabel, "Welcome",
                                   [](TMLabel& label) {
                                       label.ClickAction = "Play Sound";
                                       label.Files = kStoredFile;
                                   }) +
           CaptionedEntry<TMListBox>("ListBox1", "", kList, "Welcome", [](TMListBox& list) {
               list.SetColor(kListColor);
               MyListBox::TImageItem* item = list.ImageItems.Add();
               item->Caption = "Eins";
               item->ClickAction = "Play Sound";
               item->Files = kStoredFile;
           });
}

bool Dark(QRgb pixel) { return qGray(pixel) < 96; }

// How the text in `field` (a rectangle inside an edit box's frame) reads: its ink's overlap with
// the right spelling and with the raw one, drawn in the edit boxes' font.
std::pair<double, double> FieldReading(const QImage& shot, QRect field)
{
    const QImage ink = InkPicture(shot, field, Dark);
    if (ink.isNull())
        return {0, 0};
    const QFont font = TFont().ToQFont();
    return {InkOverlap(ink, WordInk(font, kShownFile)), InkOverlap(ink, WordInk(font, kRawFile))};
}

// Waits until the field shows text that is still, then reads it; the screen is kept when it does
// not read right.
void ExpectFieldReadsRight(QRect field, const char* what)
{
    AwaitStill(field);
    const QImage shot = ScreenWhen([&](const QImage& s) { return !InkPicture(s, field, Dark).isNull(); }, 10000);
    const auto [right, raw] = FieldReading(shot, field);
    if (right <= raw) {
        const QString file = QDir::tempPath() + "/pelldrin-" + what + "-field.png";
        shot.save(file);
        ADD_FAILURE() << what << " reads like the raw bytes: overlap " << right << " with the name, " << raw
                      << " with the raw bytes; the field is in " << file.toStdString();
    }
    EXPECT_GT(right, raw) << what;
}

// The client corner of the window of that title, as the X server places it (xwininfo's absolute
// corner: under a window manager xdotool's geometry is off by the frame), once it stays in one
// place, for a window manager may still move a dialog it has just mapped. Empty when no such
// window showed within 10 seconds.
std::optional<QPoint> ClientCorner(const QString& title)
{
    auto corner = [&]() -> std::optional<QPoint> {
        const QString id = VisibleWindowIds(title).value(0);
        if (id.isEmpty())
            return std::nullopt;
        int x = -1, y = -1;
        for (const QString& line : RunTool("xwininfo", {"-id", id}).split('\n')) {
            const QString trimmed = line.trimmed();
            if (trimmed.startsWith("Absolute upper-left X:"))
                x = trimmed.section(':', 1).trimmed().toInt();
            if (trimmed.startsWith("Absolute upper-left Y:"))
                y = trimmed.section(':', 1).trimmed().toInt();
        }
        return x >= 0 && y >= 0 ? std::optional<QPoint>(QPoint(x, y)) : std::nullopt;
    };
    std::optional<QPoint> last;
    WaitFor([&] { return (last = corner()).has_value(); }, 10000);
    for (int i = 0; i < 20 && last; ++i) {
        QThread::msleep(300);
        const std::optional<QPoint> now = corner();
        if (now == last)
            return now;
        last = now;
    }
    return last;
}

// Opens the item editor through the "Items" row of the list on the page at `list`.
bool OpenItemEditor(QPoint list, int pageLeft)
{
    ClickAt(list);
    const std::optional<QRect> swatch = FindPatch(kListRgb, QSize(12, 10), 10000, QRect(0, 0, pageLeft - 1, 2000));
    if (!swatch)
        return false;
    ClickAt(QPoint(swatch->left() + 40, swatch->center().y() - kItemsAboveBackColor * kRowHeight));
    for (int press = 0; press < 3; ++press) {
        Keys({"ctrl+Return"});  // the cell's "..." button
        if (WindowAt("Item Editor", 5000))
            return true;
    }
    return false;
}

void FileFieldsReadAsWritten()
{
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    run.Project = QFileInfo(run.Project).path() + "/" + kProjectName;
    WriteOnePageProject(run.App, run.Project, kPageColor, PageObjects());
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> page = FindColourBox(kPageRgb, 30000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    const QString window = TProgramRun::DesignerWindow();
    ASSERT_FALSE(window.isEmpty());

    // Edit > Click Action on the label: its File field reads as written; a name typed there replaces it.
    ClickAt(page->topLeft() + kLabel.center());
    std::optional<QPoint> editor;
    for (int tries = 0; tries < 3 && !editor; ++tries) {
        Xdo({"windowfocus", "--sync", window});
        Keys({"alt+e", "c"});
        editor = WindowAt("Click Action", 5000);
    }
    if (editor)
        editor = ClientCorner("Click Action");
    ASSERT_TRUE(editor) << "no Click Action dialog; on screen: " << VisibleWindowTitles().toStdString();
    const QRect clickField(*editor + QPoint(140 + 4, 40 + 4), QSize(280 - 8, 21 - 8));
    ExpectFieldReadsRight(clickField, "click-action");
    ClickAt(clickField.center());
    Keys({"End", "ctrl+a"});
    TypeText(QStringLiteral("\\Töne.wav"), 60);
    ASSERT_TRUE(PressUntilGone("Click Action", "Return"));

    // The list's item in the Item Editor: its File field reads as written; OK keeps the item's bytes.
    ASSERT_TRUE(OpenItemEditor(page->topLeft() + kList.center(), page->left()))
        << "no Item Editor; on screen: " << VisibleWindowTitles().toStdString();
    const std::optional<QPoint> items = ClientCorner("Item Editor");
    ASSERT_TRUE(items);
    const QRect itemField(*items + QPoint(356 + 90 + 4, 140 + 228 + 4), QSize(170 - 8, 21 - 8));
    // The first item of the preview, clicked until its field is enabled (white): a window manager
    // may take the first click into a new window for itself.
    for (int tries = 0; tries < 3; ++tries) {
        ClickAt(*items + QPoint(8 + 60, 8 + 6));
        if (FindPatch(Qt::white, QSize(100, 8), 3000, itemField))
            break;
    }
    ExpectFieldReadsRight(itemField, "item-editor");
    ASSERT_TRUE(PressUntilGone("Item Editor", "alt+o"));

    // Saved: the typed name in the host's form, the item's name as it was stored.
    const QString saved = run.Project + "/AutoRunSrc/MainPage";
    const QString typed = QString::fromLatin1("\\T\xC3\xB6ne.wav");
    QString text;
    for (int press = 0; press < 3 && !text.contains(typed); ++press) {
        Xdo({"windowfocus", "--sync", window});
        Keys({"ctrl+s"});
        text = InflatedWhenItHolds(saved, typed);
    }
    EXPECT_TRUE(text.contains(typed)) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromLatin1(kStoredFile.c_str()))) << text.toStdString();
    EXPECT_TRUE(run.EndDesignerAfterBuild());
}

TEST(EditorNamesEndToEnd, FileFieldsAndSmallDialogs)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("EditorNamesOnScreen.*", 2);
}

TEST(EditorNamesUnderWmEndToEnd, FileFieldsUnderAWindowManager)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("EditorNamesUnderWm.*");
}

TEST(EditorNamesOnScreen, FileFieldsReadAsWritten)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by EditorNamesEndToEnd";
    TestAppWithObjects();
    FileFieldsReadAsWritten();
}

TEST(EditorNamesUnderWm, FileFieldsReadAsWritten)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by EditorNamesUnderWmEndToEnd";
    TestAppWithObjects();
    UnderOpenbox(FileFieldsReadAsWritten);
}

// Esc in Project Options is Cancel: the title typed there is not kept, so the saved project has the
// old one. Help > What's new with no notes beside the program says so, naming the file.
TEST(EditorNamesOnScreen, ProjectOptionsEscCancelsAndWhatsNewSaysWhy)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by EditorNamesEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    run.Project = QFileInfo(run.Project).path() + "/" + kProjectName;
    WriteOnePageProject(run.App, run.Project, kPageColor, "");
    ASSERT_TRUE(run.StartDesigner());
    ASSERT_TRUE(FindColourBox(kPageRgb, 30000)) << "the page never showed: " << run.Designer.readAll().toStdString();
    const QString window = TProgramRun::DesignerWindow();
    ASSERT_FALSE(window.isEmpty());

    // File > Project Options (the second item), a new title typed, then Esc.
    QString options;
    for (int tries = 0; tries < 3 && options.isEmpty(); ++tries) {
        Xdo({"windowfocus", "--sync", window});
        Keys({"alt+f", "Down", "Return"});
        options = WindowId("Project Options", 5000);
    }
    ASSERT_FALSE(options.isEmpty()) << "no Project Options; on screen: " << VisibleWindowTitles().toStdString();
    Xdo({"windowfocus", "--sync", options});
    Keys({"ctrl+a"});
    TypeText("ESCAPED TITLE", 60);
    EXPECT_TRUE(PressUntilGone("Project Options", "Escape")) << "Esc left Project Options open";

    // Help > What's new (the fourth item): no notes, and a message saying so.
    QString box;
    for (int tries = 0; tries < 3 && box.isEmpty(); ++tries) {
        Xdo({"windowfocus", "--sync", window});
        Keys({"alt+h", "Down", "Down", "Down", "Return"});
        box = MessageBoxWindow("Information", 5000);
    }
    EXPECT_FALSE(box.isEmpty()) << "What's new said nothing; on screen: " << VisibleWindowTitles().toStdString();
    if (!box.isEmpty()) {
        EXPECT_TRUE(PressUntilGone("Information", "Return"));
    }

    // Saved (the build that follows the save is waited for): the title is the one from before.
    Xdo({"windowfocus", "--sync", window});
    Keys({"ctrl+s"});
    EXPECT_TRUE(run.EndDesignerAfterBuild()) << "the project was not saved";
    const QString text = Inflated(run.Project + "/AutoRunSrc/autorun.bin");
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains("ESCAPED TITLE")) << text.toStdString();
}

}  // namespace

}  // namespace editor_names_e2e
