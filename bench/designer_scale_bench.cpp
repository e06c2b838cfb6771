// The designer at scale, on its real main window shown: a page of 2,000 labels named as the
// designer names them (Label1 to Label2000) with the object selector filled, the commands run
// through their menu items as a click runs them. Each figure is set beside plain Qt doing the same
// work and nothing of ours (plain labels, frames and widgets):
// - Paste of 500 copied labels onto the page (the call): 500 labels and frames made, named, shown.
// - Bring to Front of one label (the call), on a fresh page, after a Select All and right after an
//   Align Left of ten others (whose handles include the page's lowest): raise() of a label, its frame and its eight handles among 2,000
//   labels and frames (and, after a Select All, 16,000 handle widgets).
// - Copy of 500 labels (the call): 500 widgets made.
// - A page switch away and back (the calls): the page's 2,000 texts and places stored, compressed,
//   the labels freed and made again from the inflated bytes.
// - Open of a project of 100 pages and 5,000 objects until its main window is painted: read() and
//   inflate of its files.
// - A click on one object of a page of 5,000, as the window system gives it to the window, until
//   what it changed is painted: the same click on one of 5,000 plain labels with their frames.
// - Bring to Front and Select All also report the area their repaints cover on the page, beside the
//   object's own area and the page's.
// - Select All of the 2,000 with their handles painted (the command and the page's overlay
//   painting its 16,000 handles), and the handles' painting alone: one widget painting 16,000
//   5 x 5 boxes.
// Runs are taken in turns; each figure is min, median and max, with the ratio of the medians.
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/designer_scale_bench [measure]
// where a measure (open, click, paste, copy, front, switch, selectall, handles) runs that one alone,
// for a profiler.
#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <QMouseEvent>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchStats.h"
#include "bench/CompressedText.h"
#include "classlib/Application.h"
#include "classlib/ComponentText.h"
#include "classlib/Dialogs.h"
#include "classlib/Menus.h"
#include "classlib/PageControl.h"
#include "classlib/StdLists.h"
#include "designer/DesignOverlay.h"
#include "designer/DesignerDialogs.h"
#include "designer/EditForm.h"
#include "designer/MainForm.h"
#include "designer/ObjectLibrary.h"
#include "designer/TemplateDialogs.h"
#include "inspector/ObjectSelector.h"
#include "designer/Mover.h"
#include "designer/Resizer.h"
#include "objects/ComponentClasses.h"
#include "objects/CustomHintLabel.h"
#include "objects/MyLabel.h"
#include "platform/Files.h"
#include "project/Compress.h"
#include "project/OpenProject.h"
#include "project/ProjectFile.h"

