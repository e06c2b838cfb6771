// The page template gallery of the built designer under a virtual X server, driven by real mouse
// and key events, with names beyond ASCII:
// - the designer's folder holds two page templates an earlier designer named in Windows-1252,
//   "Café" (a cyan page, a blue icon) and "Grüße" (a yellow icon);
// - "Load From Template..." chooses "Café": the page turns cyan;
// - the gallery keeps the current page as "001", renamed by keys to "Démo logo": the template and
//   its icon are named in UTF-8 on the disc, as `ls` lists them;
// - "Café" is renamed by keys, " neu" typed after the name its caption editor shows: the files are
//   named "Café neu" in UTF-8, which holds only when the gallery showed "Café" with its letters;
// - "Grüße" is deleted, its icon with it.
#include <gtest/gtest.h>

#include <set>

#include "project/PageTemplate.h"
#include "project/TemplateFiles.h"
#include "project/TemplateIcon.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace template_names_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0xFF00FF);  // magenta
const QRgb kPageRgb = qRgb(255, 0, 255);
constexpr TColor kCafeColor = TColor(0xFFFF00);  // cyan
const QRgb kCafeRgb = qRgb(0, 255, 255);
const QColor kCafeIcon(0, 0, 255);
const QColor kGruesseIcon(255, 255, 0);
// The gallery's list, and its buttons' middles, from the dialog's top-left corner.
const QRect kList(0, 13, 561, 470);
const QPoint kOk(561 + 10 + 37, 13 + 16 + 12);
const QPoint kAddCurrent(561 + 10 + 37, 13 + 144 + 12);
const QPoint kDelete(561 + 10 + 37, 13 + 176 + 12);
const QPoint kRename(561 + 10 + 37, 13 + 208 + 12);

// A page template of the group "Main Page" under that name (bytes as on the disc), a page of that
// colour, with an icon of `icon`.
void WriteTemplate(const QString& app, const std::string& name, TColor color, const QColor& icon)
{
    TPageSettings page = NewPageSettings(TPageDefaults::Folder);
    page.PageName = "Template";
    page.TabName = "MainPage";
    page.Width = 400;
    page.Height = 300;
    page.BackColor = color;
    page.GradualStyle = "None";
    page.BorderStyle = "None";
    const std::string group = app.toStdString() + "/Option/Pages/Main Page";
    platform::ForceDirectories(group + "/ICONS");
    WriteCompressedText(group + "/" + name, PageBlockText(page));
    QImage picture(128, 128, QImage::Format_RGB32);
    picture.fill(icon);
    SaveTemplateIcon(group + "/ICONS/" + name, picture);
}

