// The design commands on a large page, offscreen, each against the same work done by Qt alone on
// a plain widget holding as many plain labels (nothing of ours runs in the baseline), runs taken in
// turns (min, median, max and the ratio of the medians):
// 1. Select All on 2,000 objects (marks, selection types, publishing) against marking 2,000 plain
//    labels and asking each to repaint.
// 2. Align Left of 2,000 selected objects (reference, bounds of object and handle) against setting
//    2,000 plain labels' geometry.
// 3. Bring to Front of one object among 2,000, handles restacked, against raise() of one plain label.
// 4. Paste of 500 copied objects (names, handles, name lists, selection) against making 500 plain
//    labels with the same texts and places on a plain widget.
#include <QApplication>
#include <QLabel>

#include <cstdio>
#include <vector>

#include "bench/BenchStats.h"
#include "designer/CopyControlForm.h"
#include "designer/DesignCommands.h"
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
    std::vector<QPointer<TControl>> clipboard;
    TCopyControlForm parking{nullptr};
    TDesignCommands commands{host, clipboard, parking};

    explicit Page(int objects)
    {
        area.SetBorderStyle(bsNone);
        area.SetBounds(0, 0, 820, 620);
        form = new TEditForm(nullptr, host);
        host.AddCurrentPage("Main", form);
        host.Resizer = form->Resizer1;
        form->SetParent(&area);
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 800, 600);
        for (int i = 0; i < objects; ++i) {
            auto* label = new TMLabel(form);
            label->SetName("Label" + std::to_string(i + 1));
            label->SetParent(form);
            label->SetBounds(i % 40 * 20 + 5, i / 40 * 12 % 590, 18, 10);
            form->Resizer1->AddMover(label, false, false, "None", label->Name());
        }
        area.Show();
        form->Show();
        QCoreApplication::processEvents();
    }
    ~Page() { delete form; }
};

// The baseline's page: a plain widget with plain labels where the design page has its objects.
struct PlainPage {
    QWidget area;
    std::vector<QLabel*> labels;

    explicit PlainPage(int objects)
    {
        area.resize(800, 600);
        for (int i = 0; i < objects; ++i) {
            auto* label = new QLabel(QString("Label%1").arg(i + 1), &area);
            label->setGeometry(i % 40 * 20 + 5, i / 40 * 12 % 590, 18, 10);
            labels.push_back(label);
        }
        area.show();
        QCoreApplication::processEvents();
    }
};

void Report(const char* name, const std::vector<double>& ours, const std::vector<double>& bare)
{
    const bench::Spread a = bench::SpreadOf(ours), b = bench::SpreadOf(bare);
    std::printf("%-34s ours %8.2f ms (min %.2f, max %.2f)   bare %8.2f ms (min %.2f, max %.2f)   ratio %.1f\n", name,
                a.Median, a.Min, a.Max, b.Median, b.Min, b.Max, bench::Ratio(a.Median, b.Median));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitComponentClasses();
    RegisterComponentClasses(TAllComponentClass);
    constexpr int kRuns = 7;
    Page page(2000);
    PlainPage plain(2000);
    TResizer& resizer = *page.form->Resizer1;

    std::vector<double> ours, bare;
    for (int run = 0; run < kRuns; ++run) {
        for (TMover* m : resizer.Movers())
            m->Selected = false;
        ours.push_back(bench::Milliseconds([&] { page.commands.SelectAll(); }));
        bare.push_back(bench::Milliseconds([&] {
            for (QLabel* label : plain.labels) {
                label->setProperty("selected", run % 2 == 0);
                label->update();
            }
        }));
    }
    Report("Select All, 2,000 objects", ours, bare);

    ours.clear();
    bare.clear();
    for (TMover* m : resizer.Movers())
        m->Selected = true;
    for (int run = 0; run < kRuns; ++run) {
        for (size_t i = 0; i < resizer.Movers().size(); ++i)
            resizer.Movers()[i]->Control()->SetLeft(static_cast<int>(i % 40) * 20 + 5 + run);
        ours.push_back(bench::Milliseconds([&] { page.commands.AlignSelection(TAlignCommand::Left); }));
        bare.push_back(bench::Milliseconds([&] {
            for (QLabel* label : plain.labels)
                label->setGeometry(run + 1, label->y(), label->width(), label->height());
        }));
    }
    Report("Align Left, 2,000 objects", ours, bare);

    ours.clear();
    bare.clear();
    for (int run = 0; run < kRuns; ++run) {
        page.host.Mover = resizer.Movers()[static_cast<size_t>(run * 97 % 2000)];
        ours.push_back(bench::Milliseconds([&] { page.commands.BringToFront(); }));
        QLabel* other = plain.labels[static_cast<size_t>(run * 97 % 2000)];
        bare.push_back(bench::Milliseconds([&] { other->raise(); }));
    }
    Report("Bring to Front among 2,000", ours, bare);

    // Paste: 500 objects copied, then pasted onto a page that holds only them; against 500 plain
    // labels made with the same texts, one grid step on, on a plain widget.
    ours.clear();
    bare.clear();
    for (int run = 0; run < kRuns; ++run) {
        Page small(500);
        for (TMover* m : small.form->Resizer1->Movers())
            m->Selected = true;
        small.commands.CopySelection();
        ours.push_back(bench::Milliseconds([&] { small.commands.PasteSelection(); }));
        PlainPage target(0);
        std::vector<std::pair<QString, QRect>> sources;
        for (TControl* source : small.commands.ClipboardControls())
            sources.emplace_back(QString::fromStdString(source->Name()),
                                 QRect(source->Left() + 8, source->Top() + 8, source->Width(), source->Height()));
        bare.push_back(bench::Milliseconds([&] {
            for (const auto& [text, place] : sources) {
                auto* label = new QLabel(text, &target.area);
                label->setGeometry(place);
                label->show();
            }
        }));
    }
    Report("Paste of 500 objects", ours, bare);
    DoneComponentClasses();
    return 0;
}