namespace {

constexpr int kObjects = 2000;
constexpr int kClickObjects = 5000;  // the page a click is timed on
constexpr int kPasted = 500;
constexpr int kRuns = 7;
constexpr int kAligned = 10;  // the objects an Align Left lines up before a Bring to Front

QRect PlaceOf(int i) { return QRect(4 + i % 50 * 16, 4 + i / 50 * 14, 14, 12); }

// `count` labels as a page stores them, named Label<first> on.
AnsiString LabelsText(int count, const AnsiString& pageName, int first = 1)
{
    AnsiString text;
    for (int i = 0; i < count; ++i) {
        TMLabel label(nullptr);
        label.SetName("Label" + std::to_string(first + i));
        label.SetCaption("L" + std::to_string(i));
        const QRect r = PlaceOf(i);
        label.SetBounds(r.x(), r.y(), r.width(), r.height());
        label.CommentName = label.Name();
        label.PageName = pageName;
        text += ComponentToText(label) + "\r\n";
    }
    return text;
}

// A project of `pages` pages: the first holds `firstObjects` labels, every other one `objects`.
void WriteProject(const AnsiString& folder, int pages, int firstObjects, int objects)
{
    TCustomHintLabel settings(nullptr);
    TPageList list;
    platform::ForceDirectories(folder + "/AutoRunSrc");
    for (int p = 0; p < pages; ++p) {
        auto page = NewPageRecord(TPageDefaults::Folder);
        page->TabName = p == 0 ? AnsiString("MainPage") : "SubPage" + std::to_string(p);
        page->PageName = p == 0 ? AnsiString("Main") : "Page " + std::to_string(p);
        page->Width = 828;
        page->Height = 618;
        platform::WriteFileBytes(folder + "/AutoRunSrc/" + page->TabName,
                                 Compressed(LabelsText(p == 0 ? firstObjects : objects, page->PageName)));
        list.push_back(std::move(page));
    }
    platform::WriteFileBytes(folder + "/AutoRunSrc/autorun.bin", Compressed(ProjectText(settings, list)));
}

void Report(const char* what, const std::vector<double>& ours, const std::vector<double>& bare, double goal)
{
    const bench::Spread a = bench::SpreadOf(ours), b = bench::SpreadOf(bare);
    const double ratio = bench::Ratio(a.Median, b.Median);
    std::printf("%-44s ours %9.2f ms (min %9.2f, max %9.2f)  plain Qt %8.2f ms (min %8.2f, max %8.2f)  ratio %6.2f  "
                "goal %.1fx %s\n",
                what, a.Median, a.Min, a.Max, b.Median, b.Min, b.Max, ratio, goal, ratio <= goal ? "met" : "NOT met");
    std::fflush(stdout);
}

// The plain page: 2,000 labels, each with a frame around it, as the design page has its objects and
// their movers.
struct PlainPage {
    QWidget area;
    std::vector<QLabel*> labels;
    std::vector<QFrame*> frames;
    std::vector<QWidget*> handles;

    explicit PlainPage(int objects = kObjects)
    {
        area.resize(828, 618);
        for (int i = 0; i < objects; ++i) {
            auto* label = new QLabel(QString("L%1").arg(i), &area);
            label->setObjectName(QString("Label%1").arg(i + 1));
            label->setGeometry(PlaceOf(i));
            labels.push_back(label);
            auto* frame = new QFrame(&area);
            frame->setGeometry(PlaceOf(i));
            frames.push_back(frame);
        }
        area.show();
        QCoreApplication::processEvents();
    }
    // Eight 5 x 5 handle widgets round every label.
    void AddHandles(int count)
    {
        for (int i = 0; i < count; ++i)
            for (int h = 0; h < 8; ++h) {
                auto* handle = new QWidget(&area);
                handle->setGeometry(PlaceOf(i).x() + h, PlaceOf(i).y(), 5, 5);
                handle->setAutoFillBackground(true);
                handle->show();
                handles.push_back(handle);
            }
        QCoreApplication::processEvents();
    }
};

// 16,000 5 x 5 boxes painted by one widget.
class BoxesWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int i = 0; i < kObjects; ++i) {
            const QRect r = PlaceOf(i);
            for (int h = 0; h < 8; ++h)
                painter.fillRect(r.x() - 2 + (h % 3) * r.width() / 2, r.y() - 2 + (h / 3) * r.height() / 2, 5, 5,
                                 Qt::black);
        }
    }
};

class Designer {
public:
    explicit Designer(const AnsiString& root) : root_(root)
    {
        form = new designer::TMainForm(&Application(), std::make_unique<TDesignerSession>(root + "/app"));
        // Plugged in as the program plugs them: the commands, the template dialogs, the object
        // library and the inspector.
        TDesignerDialogs& dialogs = PlugDesignerDialogs(*form);
        PlugTemplateDialogs(*form);
        designer::PlugObjectLibrary(*form);
        PlugObjectInspector(*form, dialogs);
        form->SetBounds(0, 0, 1280, 960);
        // Shown as the program starts: the window reopens the last project, this one.
        form->Session().SetProjectFolder(root_ + "/project");
        form->Show();
        form->repaint();
        Settle();
    }
    // Opens the project and paints the window.
    void Open()
    {
        form->Session().SetProjectFolder(root_ + "/project");
        LoadProjectFile(form->Session(), root_ + "/project/AutoRunSrc/autorun.bin");
        form->repaint();
        Settle();
    }
    void Close()
    {
        ClosePages(form->Session());
        Settle();
    }
    ~Designer()
    {
        ClosePages(form->Session());
        delete form;
    }

