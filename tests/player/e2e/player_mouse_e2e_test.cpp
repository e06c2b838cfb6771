// The built player under a virtual X server, driven by a real pointer and keyboard (xdotool):
// clicks on a label and on a list's third entry start exactly one request each, an OK button never
// runs its action, a label takes its hover colour and gives it back, a press-drag on a label that
// moves its window moves it, and a security page refuses a wrong answer and opens the menu on the
// right one. This program runs under xvfb-run itself, so it can read the screen the player draws on.
#include <gtest/gtest.h>

#include <QThread>
#include <cstdlib>

#include "objects/MyButton.h"
#include "objects/MyEdit.h"
#include "objects/MyLabel.h"
#include "objects/MyListBox.h"
#include "E2eDesktop.h"

namespace player_mouse_e2e {
namespace {

TEST(PlayerMouse, ClicksHoverAndDragOnAMenuPage)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    E2eDisc d;
    d.project.AddPage("MainPage", "Menu");

    TMLabel click(nullptr), hover(nullptr), drag(nullptr);
    Place(click, "ClickLabel", 10, 10, 80, 30);
    click.SetCaption("Click");
    click.ClickAction = "Visit Website";
    click.Files = "https://example.com/label";
    Place(hover, "HoverLabel", 150, 10, 60, 30);
    hover.SetTransparent(false);
    hover.SetColor(clWhite);
    hover.FontOutColor = clWhite;
    hover.FontInColor = clRed;
    Place(drag, "DragLabel", 150, 60, 60, 30);
    drag.SetCaption("Drag");
    drag.WindowsMoveHandle = true;
    TMListBox list(nullptr);
    Place(list, "List", 10, 50, 120, 100);
    list.SetItemHeight(18);
    TStrings entries;
    for (int i = 0; i < 4; ++i) {
        auto* item = list.ImageItems.Add();
        item->ClickAction = "Visit Website";
        item->Files = "https://example.com/item" + std::to_string(i);
        item->Caption = "Item " + std::to_string(i);
        entries.Add(item->Caption);
    }
    list.SetItems(entries);
    TMButton ok(nullptr);
    Place(ok, "OkButton", 150, 120, 80, 30);
    ok.SetCaption("OK");
    ok.ButtomType = "Ok";
    ok.ClickAction = "Visit Website";
    ok.Files = "https://example.com/ok";
    for (const TComponent* object : std::initializer_list<const TComponent*>{&click, &hover, &drag, &list, &ok})
        d.project.AddObject("MainPage", *object);
    d.Start();

    const QString window = WaitForWindow("Menu");
    ASSERT_FALSE(window.isEmpty()) << "the menu did not come up";
    // The window has its place and its page is drawn once the hover label shows white there.
    QPoint origin;
    ASSERT_TRUE(WaitUntil([&] {
        origin = WindowPosition(window);
        return ScreenPixel(origin + QPoint(152, 12)) == QColor(Qt::white);
    })) << "the hover label never showed at " << origin.x() << "," << origin.y() << ": "
        << ScreenPixel(origin + QPoint(152, 12)).name().toStdString();

    // Hover: the label's colour follows the pointer.
    PointAt(window, 180, 25);
    EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(origin + QPoint(152, 12)) == QColor(Qt::red); }))
        << ScreenPixel(origin + QPoint(152, 12)).name().toStdString();
    PointAt(window, 290, 190);
    EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(origin + QPoint(152, 12)) == QColor(Qt::white); }))
        << ScreenPixel(origin + QPoint(152, 12)).name().toStdString();

    // Clicks: exactly one request each.
    ClickAt(window, 30, 20);
    ASSERT_TRUE(WaitUntil([&] { return d.Requests().size() >= 1; }));
    ClickAt(window, 40, 50 + 2 + 18 * 2 + 9);
    ASSERT_TRUE(WaitUntil([&] { return d.Requests().size() >= 2; }));
    QThread::msleep(500);
    EXPECT_EQ(d.Requests(), (QStringList{"https://example.com/label", "https://example.com/item2"}));

    // A press-drag on the label that moves its window.
    PointAt(window, 170, 70);
    Xdo({"mousedown", "1"});
    for (int step = 1; step <= 5; ++step) {
        Xdo({"mousemove_relative", "--", "8", "6"});
        QThread::msleep(50);
    }
    Xdo({"mouseup", "1"});
    QPoint moved;
    WaitUntil([&] {
        moved = WindowPosition(window) - origin;
        return std::abs(moved.x() - 40) <= 4 && std::abs(moved.y() - 30) <= 4;
    });
    EXPECT_NEAR(moved.x(), 40, 4) << moved.x() << "," << moved.y();
    EXPECT_NEAR(moved.y(), 30, 4) << moved.x() << "," << moved.y();

    // The OK button closes the menu, which ends the program; its action never runs.
    ClickAt(window, 190, 135);
    EXPECT_TRUE(d.player.waitForFinished(10000));
    EXPECT_EQ(d.Requests().size(), 2);
}

TEST(PlayerMouse, ASecurityPageRefusesAWrongAnswerAndOpensTheMenuOnTheRightOne)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    E2eDisc d;
    d.project.AddPage("MainPage", "Menu");
    d.project.AddPage("SecurityPage", "Security");
    TMEdit edit(nullptr);
    Place(edit, "Edit1", 10, 10, 150, 24);
    edit.SetText("");
    edit.AccurateText = "Secret";
    edit.ErrorCaption = "Try again.";
    edit.ErrorInformation = "WrongAnswer";
    TMButton submit(nullptr);
    Place(submit, "Submit", 10, 50, 80, 30);
    submit.SetCaption("Submit");
    submit.ButtomType = "Submit";
    d.project.AddObject("SecurityPage", edit);
    d.project.AddObject("SecurityPage", submit);
    d.Start();

    const QString page = WaitForWindow("Security");
    ASSERT_FALSE(page.isEmpty()) << "the security page did not come up";
    QThread::msleep(300);
    ClickAt(page, 60, 20);
    Xdo({"type", "--delay", "20", "nope"});
    ClickAt(page, 50, 65);
    const QString box = WaitForWindow("WrongAnswer");
    ASSERT_FALSE(box.isEmpty()) << "no box titled with the entry's ErrorInformation";
    EXPECT_TRUE(WaitForWindow("Menu", 500).isEmpty());
    Xdo({"key", "--window", box, "Return"});
    ASSERT_TRUE(WaitUntil([&] { return XdoSearch("^WrongAnswer$").isEmpty(); }));

    ClickAt(page, 60, 20);
    Xdo({"key", "ctrl+a"});
    Xdo({"type", "--delay", "20", "Secret"});
    ClickAt(page, 50, 65);
    EXPECT_FALSE(WaitForWindow("Menu").isEmpty()) << "the right answer did not open the menu";
    EXPECT_EQ(d.player.state(), QProcess::Running);
}

}  // namespace

}  // namespace player_mouse_e2e
