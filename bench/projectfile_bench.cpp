// Saving and opening a 100-page project with 5,000 objects, beside raw zlib level 1 on the same
// bytes. The pages' objects are written by the object writer from design forms (labels, buttons,
// entry boxes, check boxes, memos and anti-aliased labels, 50 to a page). Figures:
// - save, storage part: every page's text (made by the object writer before the clock starts)
//   compressed through the helpers into its working copy, then the project file built and
//   compressed and every file put into the project folder's new "AutoRunSrc": all the bytes the
//   raw deflate baseline compresses, and the files a save writes; beside it the same compression
//   into memory alone (page texts through the helpers, the project file built and compressed);
// - the object writer alone: every page's text from its design form, which the designer pays when
//   a page is left, not when the project is saved;
// - a save as the designer runs it: the current page written from its form, the project file, and
//   the working copies into the project folder (its ratio is to the deflate of the whole project's
//   texts, of which it compresses only the main page's and the project's);
// - open, storage part: the project file and every page file read, checked and installed;
// - open as the designer does it: the same, then the current (main) page built on its design form
//   by the designer's main window;
// - the project file alone, written and read through the helpers;
// each beside raw deflate or inflate of the same bytes (every page text and the project text).
// Runs are taken in turns, so a busy moment of the machine meets every contender; each line gives
// min, median and max in milliseconds and the ratio of the medians to the raw zlib figure.
#include <zlib.h>

#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

#include "bench/BenchStats.h"
#include "bench/ProjectBench.h"
#include "designer/DesignerSession.h"
#include "designer/MainForm.h"
#include "platform/Files.h"
#include "project/Compress.h"
#include "project/OpenProject.h"
#include "project/ProjectFile.h"
#include "project/SaveProject.h"

namespace {

constexpr int kPages = 100;
constexpr int kObjectsPerPage = 50;
constexpr int kTurns = 15;

void AddPages(bench::WindowlessSession& session)
{
    for (int i = 0; i < kPages; ++i) {
        auto page = NewPageRecord(TPageDefaults::Folder);
        page->TabName = i == 0 ? "MainPage" : "SUBPage" + std::to_string(i);
        page->PageName = "Page " + std::to_string(i);
        page->Caption = page->PageName;
        page->Form = new TForm(nullptr);
        for (int j = 0; j < kObjectsPerPage; ++j) {
            TControl* object = bench::NewObjectOfSixKinds(j, page->Form);
            object->SetName("Object" + std::to_string(j));
            object->SetCaption("Entry " + std::to_string(j) + " of page " + std::to_string(i));
            object->SetBounds(10 + j, 20 + 7 * j, 120, 24);
            object->SetParent(page->Form);
        }
        session.Pages.push_back(std::move(page));
    }
}

void PrintLine(const char* what, const bench::Spread& s, const bench::Spread& raw)
{
    std::printf("  %-50s min %8.2f  median %8.2f  max %8.2f ms   %5.2fx raw\n", what, s.Min, s.Median, s.Max,
                bench::Ratio(s.Median, raw.Median));
}

void PrintRaw(const char* what, const bench::Spread& s)
{
    std::printf("  %-50s min %8.2f  median %8.2f  max %8.2f ms\n", what, s.Min, s.Median, s.Max);
}

}  // namespace

