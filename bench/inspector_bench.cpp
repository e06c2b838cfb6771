// The object inspector on a page of 5,000 labels: selecting one object until its rows show,
// beside filling a plain Qt table with the same rows and a combo box with 5,000 entries; and a
// typed caption until the object repaints, beside setting a plain Qt label's text and painting it.
// Prints min, median and max of runs taken in turns, and the ratio of the medians.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

#include <cstdio>
#include <vector>

#include "bench/BenchStats.h"
#include "classlib/Forms.h"
#include "inspector/ObjectInspector.h"
#include "objects/ComponentClasses.h"

namespace {

// Sets both the number of labels on the page and the number of entries in each combo box, so the
// two sides handle equal counts.
constexpr int kObjects = 5000;

class BenchHost : public IInspectorHost {
public:
    TControl* Object = nullptr;
    A_CForm Page;
    TPageList Pages;
    TStringList None;
    int UpdateSelectionTypes() override { return Object ? 1 : 0; }
    TControl* CurrentObject() override { return Object; }
    A_CForm* CurrentPage() override { return &Page; }
    const TPageList& PageList() override { return Pages; }
    AnsiString ProjectFolder() const override { return "C:\\Project"; }
    void SetProjectModified() override {}
    QSize ScreenSize() const override { return {1024, 768}; }
    bool IsChangingSelection() const override { return false; }
    bool SelectedObjectLocked() override { return false; }
    void FocusOffscreenEdit() override {}
    const TStrings* SubPageNames() override { return &None; }
    const TStrings* LinkPageNames() override { return &None; }
    void SetHandleDisplayName(const AnsiString&) override {}
    void SetHandleSound(const AnsiString&, bool) override {}
    void AlignHandleToObject() override {}
    void RefillObjectSelector() override {}
    void SetPageTabCaption(A_CForm&, const AnsiString&) override {}
    void SetStatusText(const AnsiString&) override {}
    void DrawPageShadow(bool) override {}
    void PaintFormBackground() override {}
    void RebuildDesignForm() override {}
    TPicture* PagePicture(TPagePicture) override { return nullptr; }
};

// Prints our spread, then Qt's beneath it. The ratio is our median over Qt's, so 1.50 means ours
// took half as long again.
void Report(const char* what, const std::vector<double>& ours, const std::vector<double>& peer)
{
    const bench::Spread a = bench::SpreadOf(ours), b = bench::SpreadOf(peer);
    std::printf("%-28s ours min %8.2f  median %8.2f  max %8.2f ms\n", what, a.Min, a.Median, a.Max);
    std::printf("%-28s Qt   min %8.2f  median %8.2f  max %8.2f ms   ratio %.2f\n", "", b.Min, b.Median, b.Max,
                bench::Ratio(a.Median, b.Median));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitComponentClasses();
    RegisterComponentClasses(TAllComponentClass);

    TForm page(nullptr);
    page.SetBounds(0, 0, 800, 600);
    std::vector<TControl*> labels;
    for (int i = 0; i < kObjects; ++i) {
        auto* label = static_cast<TControl*>(FindClass("TMLabel")->Create(&page));
        label->SetName("Label" + std::to_string(i + 1));
        // Places 40 labels per row, 20 px apart, with rows 4 px apart. For example, i = 41 gives x
        // = 20, y = 4, and the last label (i = 4999) sits at x = 780, y = 496, inside the 800 x
        // 600 page.
        label->SetBounds(i % 40 * 20, i / 40 * 4, 18, 10);
        label->SetParent(&page);
        labels.push_back(label);
    }
    page.Show();

    BenchHost host;
    TObjectInspector inspector(host);
    inspector.resize(260, 700);
    inspector.show();
    QStringList entries;
    for (int i = 0; i < kObjects; ++i)
        entries << QString("Label%1[ Label ]").arg(i + 1);
    QComboBox selector;
    selector.addItems(entries);
    selector.show();

    QTableWidget table(0, 2);
    table.resize(260, 700);
    table.show();
    QComboBox plainCombo;
    plainCombo.show();
    QLabel plainLabel("Label");
    plainLabel.show();
    // Lets the windows appear and paint once before any clock starts, so first-show costs stay out
    // of the runs.
    QApplication::processEvents();

    constexpr int kRuns = 15;
    std::vector<double> select, selectPeer, edit, editPeer;
    for (int r = 0; r < kRuns; ++r) {  // in turns, so a busy moment hits both alike
        // Steps 331 labels per run: run 0 takes label 0, run 1 takes 331, and run 14 takes 4634.
        // All 15 stay below 5000 without wrapping, so each run selects a different label.
        TControl* label = labels[(r * 331) % kObjects];
        select.push_back(bench::Milliseconds([&] {
            // Sets the host's current object before the inspector is asked for rows, so
            // CurrentObject already names the label during ShowObjectRows.
            host.Object = label;
            inspector.ShowObjectRows(*label);
            selector.setCurrentIndex((r * 331) % kObjects);
            // Repainting the viewport paints it at once, so the time includes the rows showing,
            // not just being queued.
            inspector.ValueEdit().viewport()->repaint();
        }));
        // The baseline gets the same texts, made before its clock starts, and does only Qt's work.
        QStringList keys, values;
        // Reads the rows the selection just produced, so the table gets the same keys and values.
        for (const TInspectorRow& row : inspector.Rows().Rows()) {
            keys << QString::fromLatin1(row.Key.c_str());
            values << QString::fromLatin1(row.Value.c_str());
        }
        selectPeer.push_back(bench::Milliseconds([&] {
            // Emptying the table first makes every run build all its items afresh instead of
            // overwriting old ones.
            table.setRowCount(0);
            table.setRowCount(keys.size());
            for (int i = 0; i < keys.size(); ++i) {
                table.setItem(i, 0, new QTableWidgetItem(keys[i]));
                table.setItem(i, 1, new QTableWidgetItem(values[i]));
            }
            plainCombo.clear();
            plainCombo.addItems(entries);
            table.viewport()->repaint();
        }));
        // The row lookup and the text are made outside the clock. The text changes with r, so
        // every commit sets a new caption.
        const int caption = inspector.Rows().IndexOfKey("Caption");
        const AnsiString text = "Caption " + std::to_string(r);
        edit.push_back(bench::Milliseconds([&] {
            inspector.CommitCell(caption, text);
            label->repaint();
        }));
        // The Qt side only sets text and paints synchronously; it has no inspector row to update.
        editPeer.push_back(bench::Milliseconds([&] {
            plainLabel.setText(QString::fromLatin1(text.c_str()));
            plainLabel.repaint();
        }));
    }
    std::printf("page of %d labels, %d runs each\n", kObjects, kRuns);
    Report("select one object", select, selectPeer);
    Report("typed caption until painted", edit, editPeer);
    DoneComponentClasses();
    return 0;
}
