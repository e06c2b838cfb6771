/*
 * Tests the class library's hint window and the application-wide hint manager inside a running
 * test application. They cover the size the window works out for a text, which window class the
 * manager builds when hints are switched on, and how a mouse move, a Qt tool-tip event and a click
 * drive the hint shown under the pointer. Every test starts with TestApp. The manager is shared by
 * all tests, so a test that changes its window class or its pauses puts them back at the end.
 */
#include "classlib/HintWindow.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

#include "classlib/Forms.h"
#include "classlib/StdLabel.h"
#include "tests/support/TestApp.h"

namespace {

// Adds nothing to THintWindow, so a dynamic_cast to it shows whether the manager built its window
// from the class put in HintWindowClass.
class TOwnHint : public THintWindow {
public:
    using THintWindow::THintWindow;
};

// Runs the event loop in slices of up to 20 ms until the condition holds or about 2000 ms have
// passed. It then checks the condition once more, so a condition that turns true during the last
// slice still counts.
bool WaitFor(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

TEST(HintWindow, TheHintRectangleIsTheWrappedTextWidenedBySixAndHeightenedByTwo)
{
    TestApp();
    THintWindow window(nullptr);
    const QFontMetrics metrics(window.CanvasFont.ToQFont());
    // The expected rectangle is Qt's own word-wrapped bounding box at the same 800-pixel limit,
    // grown by the padding; a text box of 70 by 16 must give QRect(0, 0, 76, 18).
    const QRect text = metrics.boundingRect(QRect(0, 0, 800, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, "A hint & more");
    EXPECT_EQ(window.CalcHintRect(800, "A hint & more"), QRect(0, 0, text.width() + 6, text.height() + 2));
    // With a 60-pixel limit the four words wrap onto more than two lines, while the width stays
    // within the limit plus the 6 pixels of padding.
    const QRect narrow = window.CalcHintRect(60, "word word word word");
    EXPECT_LE(narrow.width(), 66);
    EXPECT_GT(narrow.height(), metrics.lineSpacing() * 2);
}

TEST(HintWindow, SwitchingHintsOnMakesAWindowOfTheHintWindowClass)
{
    TestApp();
    TApplicationHints& hints = ApplicationHints();
    // The window is only made when hints are switched on, so the class goes into the global slot
    // before SetShowHint(true).
    HintWindowClass() = HintWindowClassOf<TOwnHint>();
    hints.SetShowHint(false);
    EXPECT_EQ(hints.HintWindow(), nullptr);
    // The colour is set while hints are off and no window exists; the window made afterwards must
    // still take it.
    hints.SetHintColor(clAqua);
    hints.SetShowHint(true);
    ASSERT_NE(dynamic_cast<TOwnHint*>(hints.HintWindow()), nullptr);
    EXPECT_EQ(hints.HintWindow()->Owner(), &Application());
    EXPECT_EQ(hints.HintWindow()->Color(), clAqua);
    hints.SetHintColor(clInfoBk);
    EXPECT_EQ(hints.HintWindow()->Color(), clInfoBk);

    HintWindowClass() = HintWindowClassOf<THintWindow>();
    // Switching hints off and on again rebuilds the window, so the restored class takes effect for
    // the tests that follow.
    hints.SetShowHint(false);
    hints.SetShowHint(true);
    EXPECT_EQ(dynamic_cast<TOwnHint*>(hints.HintWindow()), nullptr);
}

// Shows `form` borderless and puts a label on it with a short and a long hint.
TLabel* ShownHintedLabel(TForm& form)
{
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 0, 400, 300);
    form.Show();
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetBounds(50, 50, 100, 30);
    label->SetHint("Short|Long help");
    label->SetShowHint(true);
    return label;
}

TEST(HintWindow, TheManagerShowsTheShortHintUnderThePointerAfterItsPause)
{
    TestApp();
    TApplicationHints& hints = ApplicationHints();
    // A pause of 0 lets the hint appear on the next turn of the event loop, and the long hide
    // pause keeps it on screen while WaitFor polls.
    hints.HintPause = 0;
    hints.HintHidePause = 60000;
    auto* form = new TForm(&Application());
    TLabel* label = ShownHintedLabel(*form);
    const QPoint local(10, 10);
    const QPoint global = label->mapToGlobal(local);
    // The real cursor is moved as well as the event being sent, because the manager looks the
    // pointer up after the events at hand are handled.
    QCursor::setPos(global);

    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(global), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &move);
    ASSERT_TRUE(WaitFor([&] { return hints.HintWindow() && hints.HintWindow()->Visible(); }));
    THintWindow* window = hints.HintWindow();
    EXPECT_EQ(window->Caption(), "Short");
    // The hint's top-left corner is the pointer's screen position moved 20 pixels down: a pointer
    // at (60, 60) puts the hint at (60, 80).
    EXPECT_EQ(window->Left(), global.x());
    EXPECT_EQ(window->Top(), global.y() + 20);
    // The window is sized by CalcHintRect at an 800-pixel limit, using only the part of the hint
    // before the '|'.
    EXPECT_EQ(QSize(window->Width(), window->Height()), window->CalcHintRect(800, "Short").size());

    // Qt's own tool tip never shows; a click hides the hint.
    QHelpEvent help(QEvent::ToolTip, local, global);
    // sendEvent returns true when the tool-tip event was taken as handled, which keeps Qt from
    // showing its own tip.
    EXPECT_TRUE(QCoreApplication::sendEvent(label, &help));
    EXPECT_FALSE(QToolTip::isVisible());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(global), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &press);
    EXPECT_FALSE(window->Visible());

    delete form;
    // The manager's pauses go back to the values the other tests expect.
    hints.HintPause = 500;
    hints.HintHidePause = 2500;
}

// The pointer is looked up once the events at hand are handled; a click that comes before that
// still ends the hint the move would have begun.
TEST(HintWindow, AClickRightAfterAMoveShowsNoHint)
{
    TestApp();
    TApplicationHints& hints = ApplicationHints();
    // A long pause keeps any hint from appearing while the pointer is placed and the first click
    // settles.
    hints.HintPause = 60000;
    auto* form = new TForm(&Application());
    TLabel* label = ShownHintedLabel(*form);
    const QPoint local(10, 10);
    const QPoint global = label->mapToGlobal(local);
    // Two turns of the event loop: any look-up that events left, then any hint that it started.
    auto settle = [] {
        bool settled = false;
        // The outer timer fires after the events already queued, and the inner one after anything
        // that turn queued. Only then does settled become true.
        QTimer::singleShot(0, [&] { QTimer::singleShot(0, [&] { settled = true; }); });
        return WaitFor([&] { return settled; });
    };
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(global), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The pointer is put over the label first, and the hint its coming there began is ended.
    QCursor::setPos(global);
    ASSERT_TRUE(settle());
    QCoreApplication::sendEvent(label, &press);
    ASSERT_TRUE(settle());
    // From here on a hint would show at once, so only the click can keep it away.
    hints.HintPause = 0;

    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(global), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &move);
    // The press follows the move with no turn of the event loop in between, so it arrives before
    // the deferred pointer look-up runs.
    QCoreApplication::sendEvent(label, &press);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(hints.HintWindow() && hints.HintWindow()->Visible());

    delete form;
    hints.HintPause = 500;
}

}  // namespace