// The names in the folder as `ls` writes them, one a line, bytes as they are.
std::set<std::string> Listed(const std::string& folder)
{
    QProcess ls;
    ls.start("ls", {"-1", "--quoting-style=literal", QString::fromStdString(folder)});
    ls.waitForFinished(20000);
    std::set<std::string> names;
    for (const QByteArray& line : ls.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            names.insert(line.toStdString());
    return names;
}

// The listing once it is `wanted`, within 15 seconds; the last one otherwise.
std::set<std::string> ListedWhen(const std::string& folder, const std::set<std::string>& wanted)
{
    std::set<std::string> names;
    WaitFor([&] { return (names = Listed(folder)) == wanted; }, 15000);
    return names;
}

std::string Shown(const std::set<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += "\"" + name + "\" ";
    return text;
}

// The middle of the item whose icon has that colour in the gallery at `gallery`; none when no icon
// of it shows within 10 seconds.
std::optional<QPoint> IconOf(QPoint gallery, const QColor& colour)
{
    const std::optional<QRect> icon = FindPatch(colour, QSize(60, 60), 10000, kList.translated(gallery));
    return icon ? std::optional<QPoint>(icon->center()) : std::nullopt;
}

// The gallery from the designer's window by the menu keys; its top-left corner.
std::optional<QPoint> OpenGallery(const QString& window, const QStringList& keys)
{
    FocusWindow(window);
    Xdo({"key", "--clearmodifiers", keys[0]});
    QThread::msleep(400);
    for (qsizetype i = 1; i < keys.size(); ++i)
        Xdo({"key", keys[i]});
    const std::optional<QPoint> gallery = WindowAt("Page Template", 15000);
    if (gallery)
        AwaitStill(kList.translated(*gallery));
    return gallery;
}

// The item's caption editor, by "Rename", with `keys` pressed and `text` typed in it, then Enter.
void RenameItem(QPoint gallery, QPoint item, const QStringList& keys, const QString& text)
{
    ClickAt(item);
    ClickAt(gallery + kRename);
    QThread::msleep(600);
    if (!keys.isEmpty())
        Keys(keys);
    TypeText(text, 40);
    Keys({"Return"});
}

SCREEN_OUTER_TEST(TemplateNamesEndToEnd, TemplateNamesOnScreen, MadeInUtf8AndReadInEitherForm)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteOnePageProject(run.App, run.Project, kPageColor, "");
    const std::string cafe = "Caf\xE9", gruesse = "Gr\xFC\xDF" "e";  // Windows-1252
    WriteTemplate(run.App, cafe, kCafeColor, kCafeIcon);
    WriteTemplate(run.App, gruesse, kPageColor, kGruesseIcon);
    const std::string group = run.App.toStdString() + "/Option/Pages/Main Page";
    ASSERT_TRUE(run.StartDesigner());
    ASSERT_TRUE(FindColourBox(kPageRgb, 30000)) << "the page never showed: " << run.Designer.readAll().toStdString();
    const QString window = TProgramRun::DesignerWindow();
    ASSERT_FALSE(window.isEmpty());

    // Page > Load From Template... (the menu's last entry): "Café", OK. The page is the template's.
    std::optional<QPoint> gallery = OpenGallery(window, {"alt+p", "Up", "Return"});
    ASSERT_TRUE(gallery) << "no page template gallery to load from";
    std::optional<QPoint> item = IconOf(*gallery, kCafeIcon);
    ASSERT_TRUE(item) << "\"Caf\\xE9\" is not listed";
    ClickAt(*item);
    ClickAt(*gallery + kOk);
    ASSERT_TRUE(WindowGone("Page Template")) << "the gallery stayed open";
    ASSERT_TRUE(FindColourBox(kCafeRgb, 15000)) << "the page of \"Caf\\xE9\" is not shown";

    // Tools > Page Templates Group...: the page kept as "001", renamed "Démo logo".
    gallery = OpenGallery(window, {"alt+t", "Return"});
    ASSERT_TRUE(gallery) << "no page template gallery to manage";
    ClickAt(*gallery + kAddCurrent);
    const std::set<std::string> added = {"001", cafe, gruesse, "ICONS"};
    ASSERT_EQ(ListedWhen(group, added), added) << "no template \"001\"";
    item = IconOf(*gallery, QColor(kCafeRgb));  // the new icon shows the cyan page
    ASSERT_TRUE(item) << "\"001\" is not listed";
    RenameItem(*gallery, *item, {}, QString::fromUtf8("Démo logo"));
    const std::string demo = "D\xC3\xA9mo logo";  // UTF-8
    const std::set<std::string> renamed = {demo, cafe, gruesse, "ICONS"};
    EXPECT_EQ(Shown(ListedWhen(group, renamed)), Shown(renamed));
    EXPECT_EQ(Shown(ListedWhen(group + "/ICONS", {demo, cafe, gruesse})), Shown({demo, cafe, gruesse}));

    // "Café" renamed by typing after the name the caption editor shows.
    item = IconOf(*gallery, kCafeIcon);
    ASSERT_TRUE(item) << "\"Caf\\xE9\" is not listed";
    RenameItem(*gallery, *item, {"End"}, " neu");
    const std::string cafeNeu = "Caf\xC3\xA9 neu";
    const std::set<std::string> both = {demo, cafeNeu, gruesse, "ICONS"};
    EXPECT_EQ(Shown(ListedWhen(group, both)), Shown(both));
    EXPECT_EQ(Shown(ListedWhen(group + "/ICONS", {demo, cafeNeu, gruesse})), Shown({demo, cafeNeu, gruesse}));

    // "Grüße" deleted, with its icon.
    item = IconOf(*gallery, kGruesseIcon);
    ASSERT_TRUE(item) << "\"Gr\\xFC\\xDF" "e\" is not listed";
    ClickAt(*item);
    ClickAt(*gallery + kDelete);
    const std::set<std::string> left = {demo, cafeNeu, "ICONS"};
    EXPECT_EQ(Shown(ListedWhen(group, left)), Shown(left));
    EXPECT_EQ(Shown(ListedWhen(group + "/ICONS", {demo, cafeNeu})), Shown({demo, cafeNeu}));
    ClickAt(*gallery + kOk);
    EXPECT_TRUE(WindowGone("Page Template")) << "the gallery stayed open";
}

}  // namespace

}  // namespace template_names_e2e
