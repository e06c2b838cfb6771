// The design commands on a large page, offscreen, each against the bare work it is made of, runs
// taken in turns (min, median, max and the ratio of the medians):
// 1. Select All on 2,000 objects (marks, selection types, publishing) against setting 2,000 marks.
// 2. Align Left of 2,000 selected objects (reference, bounds of object and handle) against setting
//    the 2,000 objects' bounds directly.
// 3. Bring to Front of one object among 2,000, handles restacked, against one raw raise().
// 4. Paste of 500 copied objects (names, handles, name lists, selection) against 500 bare clone
//    calls onto a plain form.
#include <QApplication>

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
#include "objects/ObjectClones.h"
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
    TResizer& resizer = *page.form->Resizer1;

    std::vector<double> ours, bare;
    for (int run = 0; run < kRuns; ++run) {
        for (TMover* m : resizer.Movers())
            m->Selected = false;
        ours.push_back(bench::Milliseconds([&] { page.commands.SelectAll(); }));
        bare.push_back(bench::Milliseconds([&] {
            for (TMover* m : resizer.Movers())
                m->Selected = !m->Selected;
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
            for (TMover* m : resizer.Movers()) {
                TControl* o = m->Control();
                o->SetBounds(run + 1, o->Top(), o->Width(), o->Height());
            }
        }));
    }
    Report("Align Left, 2,000 objects", ours, bare);

    ours.clear();
    bare.clear();
    for (int run = 0; run < kRuns; ++run) {
        page.host.Mover = resizer.Movers()[static_cast<size_t>(run * 97 % 2000)];
        ours.push_back(bench::Milliseconds([&] { page.commands.BringToFront(); }));
        TControl* other = resizer.Movers()[static_cast<size_t>(run * 89 % 2000)]->Control();
        bare.push_back(bench::Milliseconds([&] { other->raise(); }));
    }
    Report("Bring to Front among 2,000", ours, bare);

    // Paste: 500 objects copied, then pasted onto a page that holds only them; against 500 bare
    // clone calls of the same objects onto a plain form.
    ours.clear();
    bare.clear();
    for (int run = 0; run < kRuns; ++run) {
        Page small(500);
        for (TMover* m : small.form->Resizer1->Movers())
            m->Selected = true;
        small.commands.CopySelection();
        ours.push_back(bench::Milliseconds([&] { small.commands.PasteSelection(); }));
        TForm plain(nullptr);
        std::vector<TControl*> sources = small.commands.ClipboardControls();
        int n = 0;
        bare.push_back(bench::Milliseconds([&] {
            for (TControl* source : sources) {
                TControl* clone = KindInfo(okLabel)->Clone(source->Left() + 8, source->Top() + 8, *source, plain);
                clone->SetName("Copy" + std::to_string(++n));
                clone->SetParent(&plain);
            }
        }));
    }
    Report("Paste of 500 objects", ours, bare);
    DoneComponentClasses();
    return 0;
}