int main(int argc, char** argv)
{
    bench::StorageApp app(argc, argv);

    QTemporaryDir dir;
    bench::WindowlessSession writer;
    writer.App = dir.filePath("writer").toStdString();
    writer.Project = dir.filePath("project").toStdString();
    AddPages(writer);
    for (const auto& page : writer.Pages)
        WritePageObjects(writer, *page);
    SaveProjectFile(writer);

    // The bytes the baselines work on: every page text and the project text, as written.
    std::vector<std::string> texts;
    size_t textBytes = 0, fileBytes = 0;
    for (const auto& page : writer.Pages) {
        texts.push_back(PageObjectText(*page));
        fileBytes += size_t(platform::FileSize(writer.Project + "/AutoRunSrc/" + page->TabName));
    }
    const std::string projectText = ProjectText(writer.ProjectSettings(), writer.Pages);
    texts.push_back(projectText);
    for (const auto& text : texts)
        textBytes += text.size();
    const std::string projectFile = writer.Project + "/AutoRunSrc/autorun.bin";
    fileBytes += size_t(platform::FileSize(projectFile));
    const std::vector<std::string> projectTextOnly = {projectText};
    const std::string compressedProject = bench::Deflated(projectText);

    // The storage part of opening, on a session without windows; and the designer itself.
    bench::WindowlessSession storageReader;
    storageReader.App = dir.filePath("reader").toStdString();
    designer::TMainForm mainForm(nullptr, std::make_unique<TDesignerSession>(dir.filePath("designer").toStdString()));
    mainForm.SetBounds(0, 0, 1000, 700);
    TCustomhint hintStyle(nullptr);

    // The designer's open closes the project opened the turn before, outside the clock.
    const std::vector<bench::Spread> s = bench::MillisecondsInTurns(kTurns, {
        {[&] {
             for (size_t i = 0; i < writer.Pages.size(); ++i)
                 WriteWorkingCopy(writer, writer.Pages[i]->TabName, texts[i]);
             SaveProjectFile(writer);
         },
         [&] { writer.Current = nullptr; }},
        {bench::RawZlib(texts, false)},
        {[&] { InstallProject(storageReader, ReadProjectFolder(storageReader, projectFile)); },
         [&] { storageReader.Pages.clear(); }},
        {[&] { LoadProjectFile(mainForm.Session(), projectFile); },
         [&] {
             ClosePages(mainForm.Session());
             mainForm.Session().SetProjectFolder(writer.Project);
         }},
        {bench::RawZlib(texts, true)},
        {[&] {
            if (CompressedProjectText(writer).empty())
                std::abort();
        }},
        {bench::RawZlib(projectTextOnly, false)},
        {[&] {
            TBytesReader stored(compressedProject);
            const TProjectText text = InflateProjectText(stored, "autorun.bin");
            if (const auto read = ReadApplicationBlock(text))
                ApplyProjectSettings(*read, writer.ProjectSettings(), hintStyle);
            TPageList pages;
            ReadPageBlocks(text, TPageDefaults::Folder, [&](TPageSettings&& page) {
                pages.push_back(std::make_unique<A_CForm>(std::move(page)));
            });
        }},
        {bench::RawZlib(projectTextOnly, true)},
        {[&] {
            for (const auto& page : writer.Pages)
                if (PageObjectText(*page).empty())
                    std::abort();
        }},
        {[&] { SaveProjectFile(writer); }, [&] { writer.Current = writer.Pages.front().get(); }},
        {[&] {
            for (size_t i = 0; i < writer.Pages.size(); ++i)
                if (CompressBytes(texts[i], 1).empty())
                    std::abort();
            if (CompressedProjectText(writer).empty())
                std::abort();
        }},
    });
    writer.Current = nullptr;
    const A_CForm* shown = mainForm.Session().CurrentPage();
    if (mainForm.Session().PageList().size() != size_t(kPages) || !shown || !shown->Form ||
        shown->Form->ComponentCount() < kObjectsPerPage)
        std::fprintf(stderr, "the designer did not open the project with its main page built\n");

    std::printf("%d pages, %d objects: %zu bytes of text, %zu bytes stored; %d turns\n", kPages,
                kPages * kObjectsPerPage, textBytes, fileBytes, kTurns);
    std::printf("saving (goal: within 1.2x of raw deflate):\n");
    PrintLine("storage part: page texts, project file, files", s[0], s[1]);
    PrintRaw("raw zlib level 1 deflate of the same texts", s[1]);
    PrintLine("of the storage part, the compression alone", s[11], s[1]);
    PrintLine("the object writer: every page's text (not timed above)", s[9], s[1]);
    std::printf("  %-50s %.1f us an object\n", "", s[9].Median * 1000 / (kPages * kObjectsPerPage));
    PrintLine("a save as the designer runs it (main page current)", s[10], s[1]);
    std::printf("  %-50s (ratio to the deflate of all texts; it compresses two)\n", "");
    std::printf("opening (goal: the designer's open within 5x of raw inflate):\n");
    PrintLine("storage part: project file and page files", s[2], s[4]);
    PrintLine("as the designer does it: and the main page built", s[3], s[4]);
    PrintRaw("raw zlib inflate of the same texts", s[4]);
    std::printf("the project file alone (%zu bytes of text):\n", projectText.size());
    PrintLine("written through the helpers", s[5], s[6]);
    PrintLine("read: inflated, settings holder, page records", s[7], s[8]);
    for (auto& page : writer.Pages)
        delete page->Form.data();
    return 0;
}
