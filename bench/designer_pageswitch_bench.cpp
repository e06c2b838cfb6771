// A page switch in the designer against what it must do at the least: leaving a page of 1,000
// objects writes them into its working copy and frees them, coming back reads them and gives each
// a selection handle. The baseline does the same with Qt alone: 1,000 plain labels on a plain
// widget have their texts and places written into a byte array and are freed, then are made again
// from it, with nothing of ours. Runs are taken in turns; the figures are min, median and max
// of each, and the ratio of the medians.
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/designer_pageswitch_bench
#include <QApplication>
#include <QDataStream>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BenchStats.h"
#include "bench/CompressedText.h"
#include "classlib/Application.h"
#include "classlib/ComponentText.h"
#include "classlib/PageControl.h"
#include "designer/MainForm.h"
#include "designer/Resizer.h"
#include "objects/ComponentClasses.h"
#include "objects/CustomHintLabel.h"
#include "objects/MyLabel.h"
#include "platform/Files.h"
#include "project/Compress.h"
#include "project/OpenProject.h"
#include "project/ProjectFile.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kRuns = 15;

// The text of 1,000 labels in ten columns, as a page stores them.
AnsiString ObjectsText()
{
    AnsiString text;
    for (int i = 0; i < kObjects; ++i) {
        TMLabel label(nullptr);
        label.SetName("Label" + std::to_string(i + 1));
        label.SetCaption("Entry " + std::to_string(i));
        label.SetBounds(8 + (i % 10) * 60, 8 + (i / 10) * 20, 56, 16);
        label.CommentName = label.Name();
        label.PageName = "Big";
        text += ComponentToText(label) + "\r\n";
    }
    return text;
}

void WriteProject(const AnsiString& folder, const AnsiString& objects)
{
    TCustomHintLabel settings(nullptr);
    TPageList pages;
    platform::ForceDirectories(folder + "/AutoRunSrc");
    for (const char* tab : {"MainPage", "SubPage0"}) {
        auto page = NewPageRecord(TPageDefaults::Folder);
        page->TabName = tab;
        page->PageName = page->TabName == "MainPage" ? "Big" : "Empty";
        page->Width = 628;
        page->Height = 418;
        platform::WriteFileBytes(folder + "/AutoRunSrc/" + tab, Compressed(page->TabName == "MainPage" ? objects : ""));
        pages.push_back(std::move(page));
    }
    platform::WriteFileBytes(folder + "/AutoRunSrc/autorun.bin", Compressed(ProjectText(settings, pages)));
}

void Print(const char* what, const std::vector<double>& values)
{
    const bench::Spread s = bench::SpreadOf(values);
    std::printf("  %-44s min %8.1f  median %8.1f  max %8.1f ms\n", what, s.Min, s.Median, s.Max);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitApplication();
    InitComponentClasses();
    RegisterComponentClasses(TAllComponentClass);
    QTemporaryDir dir;
    const AnsiString root = dir.path().toStdString();
    const AnsiString objects = ObjectsText();
    WriteProject(root + "/project", objects);

    auto* form = new designer::TMainForm(&Application(), std::make_unique<TDesignerSession>(root + "/app"));
    form->Session().SetProjectFolder(root + "/project");
    form->SetBounds(0, 0, 1200, 900);
    LoadProjectFile(form->Session(), root + "/project/AutoRunSrc/autorun.bin");
    if (!form->Session().CurrentResizer || form->Session().CurrentResizer->MoverCount() != kObjects) {
        std::fprintf(stderr, "the page of %d objects was not built\n", kObjects);
        return 1;
    }

    QWidget plainPage;
    plainPage.resize(1200, 900);
    std::vector<QLabel*> plainLabels;
    for (int i = 0; i < kObjects; ++i) {
        auto* label = new QLabel(QString("Entry %1").arg(i), &plainPage);
        label->setGeometry(i % 40 * 25, i / 40 * 20, 24, 18);
        plainLabels.push_back(label);
    }
    plainPage.show();

    std::vector<double> switches, baseline;
    for (int run = 0; run < kRuns; ++run) {
        // Leave the big page (store and free 1,000 objects), then come back (read and wrap them).
        switches.push_back(bench::Milliseconds([&] {
            form->PageControl1->SelectPageByUser(form->PageControl1->Pages(1));
            form->PageControl1->SelectPageByUser(form->PageControl1->Pages(0));
        }));
        baseline.push_back(bench::Milliseconds([&] {
            QByteArray stored;
            {
                QDataStream out(&stored, QIODevice::WriteOnly);
                for (QLabel* label : plainLabels)
                    out << label->text() << label->geometry();
                qDeleteAll(plainLabels);
                plainLabels.clear();
            }
            QDataStream in(stored);
            for (int i = 0; i < kObjects; ++i) {
                QString text;
                QRect place;
                in >> text >> place;
                auto* label = new QLabel(text, &plainPage);
                label->setGeometry(place);
                label->show();
                plainLabels.push_back(label);
            }
        }));
    }
    if (form->Session().CurrentResizer->MoverCount() != kObjects) {
        std::fprintf(stderr, "the page came back with %d objects\n", form->Session().CurrentResizer->MoverCount());
        return 1;
    }
    std::printf("%d runs of each, in turns, %d labels on the page:\n", kRuns, kObjects);
    Print("page switch away and back (store, free, build)", switches);
    Print("Qt alone: plain labels written, freed, made again", baseline);
    std::printf("  ratio of medians: %.2fx\n", bench::Ratio(bench::SpreadOf(switches).Median, bench::SpreadOf(baseline).Median));
    ClosePages(form->Session());
    DoneApplication();
    DoneComponentClasses();
    return 0;
}
