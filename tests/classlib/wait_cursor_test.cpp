/*
 * Checks that TWaitCursor shows Qt's wait cursor as the application override, and that nested
 * instances undo it in step, even when one is destroyed by an exception unwinding its scope.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <stdexcept>

#include "classlib/Screen.h"
#include "tests/support/TestApp.h"

namespace {

bool Waiting()
{
    // True only while the top override cursor has the wait shape; with no override at all it is
    // false.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// Work that throws must not leave the whole program showing the hourglass.
TEST(WaitCursor, TheHourglassGoesWhenTheWorkEndsEvenByAnError)
{
    TestApp();
    ASSERT_FALSE(Waiting());
    {
        TWaitCursor outer;
        EXPECT_TRUE(Waiting());
        try {
            TWaitCursor inner;
            throw std::runtime_error("listing failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(Waiting()) << "the outer wait still covers its work";
    }
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
