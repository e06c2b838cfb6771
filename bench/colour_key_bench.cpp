// The see-through key colour of a page of 500 objects: what cutting the whole window costs (at a
// resize), and what one object's new look costs with the region following it, beside the same page
// without a key colour and beside cutting the whole window again at every change. A new look that
// stays clear of the key colour leaves the window's region as it was; one that takes the key
// colour changes it. Fifty new looks in one turn are cut once.
#include <QApplication>
#include <QWindow>
#include <cstdio>
#include <vector>

#include "bench/BenchStats.h"
#include "classlib/Application.h"
#include "objects/ComponentClasses.h"
#include "objects/MyLabel.h"
#include "platform/WindowShape.h"
#include "player/AutoRunForm.h"

namespace {

constexpr int kObjects = 500;
constexpr int kTurns = 200;

struct Page {
    TPlayerSession session;
    TAutoRunForm* window = nullptr;
    std::vector<TMLabel*> labels;

    explicit Page(bool keyed)
    {
        session.ExeFileName = "autorun.exe";
        window = new TAutoRunForm(&Application(), session);  // freed with the application
        window->SetName(keyed ? "Keyed" : "Plain");
        window->PageRecord.TransparentColor = keyed;
        window->PageRecord.TransparentColorValue = clLime;
        window->PageRecord.BackColor = window->PageRecord.GradualColor = clLime;
        window->PageRecord.GradualStyle = "None";
        window->PageRecord.Shadow = false;
        for (int i = 0; i < kObjects; ++i) {
            auto* label = new TMLabel(nullptr);
            label->SetParent(window);
            label->SetCaption("");
            label->SetTransparent(false);
            label->SetColor(clWhite);
            label->SetBounds(i % 25 * 40 + 2, i / 25 * 30 + 2, 36, 26);
            label->SetVisible(true);
            labels.push_back(label);
        }
        window->SetBounds(0, 0, 1004, 604);
        window->Show();
        Settle();
    }

    // Runs the queue until the paints, and the cut that follows them, are done.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitApplication();
    InitComponentClasses();

    Page keyed(true), plain(false);
    const QRgb key = ToQColor(clLime).rgb();
    int round = 0;
    // One object's new look, drawn; `to` is the look it takes every other time.
    auto change = [&](Page& page, TColor to) {
        return [&page, to, &round] {
            TMLabel* label = page.labels[size_t(round++ % kObjects)];
            label->SetColor(label->Color() == clWhite ? to : clWhite);
            Page::Settle();
        };
    };
    auto fifty = [&](Page& page) {
        return [&page, &round] {
            for (int i = 0; i < 50; ++i) {
                TMLabel* label = page.labels[size_t(round++ * 7 % kObjects)];
                label->SetColor(label->Color() == clWhite ? clLime : clWhite);
            }
            Page::Settle();
        };
    };

    // The figures count only if the region follows: an object taking the key colour leaves it.
    {
        TMLabel* first = keyed.labels.front();
        const QPoint inside(first->Left() + 5, first->Top() + 5);
        first->SetColor(clLime);
        Page::Settle();
        const bool left = !keyed.window->windowHandle()->mask().contains(inside);
        first->SetColor(clWhite);
        Page::Settle();
        if (!left || !keyed.window->windowHandle()->mask().contains(inside)) {
            std::printf("the window's region does not follow its objects: no figures\n");
            return 1;
        }
    }
    const std::vector<bench::Spread> s = bench::MillisecondsInTurns(
        kTurns, {
                    {[&] { keyed.window->ApplyColourKey(); }},                       // whole window cut
                    {change(plain, clRed)},                                           // no key colour
                    {change(keyed, clRed)},                                           // keyed, clear of the key
                    {change(keyed, clLime)},                                          // keyed, takes the key
                    {[&] {                                                            // the whole cut each time
                         change(plain, clLime)();
                         platform::SetWindowRegion(plain.window,
                                                   platform::ImageToRegion(plain.window->grab().toImage(), key).value_or(QRegion()));
                     }},
                    {fifty(plain)},
                    {fifty(keyed)},
                });
    const char* names[] = {"whole window cut (at a resize)",
                           "one new look, no key colour",
                           "one new look, keyed, clear of the key colour",
                           "one new look, keyed, taking the key colour",
                           "one new look, whole window cut again each time",
                           "50 new looks in one turn, no key colour",
                           "50 new looks in one turn, keyed"};
    std::printf("page of %d objects, %d turns; milliseconds\n", kObjects, kTurns);
    std::printf("%-50s %8s %8s %8s\n", "", "min", "median", "max");
    for (size_t i = 0; i < s.size(); ++i)
        std::printf("%-50s %8.3f %8.3f %8.3f\n", names[i], s[i].Min, s[i].Median, s[i].Max);
    std::printf("one keyed new look costs %.2f times the plain one; cutting the whole window each time would cost "
                "%.1f times\n",
                bench::Ratio(s[3].Median, s[1].Median), bench::Ratio(s[4].Median, s[1].Median));
    DoneApplication();
    return 0;
}