    void Settle() { QCoreApplication::processEvents(); }
    TResizer& Resizer() { return *form->Session().CurrentResizer; }
    TEditForm& Page() { return *dynamic_cast<TEditForm*>(form->Session().CurrentPage()->Form.data()); }
    void Click(const char* item) { form->FindMenuItem(item)->Click(); }
    // A user's click on the object's mover: selects it alone and publishes it.
    void Select(int index)
    {
        TMover* mover = Resizer().Movers()[static_cast<size_t>(index)];
        const QPointF at(1, 1);
        QMouseEvent press(QEvent::MouseButtonPress, at, mover->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(mover, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, mover->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(mover, &release);
    }
    // The first `count` objects selected, as a rubber band selects them (the menus follow).
    void SelectFirst(int count) { SelectRange(0, count); }
    // The `count` objects from `first` on selected.
    void SelectRange(int first, int count)
    {
        for (size_t i = 0; i < Resizer().Movers().size(); ++i)
            Resizer().Movers()[i]->Selected = static_cast<int>(i) >= first && static_cast<int>(i) < first + count;
        form->RefreshDesignState();
    }
    // Leaves the page and comes back.
    void SwitchAwayAndBack()
    {
        form->PageControl1->SelectPageByUser(form->PageControl1->Pages(1));
        form->PageControl1->SelectPageByUser(form->PageControl1->Pages(0));
    }

    designer::TMainForm* form;

private:
    AnsiString root_;
};

// The area repainted in the design page's widgets while it watches, in page pixels.
class RepaintWatch : public QObject {
public:
    explicit RepaintWatch(QWidget& page) : page_(page) { QCoreApplication::instance()->installEventFilter(this); }
    ~RepaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget == &page_ || page_.isAncestorOf(widget)) {
                const QRegion region = static_cast<QPaintEvent*>(event)->region();
                painted_ += region.translated(widget->mapTo(&page_, QPoint(0, 0)));
            }
        }
        return false;
    }
    long long Area() const
    {
        long long area = 0;
        for (const QRect& r : painted_)
            area += static_cast<long long>(r.width()) * r.height();
        return area;
    }

private:
    QWidget& page_;
    QRegion painted_;
};

// A left click at a point of the widget's window, given to the window as the window system gives
// it: the toolkit finds the widget under the point and delivers the press and the release.
void ClickInWindow(QWidget& widget, QPoint at)
{
    QWindow* window = widget.window()->windowHandle();
    const QPointF local = widget.mapTo(widget.window(), at);
    const QPointF global = widget.mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(window, &release);
}

