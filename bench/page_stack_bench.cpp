// How much of the main thread's stack the first paint of a page of n objects takes, in the
// designer (its real main window, the page's labels with their movers, all selected so that their
// handles are drawn too) and in the player (the page window with its labels). The toolkit paints
// overlapping siblings by recursion, one level each, so the depth grows with the page: the figures
// give the bytes each object costs and the page size at which the paint would take a quarter of the
// stack, which is what the page object limit (project/PageLimits.h) is set against. Beside them,
// measured in the same run, plain Qt: a widget holding the same overlapping labels as QLabels, which
// shows how much of each figure is the toolkit's own recursion.
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/page_stack_bench
#include <sys/resource.h>

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

#include "bench/CompressedText.h"
#include "classlib/Application.h"
#include "classlib/ComponentText.h"
#include "designer/DesignerDialogs.h"
#include "designer/MainForm.h"
#include "designer/Mover.h"
#include "designer/Resizer.h"
#include "inspector/ObjectSelector.h"
#include "objects/ComponentClasses.h"
#include "objects/CustomHintLabel.h"
#include "objects/MyLabel.h"
#include "platform/Files.h"
#include "player/AutoRunForm.h"
#include "player/PageObjects.h"
#include "project/Compress.h"
#include "project/PageLimits.h"
#include "project/ProjectFile.h"

namespace {

// The deepest point any paint event reached below `top`, the stack's start in main().
uintptr_t g_top = 0;
uintptr_t g_deepest = UINTPTR_MAX;

class DeepestPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            volatile char here = 0;
            g_deepest = std::min(g_deepest, reinterpret_cast<uintptr_t>(&here));
        }
        return false;
    }
};

// Stack bytes taken by `paint`, measured from the stack's start in main().
template <typename Paint>
double StackKiB(Paint paint)
{
    g_deepest = UINTPTR_MAX;
    paint();
    return g_deepest == UINTPTR_MAX ? -1 : (g_top - g_deepest) / 1024.0;
}

// `count` overlapping labels as a page stores them, so that each paint reaches all of them.
AnsiString LabelsText(int count, const AnsiString& pageName)
{
    AnsiString text;
    for (int i = 0; i < count; ++i) {
        TMLabel label(nullptr);
        label.SetName("Label" + std::to_string(i + 1));
        label.SetCaption("L");
        label.SetBounds(4 + i % 40 * 18, 4 + i / 40 % 40 * 14, 40, 20);
        label.CommentName = label.Name();
        label.PageName = pageName;
        text += ComponentToText(label) + "\r\n";
    }
    return text;
}

void WriteProject(const AnsiString& folder, int objects)
{
    TCustomHintLabel settings(nullptr);
    TPageList list;
    platform::ForceDirectories(folder + "/AutoRunSrc");
    auto page = NewPageRecord(TPageDefaults::Folder);
    page->TabName = "MainPage";
    page->PageName = "Main";
    page->Width = 828;
    page->Height = 618;
    platform::WriteFileBytes(folder + "/AutoRunSrc/MainPage", Compressed(LabelsText(objects, page->PageName)));
    list.push_back(std::move(page));
    platform::WriteFileBytes(folder + "/AutoRunSrc/autorun.bin", Compressed(ProjectText(settings, list)));
}

double DesignerPaint(const AnsiString& root, int objects)
{
    WriteProject(root + "/project", objects);
    auto* form = new designer::TMainForm(&Application(), std::make_unique<TDesignerSession>(root + "/app"));
    TDesignerDialogs& dialogs = PlugDesignerDialogs(*form);
    PlugObjectInspector(*form, dialogs);
    form->SetBounds(0, 0, 1280, 960);
    form->Session().SetProjectFolder(root + "/project");
    form->Show();
    QCoreApplication::processEvents();
    TResizer& resizer = *form->Session().CurrentResizer;
    if (resizer.MoverCount() != objects) {
        std::fprintf(stderr, "the designer built %d of %d objects\n", resizer.MoverCount(), objects);
        return -1;
    }
    for (TMover* mover : resizer.Movers())
        mover->Selected = true;
    resizer.RefreshHandles();
    const double kib = StackKiB([&] { form->repaint(); });
    delete form;
    QCoreApplication::processEvents();
    return kib;
}

// The same labels in plain Qt, at the same places on a widget of the page's size.
double PlainPaint(int objects)
{
    QWidget page;
    page.resize(828, 618);
    for (int i = 0; i < objects; ++i)
        (new QLabel(QStringLiteral("L"), &page))->setGeometry(4 + i % 40 * 18, 4 + i / 40 % 40 * 14, 40, 20);
    page.show();
    QCoreApplication::processEvents();
    return StackKiB([&] { page.repaint(); });
}

double PlayerPaint(const AnsiString& root, int objects)
{
    TPlayerSession session;
    session.ExeFolder = root;
    session.ExeFileName = "autorun.exe";
    TAutoRunForm window(nullptr, session);
    window.SetClientWidth(828);
    window.SetClientHeight(618);
    BuildPageObjects(window, LabelsText(objects, "Main"), false);
    window.QWidget::show();
    QCoreApplication::processEvents();
    const double kib = StackKiB([&] { window.repaint(); });
    window.QWidget::hide();
    return kib;
}

}  // namespace

int main(int argc, char** argv)
{
    volatile char top = 0;
    g_top = reinterpret_cast<uintptr_t>(&top);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitApplication();
    InitComponentClasses();
    RegisterComponentClasses(TAllComponentClass);
    app.installEventFilter(new DeepestPaint);
    rlimit limit{};
    getrlimit(RLIMIT_STACK, &limit);
    const double stackKiB = limit.rlim_cur == RLIM_INFINITY ? 8192 : limit.rlim_cur / 1024.0;
    std::printf("main thread stack: %.0f KiB; page object limit now %d\n", stackKiB, kMaxPageObjects);
    std::printf("%-9s %8s %12s\n", "", "objects", "stack KiB");
    const int counts[] = {500, 1000, 2000, 4000};
    const std::pair<const char*, std::function<double(const AnsiString&, int)>> contenders[] = {
        {"plain Qt", [](const AnsiString&, int n) { return PlainPaint(n); }},
        {"designer", DesignerPaint},
        {"player", PlayerPaint},
    };
    for (const auto& [who, paint] : contenders) {
        double first = 0, last = 0;
        for (const int n : counts) {
            QTemporaryDir dir;
            const double kib = paint(dir.path().toStdString(), n);
            std::printf("%-9s %8d %12.1f\n", who, n, kib);
            std::fflush(stdout);
            if (n == counts[0])
                first = kib;
            last = kib;
        }
        const double perObject = (last - first) * 1024.0 / (counts[std::size(counts) - 1] - counts[0]);
        const double fixed = first - perObject * counts[0] / 1024.0;
        std::printf("%-9s %.0f bytes an object; a quarter of the stack at %.0f objects, all of it at %.0f\n", who,
                    perObject, (stackKiB / 4 - fixed) * 1024.0 / perObject, (stackKiB - fixed) * 1024.0 / perObject);
    }
    DoneApplication();
    return 0;
}
