// The progress bar in a loop that serves no messages (a conversion of thousands of files): each
// step that changes what the bar shows is drawn at once, and a step that changes no pixel costs no
// drawing, so the loop never waits for the window system at every step.
#include <gtest/gtest.h>

#include <QEvent>
#include <QProgressBar>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>

#include "classlib/Forms.h"
#include "classlib/ProgressBar.h"
#include "tests/support/TestApp.h"

namespace {

struct PaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        Paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST(ProgressBar, StepsThatChangeNoPixelDrawNothingAndTheLastStepShows)
{
    TestApp();
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 100);
    TProgressBar bar(&form);
    bar.SetParent(&form);
    bar.SetBounds(10, 10, 361, 16);
    form.Show();
    QElapsedTimer waited;
    waited.start();
    while (!(form.windowHandle() && form.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(form.windowHandle() && form.windowHandle()->isExposed()) << "the window was not shown within 5 s";
    QCoreApplication::processEvents();
    auto* inner = bar.findChild<QProgressBar*>();
    ASSERT_NE(inner, nullptr);
    PaintCounter counter;
    inner->installEventFilter(&counter);

    constexpr int kFiles = 20000;
    for (int f = 0; f < kFiles; ++f) {
        bar.SetMax(kFiles);
        bar.SetPosition(f + 1);
    }
    // No more drawings than the bar has pixels to fill, and the new range was drawn at once.
    EXPECT_GE(counter.Paints, 1);
    EXPECT_LE(counter.Paints, 361) << "drawn at steps that change nothing";
    EXPECT_EQ(inner->value(), kFiles);
    EXPECT_EQ(inner->maximum(), kFiles);

    // An equal Min and Max is an empty bar, not Qt's busy one.
    bar.SetMax(0);
    EXPECT_EQ(inner->maximum(), 1);
    EXPECT_EQ(inner->value(), 0);
}

}  // namespace
