// Selection handles on a design page, offscreen:
// 1. One drag step of 200 selected objects (their 200 drag rectangles computed and the overlay
//    repainted whole, over the 200 objects beneath it) against painting 200 dotted outlines straight
//    into an image of the page's size, and against repainting the same page with no outlines (what
//    the objects beneath cost). Runs taken in turns; min, median, max and the ratio of the medians.
// 2. Idle cost of a page holding 5,000 objects with their selection handles (the handle timer
//    running) against a bare Qt window, each left to the event loop for 3 s: CPU time and voluntary
//    context switches of the process.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <sys/resource.h>

#include <cstdio>
#include <vector>

#include "bench/BenchStats.h"
#include "designer/DesignOverlay.h"
#include "designer/EditForm.h"
#include "designer/Mover.h"
#include "designer/Resizer.h"
#include "objects/ComponentClasses.h"
#include "objects/MyLabel.h"
#include "tests/support/FakeEditFormHost.h"

namespace {

struct Page {
    FakeEditFormHost host;
    TForm area{nullptr};
    TEditForm* form;

    explicit Page(int objects, int columns)
    {
        area.SetBorderStyle(bsNone);
        area.SetBounds(0, 0, 820, 620);
        form = new TEditForm(nullptr, host);
        host.AddCurrentPage("Main", form);
        form->SetParent(&area);
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 800, 600);
        for (int i = 0; i < objects; ++i) {
            auto* label = new TMLabel(form);
            label->SetParent(form);
            label->SetBounds(i % columns * (800 / columns), i / columns * 12 % 590, 800 / columns - 2, 10);
            form->Resizer1->AddMover(label, false, false, "None", "");
        }
        area.Show();
        form->Show();
        QCoreApplication::processEvents();
    }
};

double DragSteps(Page& page, int steps)
{
    TResizer& r = *page.form->Resizer1;
    for (TMover* m : r.Movers()) {
        m->Selected = true;
        m->Moving = true;
        m->StartRect = m->DragRect = BoundsRect(m->Left(), m->Top(), m->Width(), m->Height());
    }
    r.StartX = r.StartY = 0;
    return bench::Milliseconds([&] {
               for (int s = 1; s <= steps; ++s) {
                   r.MoverMouseMove(r.Movers()[0], 0, s % 40, s % 30);
                   page.form->Overlay->repaint();  // the outlines, over the page beneath them
               }
           }) /
           steps;
}

// The same page repainted without outlines: what the screen costs with nothing moving.
double RepaintPage(Page& page, int steps)
{
    return bench::Milliseconds([&] {
               for (int s = 1; s <= steps; ++s)
                   page.form->Overlay->repaint();
           }) /
           steps;
}

double PaintOutlines(int count, int steps)
{
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    return bench::Milliseconds([&] {
               for (int s = 1; s <= steps; ++s) {
                   QPainter p(&image);
                   p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                   p.setPen(QPen(QColor(192, 192, 192), 1, Qt::DotLine));
                   for (int i = 0; i < count; ++i)
                       p.drawRect(i % 10 * 80 + s % 40, i / 10 * 12 + s % 30, 78, 10);
               }
           }) /
           steps;
}

struct Usage {
    double cpuMs;
    long switches;
};

Usage Now()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {u.ru_utime.tv_sec * 1e3 + u.ru_utime.tv_usec / 1e3 + u.ru_stime.tv_sec * 1e3 + u.ru_stime.tv_usec / 1e3,
            u.ru_nvcsw};
}

Usage Idle(int ms)
{
    const Usage a = Now();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    const Usage b = Now();
    return {b.cpuMs - a.cpuMs, b.switches - a.switches};
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitComponentClasses();

    {
        Page page(200, 10);
        constexpr int kRuns = 7, kSteps = 50;
        std::vector<double> drag, paint, still;
        for (int r = 0; r < kRuns; ++r) {
            drag.push_back(DragSteps(page, kSteps));
            paint.push_back(PaintOutlines(200, kSteps));
        }
        for (TMover* m : page.form->Resizer1->Movers())
            page.form->Overlay->HideOutline(m);
        for (int r = 0; r < kRuns; ++r)
            still.push_back(RepaintPage(page, kSteps));
        const bench::Spread d = bench::SpreadOf(drag), p = bench::SpreadOf(paint), q = bench::SpreadOf(still);
        std::printf("drag step, 200 selected objects:  min %7.3f  median %7.3f  max %7.3f ms\n", d.Min, d.Median, d.Max);
        std::printf("painting 200 outlines on a bitmap: min %7.3f  median %7.3f  max %7.3f ms   ratio %.2f\n", p.Min,
                    p.Median, p.Max, bench::Ratio(d.Median, p.Median));
        std::printf("repainting the page, no outlines:  min %7.3f  median %7.3f  max %7.3f ms   ratio %.2f\n", q.Min,
                    q.Median, q.Max, bench::Ratio(d.Median, q.Median));
    }
    {
        QWidget bare;
        bare.resize(800, 600);
        bare.show();
        QCoreApplication::processEvents();
        const Usage b = Idle(3000);
        bare.hide();
        Page page(5000, 20);
        page.form->Resizer1->Movers()[0]->Selected = true;  // one selection, as a user leaves it
        const Usage p = Idle(3000);
        std::printf("idle 3 s, bare Qt window:         cpu %7.1f ms  voluntary switches %5ld\n", b.cpuMs, b.switches);
        std::printf("idle 3 s, page with 5,000 objects: cpu %7.1f ms  voluntary switches %5ld   cpu ratio %.1f\n",
                    p.cpuMs, p.switches, b.cpuMs > 0 ? p.cpuMs / b.cpuMs : 0.0);
    }
    return 0;
}
