// Time to draw one 640 x 480 transition frame, per style, beside a plain QPainter::drawImage of
// a picture of that size. Goals: within 10 times the plain drawing, and well under the default
// frame delay of 40 ms.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "packs/TransitionFrame.h"
#include "packs/TransitionNames.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

QImage Picture(int w, int h, bool checks)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, checks ? (((x / 40 + y / 40) % 2) ? qRgb(240, 200, 40) : qRgb(200, 60, 20))
                                        : qRgb(30, x * 255 / w, 150));
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    constexpr int kW = 640, kH = 480;
    constexpr int kFrames = 50;  // a transition at Step 2, every frame of the way
    const QImage before = Picture(kW, kH, false), after = Picture(kW, kH, true);
    QImage frame(kW, kH, QImage::Format_RGB32);

    // Other programs share the machine, so each figure is the best of a few runs.
    constexpr int kRuns = 3;

    // The plain drawing: the new picture drawn whole onto the frame.
    auto plainDraw = [&] {
        const int rounds = 200;
        const auto start = Clock::now();
        for (int i = 0; i < rounds; ++i) {
            QPainter painter(&frame);
            painter.drawImage(0, 0, i % 2 ? after : before);
        }
        return Milliseconds(Clock::now() - start) / rounds;
    };
    std::printf("QPainter::drawImage %dx%d, timed in turns with each style\n\n", kW, kH);
    std::printf("%-70s %9s %9s %8s\n", "style", "first ms", "mean ms", "x plain");

    // The first frame of a transition may prepare what its later frames reuse, so both are
    // shown; the mean over the whole transition is what a frame costs.
    double worst = 0, worstRatio = 0;
    int within10 = 0, under40 = 0;
    for (int style = 1; style <= kTransitionStyleCount; ++style) {
        double first = 1e9, ms = 1e9, plain = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            plain = std::min(plain, plainDraw());
            // A seed of its own makes each run a new transition, first frame included.
            const uint32_t seed = 1234 + uint32_t(run);
            const auto start = Clock::now();
            for (int k = 1; k <= kFrames; ++k) {
                DrawTransitionFrame(before, after, style, double(k) / (kFrames + 1), false, seed, frame);
                if (k == 1)
                    first = std::min(first, Milliseconds(Clock::now() - start));
            }
            ms = std::min(ms, Milliseconds(Clock::now() - start) / kFrames);
        }
        worst = std::max(worst, ms);
        worstRatio = std::max(worstRatio, ms / plain);
        within10 += ms <= 10 * plain;
        under40 += first < 40 && ms < 40;
        std::printf("%-70s %9.3f %9.3f %8.1f\n", TransitionStyleName(style).c_str(), first, ms, ms / plain);
    }
    std::printf("\nslowest style: %.3f ms a frame; highest ratio %.1f x plain; within 10 x plain: %d of %d; every frame under 40 ms: "
                "%d of %d\n",
                worst, worstRatio, within10, kTransitionStyleCount, under40, kTransitionStyleCount);
    return 0;
}