// A benchmark has no one to answer a message: each is printed and takes its default answer.
class PrintedMessages : public IMessageService {
public:
    int MessageBox(const AnsiString& text, const AnsiString& caption, int flags) override
    {
        std::fprintf(stderr, "message: %s: %s\n", caption.c_str(), text.c_str());
        return MessageBoxDefaultAnswer(flags);
    }
    int MessageDlg(const AnsiString& text, TMsgDlgType, TMsgDlgButtons buttons) override
    {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return MessageDlgDefaultAnswer(buttons);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char* only = argc > 1 ? argv[1] : nullptr;
    const auto wanted = [only](const char* measure) { return !only || std::strcmp(only, measure) == 0; };
    InitApplication();
    InitComponentClasses();
    RegisterComponentClasses(TAllComponentClass);
    ScopedMessages messages(std::make_unique<PrintedMessages>());
    QTemporaryDir dir;
    const AnsiString root = dir.path().toStdString();
    WriteProject(root + "/project", 2, kObjects, 0);
    WriteProject(root + "/open/project", 100, 50, 50);

    std::vector<double> ours, bare;
    if (wanted("open")) {
        // ---- Open of 100 pages and 5,000 objects until painted
        const AnsiString openRoot = root + "/open";
        Designer opened(openRoot);
        for (int run = 0; run < kRuns; ++run) {
            opened.Close();
            ours.push_back(bench::Milliseconds([&] { opened.Open(); }));
            bare.push_back(bench::Milliseconds([&] {
                QDir folder(QString::fromStdString(openRoot + "/project/AutoRunSrc"));
                qint64 total = 0;
                for (const QString& name : folder.entryList(QDir::Files)) {
                    QFile file(folder.filePath(name));
                    if (!file.open(QIODevice::ReadOnly))
                        continue;
                    const QByteArray bytes = file.readAll();
                    TMemoryStream in(AnsiString(bytes.constData(), static_cast<size_t>(bytes.size())));
                    TMemoryStream out;
                    DecompressStream(in, out);
                    total += static_cast<qint64>(out.Bytes().size());
                }
                if (total == 0)
                    std::fprintf(stderr, "nothing read\n");
            }));
            QCoreApplication::processEvents();
        }
        Report("Open of 100 pages, 5,000 objects, painted", ours, bare, 5);
        if (only)
            return 0;
    }

    if (wanted("click")) {
        // ---- A click on one object of a page of 5,000, painted
        const AnsiString clickRoot = root + "/click";
        WriteProject(clickRoot + "/project", 2, kClickObjects, 0);
        Designer clicked(clickRoot);
        PlainPage plainClick(kClickObjects);
        if (clicked.Resizer().MoverCount() != kClickObjects) {
            std::fprintf(stderr, "the page of %d labels was not built\n", kClickObjects);
            return 1;
        }
        ours.clear();
        bare.clear();
        for (int run = 0; run < kRuns; ++run) {
            // One the window shows: in the page's first 20 columns and 40 rows (the offscreen screen
            // is 800 x 800, and the window no larger).
            const size_t index = static_cast<size_t>(run * 5 % 40 * 50 + run * 3 % 20);
            TMover* mover = clicked.Resizer().Movers()[index];
            ours.push_back(bench::Milliseconds([&] {
                ClickInWindow(*mover, QPoint(2, 2));
                clicked.Settle();
            }));
            if (!mover->Selected) {
                std::fprintf(stderr, "the click did not select the object\n");
                return 1;
            }
            QFrame* frame = plainClick.frames[index];
            bare.push_back(bench::Milliseconds([&] {
                ClickInWindow(*frame, QPoint(2, 2));
                frame->update();
                QCoreApplication::processEvents();
            }));
        }
        // The click also fills the inspector's rows and repaints the page under every mover, as a
        // selection change does; the plain click repaints its one frame.
        Report("A click on one of 5,000 objects, painted", ours, bare, 10);
        if (only)
            return 0;
    }

    Designer designer(root);
    if (designer.Resizer().MoverCount() != kObjects || designer.form->ComboBox1->Items().Count() != kObjects + 1) {
        std::fprintf(stderr, "the page of %d labels was not built with its selector\n", kObjects);
        return 1;
    }
    PlainPage plain;
    std::printf("%d labels on the page, %d runs of each in turns\n", kObjects, kRuns);

    // ---- Paste of 500
    ours.clear();
    bare.clear();
    for (int run = 0; wanted("paste") && run < kRuns; ++run) {
        designer.SelectFirst(kPasted);
        designer.Click("Copy2");
        ours.push_back(bench::Milliseconds([&] { designer.Click("Paste2"); }));
        if (designer.Resizer().MoverCount() != kObjects + kPasted) {
            std::fprintf(stderr, "the paste made %d objects\n", designer.Resizer().MoverCount() - kObjects);
            return 1;
        }
        designer.Settle();
        designer.Click("Delete2");  // the pasted ones are the selection
        designer.Settle();
        std::vector<QWidget*> made;
        bare.push_back(bench::Milliseconds([&] {
            for (int i = 0; i < kPasted; ++i) {
                auto* label = new QLabel(QString("L%1").arg(i), &plain.area);
                label->setObjectName(QString("Label%1").arg(kObjects + 1 + i));
                label->setGeometry(PlaceOf(i).translated(8, 8));
                label->show();
                auto* frame = new QFrame(&plain.area);
                frame->setGeometry(label->geometry());
                frame->show();
                made.push_back(label);
                made.push_back(frame);
            }
        }));
        qDeleteAll(made);
        QCoreApplication::processEvents();
    }
    if (wanted("paste"))
        Report("Paste of 500 onto 2,000 (the call)", ours, bare, 3);

    // ---- Copy of 500
    ours.clear();
    bare.clear();
    for (int run = 0; wanted("copy") && run < kRuns; ++run) {
        designer.SelectFirst(kPasted);
        ours.push_back(bench::Milliseconds([&] { designer.Click("Copy2"); }));
        QWidget parking;
        bare.push_back(bench::Milliseconds([&] {
            for (int i = 0; i < kPasted; ++i) {
                auto* label = new QLabel(QString("L%1").arg(i), &parking);
                label->setObjectName(QString("Label%1").arg(i + 1));
                label->setGeometry(PlaceOf(i));
            }
        }));
    }
    if (wanted("copy"))
        Report("Copy of 500 (the call)", ours, bare, 3);

    // ---- Bring to Front, on a fresh page, after a Select All and right after an Align Left
    enum class Before { FreshPage, SelectAll, AlignLeft };
    for (Before before : {Before::FreshPage, Before::SelectAll, Before::AlignLeft}) {
        if (!wanted("front"))
            break;
        const bool afterSelectAll = before == Before::SelectAll;
        ours.clear();
        bare.clear();
        designer.SwitchAwayAndBack();
        designer.Settle();
        if (afterSelectAll) {
            // Every object's handles shown once, then the selection given up again.
            designer.SelectFirst(kObjects);
            designer.Click("SelectAll2");
            designer.Resizer().RefreshHandles();
            designer.Settle();
            designer.SelectFirst(0);
            designer.Resizer().RefreshHandles();
            designer.Settle();
            plain.AddHandles(kObjects);
        } else {
            plain.AddHandles(1);
        }
        if (before == Before::AlignLeft) {
            // One Bring to Front first, so the page knows its lowest handle before the aligning.
            designer.Select(kObjects - 1);
            designer.Click("BringtoFront2");
            designer.Settle();
        }
        long long repainted = 0, objectArea = 0;
        for (int run = 0; run < kRuns; ++run) {
            const int index = run * 97 % kObjects;
            if (before == Before::AlignLeft) {
                // The next ten objects aligned, their handles raised with them: the lowest handle
                // of the page is among them.
                designer.SelectRange(run * kAligned, kAligned);
                designer.Click("AlignLeft2");
                designer.Settle();
            }
            designer.Select(index);
            designer.Resizer().RefreshHandles();
            designer.Settle();
            {
                RepaintWatch watch(designer.Page());
                ours.push_back(bench::Milliseconds([&] { designer.Click("BringtoFront2"); }));
                designer.Settle();
                repainted = std::max(repainted, watch.Area());
            }
            QRect place;
            for (TMover* mover : designer.Resizer().Movers())
                if (mover->Selected)
                    place = mover->geometry();
            objectArea = std::max<long long>(objectArea, static_cast<long long>(place.width() + 8) * (place.height() + 8));
            QLabel* label = plain.labels[static_cast<size_t>(index)];
            QFrame* frame = plain.frames[static_cast<size_t>(index)];
            bare.push_back(bench::Milliseconds([&] {
                label->raise();
                frame->raise();
                for (int h = 0; h < 8; ++h)
                    plain.handles[static_cast<size_t>(h)]->raise();
            }));
            QCoreApplication::processEvents();
        }
        qDeleteAll(plain.handles);
        plain.handles.clear();
        Report(before == Before::SelectAll   ? "Bring to Front of one, after a Select All"
               : before == Before::AlignLeft ? "Bring to Front of one, after an Align Left"
                                             : "Bring to Front of one, fresh page",
               ours, bare, 5);
        std::printf("  repainted at most %lld px^2 (the object with its handles: %lld px^2; the page: %d px^2)\n",
                    repainted, objectArea, designer.Page().width() * designer.Page().height());
    }

    // ---- Page switch away and back
    ours.clear();
    bare.clear();
    for (int run = 0; wanted("switch") && run < kRuns; ++run) {
        ours.push_back(bench::Milliseconds([&] { designer.SwitchAwayAndBack(); }));
        designer.Settle();
        bare.push_back(bench::Milliseconds([&] {
            QByteArray stored;
            {
                QDataStream out(&stored, QIODevice::WriteOnly);
                for (QLabel* label : plain.labels)
                    out << label->objectName() << label->text() << label->geometry();
            }
            const QByteArray packed = qCompress(stored, 1);
            qDeleteAll(plain.labels);
            plain.labels.clear();
            QDataStream in(qUncompress(packed));
            for (int i = 0; i < kObjects; ++i) {
                QString name, text;
                QRect place;
                in >> name >> text >> place;
                auto* label = new QLabel(text, &plain.area);
                label->setObjectName(name);
                label->setGeometry(place);
                label->show();
                plain.labels.push_back(label);
            }
        }));
        QCoreApplication::processEvents();
    }
    if (wanted("switch"))
        Report("Page switch away and back (the calls)", ours, bare, 2);

    // ---- Select All with the handles painted
    ours.clear();
    bare.clear();
    long long selectAllRepainted = 0;
    BoxesWidget boxes;
    boxes.resize(828, 618);
    boxes.show();
    QCoreApplication::processEvents();
    for (int run = 0; (wanted("selectall") || wanted("handles")) && run < kRuns; ++run) {
        // One object selected, as a user's click leaves it (a click on a selected object of a
        // selection keeps the selection: it is given up first).
        designer.SelectFirst(0);
        designer.Select(0);
        designer.Resizer().RefreshHandles();
        designer.Settle();
        RepaintWatch watch(designer.Page());
        ours.push_back(bench::Milliseconds([&] {
            designer.Click("SelectAll2");
            designer.Resizer().RefreshHandles();
            designer.Settle();  // what the selection changed is painted: the handles, the inspector
        }));
        selectAllRepainted = std::max(selectAllRepainted, watch.Area());
        bare.push_back(bench::Milliseconds([&] { boxes.repaint(); }));
    }
    if (wanted("selectall")) {
        Report("Select All of 2,000, handles painted", ours, bare, 2);
        std::printf("  the page's widgets repainted at most %lld px^2 (the page: %d px^2)\n", selectAllRepainted,
                    designer.Page().width() * designer.Page().height());
    }
    if (!wanted("handles"))
        return 0;

    // ---- The handles' painting alone: the overlay and the plain widget painted into an image
    ours.clear();
    bare.clear();
    TDesignOverlay& overlay = *designer.Page().Overlay;
    QImage into(overlay.size(), QImage::Format_ARGB32_Premultiplied);
    QImage plainInto(boxes.size(), QImage::Format_ARGB32_Premultiplied);
    for (int run = 0; run < kRuns; ++run) {
        ours.push_back(bench::Milliseconds([&] { overlay.render(&into, {}, {}, QWidget::DrawChildren); }));
        bare.push_back(bench::Milliseconds([&] { boxes.render(&plainInto, {}, {}, QWidget::DrawChildren); }));
    }
    Report("16,000 handles painted (the paint alone)", ours, bare, 2);

    return 0;
}
