// The template library of the built designer under a virtual X server, driven by real mouse and
// key events, where links and the file system stand in its way:
// - the page template group "Main Page" is a link to a folder outside, holding a template with a
//   red icon: the gallery lists nothing of it, and "Add Current" says so and writes nothing there;
// - a typed object template group name of 300 characters, which the file system refuses, gives a
//   message and makes no folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "project/PageTemplate.h"
#include "project/TemplateFiles.h"
#include "project/TemplateIcon.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace template_links_e2e {
namespace {

using namespace screen_kit;
namespace fs = std::filesystem;

constexpr TColor kPageColor = TColor(0xFF00FF);  // magenta
const QRgb kPageRgb = qRgb(255, 0, 255);
const QRgb kOutsideIconRgb = qRgb(255, 0, 0);

// Every entry under the folder with its size, links not followed.
std::set<std::string> TreeOf(const fs::path& root)
{
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::error_code ec;
        const auto size = entry.is_regular_file() ? entry.file_size(ec) : 0;
        entries.insert(fs::relative(entry.path(), root).string() + ":" + std::to_string(size));
    }
    return entries;
}

// A red-iconed page template in `outside`, and "Main Page" of the designer's library a link to it.
void LinkMainPageGroup(const QString& app, const fs::path& outside)
{
    const AnsiString behind = outside.string();
    platform::ForceDirectories(behind + "/ICONS");
    WriteCompressedText(behind + "/001", "\xAA\x55\r\n PageName = Outside\r\n\x55\xAA\r\n");
    QImage red(128, 128, QImage::Format_RGB32);
    red.fill(QColor(kOutsideIconRgb));
    SaveTemplateIcon(behind + "/ICONS/001", red);
    const fs::path pages = fs::path(app.toStdString()) / "Option/Pages";
    fs::create_directories(pages);
    fs::create_directory_symlink(outside, pages / "Main Page");
    fs::create_directories(fs::path(app.toStdString()) / "Option/Objects/Alpha/ICONS");
    fs::create_directories(fs::path(app.toStdString()) / "Option/Objects/Beta/ICONS");
}

// How many screen pixels have exactly that colour.
int PixelsOf(QRgb colour)
{
    const QImage shot = ScreenShot();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            count += shot.pixel(x, y) == colour;
    return count;
}

TEST(TemplateLinksEndToEnd, LinkedGroupsAndRefusedNamesLeaveNothingWrittenOutside)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("TemplateLinksOnScreen.*");
}

TEST(TemplateLinksOnScreen, TheGalleryAndTheGroupPrompt)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by TemplateLinksEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteOnePageProject(run.App, run.Project, kPageColor, "");
    const fs::path outside = fs::path(run.App.toStdString()).parent_path() / "outside";
    LinkMainPageGroup(run.App, outside);
    const auto outsideBefore = TreeOf(outside);
    ASSERT_TRUE(run.StartDesigner());
    ASSERT_TRUE(FindColourBox(kPageRgb, 30000)) << "the page never showed: " << run.Designer.readAll().toStdString();
    const QString window = TProgramRun::DesignerWindow();
    ASSERT_FALSE(window.isEmpty());

    // Tools > Page Templates Group...: the gallery on "Main Page".
    Xdo({"windowfocus", "--sync", window});
    Xdo({"key", "--clearmodifiers", "alt+t"});
    QThread::msleep(400);
    Xdo({"key", "Return"});
    const std::optional<QPoint> gallery = WindowAt("Page Template", 15000);
    ASSERT_TRUE(gallery) << "no page template gallery";
    QThread::msleep(500);
    EXPECT_EQ(PixelsOf(kOutsideIconRgb), 0) << "the outside folder's template is listed";

    // "Add Current" (the fourth button of the right-hand panel): a message, nothing written.
    ClickAt(*gallery + QPoint(561 + 10 + 37, 13 + 144 + 12));
    ASSERT_TRUE(WindowAt("ERROR", 10000)) << "no message about the linked group";
    Xdo({"key", "Return"});
    QThread::msleep(300);
    EXPECT_EQ(TreeOf(outside), outsideBefore) << "written through the link";
    // OK closes the gallery.
    ClickAt(*gallery + QPoint(561 + 10 + 37, 13 + 16 + 12));
    for (int i = 0; i < 40 && WindowAt("Page Template", 1); ++i)
        QThread::msleep(250);
    ASSERT_FALSE(WindowAt("Page Template", 1)) << "the gallery stayed open";

    // Tools > Insert Object Template Group...: 300 characters typed, OK.
    Xdo({"windowfocus", "--sync", window});
    Xdo({"key", "--clearmodifiers", "alt+t"});
    QThread::msleep(400);
    Xdo({"key", "Down"});
    Xdo({"key", "Return"});
    const std::optional<QPoint> prompt = WindowAt("Object Group", 15000);
    ASSERT_TRUE(prompt) << "no group name prompt";
    Xdo({"type", "--delay", "2", QString(300, 'x')});
    ClickAt(*prompt + QPoint(140 + 37, 42 + 12));  // OK
    ASSERT_TRUE(WindowAt("Information", 10000)) << "no message about the refused name";
    Xdo({"key", "Return"});
    const fs::path objects = fs::path(run.App.toStdString()) / "Option/Objects";
    std::set<std::string> groups;
    for (const auto& entry : fs::directory_iterator(objects))
        groups.insert(entry.path().filename().string());
    EXPECT_EQ(groups, (std::set<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(TreeOf(outside), outsideBefore);
}

}  // namespace

}  // namespace template_links_e2e
