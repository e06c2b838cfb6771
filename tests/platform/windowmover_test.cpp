/*
 * Checks the process-wide window mover in two ways. When the platform offers no system move,
 * StartMove falls back to dragging the window after the pointer until the button is released. A
 * scoped replacement records each StartMove call instead of dragging. When that scope ends, the
 * accessor hands out the system mover again.
 */
#include "platform/WindowMover.h"
#include "tests/support/RecordingWindowMover.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QMouseEvent>
#include <QWidget>


using namespace platform;

namespace {

// The offscreen platform answers StartMove without a system move, so any change of position seen
// here comes from the fallback.
TEST(WindowMover, FallsBackToFollowingTheMouseWhenTheSystemCannotMove)
{
    TestApp();
    QWidget window;
    window.setGeometry(100, 100, 50, 40);
    window.show();
    const QPoint start = QCursor::pos();
    const QPoint before = window.pos();
    WindowMover().StartMove(&window);  // the offscreen platform has no system move

    // The window shifts by the pointer's global displacement from where the move began, not by the
    // local position (1, 1). A move of (30, -20) from the cursor's start takes the window from
    // `before` to `before + (30, -20)`. The event reports the left button as held.
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(start + QPoint(30, -20)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &move);
    EXPECT_EQ(window.pos(), before + QPoint(30, -20));

    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(start + QPoint(30, -20)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
    // After the release, a further move of (90, 90) must leave the window where the drag ended.
    QMouseEvent later(QEvent::MouseMove, QPointF(1, 1), QPointF(start + QPoint(90, 90)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &later);
    EXPECT_EQ(window.pos(), before + QPoint(30, -20));  // the drag ended with the release
}

TEST(WindowMover, ATestRecordsMovesInsteadOfDragging)
{
    TestApp();
    QWidget window;
    {
        // While `fake` lives, WindowMover() returns the recording mover, so StartMove only appends
        // the window to Moves.
        ScopedWindowMover fake(std::make_unique<RecordingWindowMover>());
        WindowMover().StartMove(&window);
        // This cast holds only inside this block, where the recording mover is installed.
        auto& recording = static_cast<RecordingWindowMover&>(WindowMover());
        ASSERT_EQ(recording.Moves.size(), 1u);
        EXPECT_EQ(recording.Moves[0], &window);
    }
    // Once the scope is gone, the accessor must yield a SystemWindowMover again.
    EXPECT_NE(dynamic_cast<SystemWindowMover*>(&WindowMover()), nullptr);
}

}  // namespace
