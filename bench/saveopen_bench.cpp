// Save and open of a 100-page project with 5,000 objects, page files included, beside raw zlib
// level 1 on the same texts. Saving writes every page's working copy from its design form (object
// blocks, compression, file) and then the project folder (project file, copies, folder swap);
// opening reads and checks the project file and every page file and installs them in the working
// folder. Figures are milliseconds, best of five runs.
#include <QTemporaryDir>
#include <cstdio>

#include "bench/BenchStats.h"
#include "bench/ProjectBench.h"
#include "project/OpenProject.h"
#include "project/ProjectFile.h"
#include "project/SaveProject.h"

namespace {

constexpr int kPages = 100;
constexpr int kObjectsPerPage = 50;

void AddPages(bench::WindowlessSession& session)
{
    for (int i = 0; i < kPages; ++i) {
        auto page = NewPageRecord(TPageDefaults::Folder);
        page->TabName = i == 0 ? "MainPage" : "SubPage" + std::to_string(i);
        page->PageName = "Page " + std::to_string(i);
        page->Form = new TForm(nullptr);
        for (int j = 0; j < kObjectsPerPage; ++j) {
            TControl* object = j % 2 ? static_cast<TControl*>(new TMLabel(page->Form)) : new TMButton(page->Form);
            object->SetName((j % 2 ? "Label" : "Button") + std::to_string(j));
            object->SetCaption("Entry " + std::to_string(j) + " of page " + std::to_string(i));
            object->SetBounds(10 + j, 20 + 7 * j, 120, 24);
            object->SetParent(page->Form);
        }
        session.Pages.push_back(std::move(page));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    bench::StorageApp app(argc, argv);

    QTemporaryDir dir;
    bench::WindowlessSession session;
    session.App = dir.filePath("app").toStdString();
    session.Project = dir.filePath("project").toStdString();
    AddPages(session);

    std::vector<std::string> texts;
    size_t textBytes = 0;
    for (const auto& page : session.Pages) {
        texts.push_back(PageObjectText(*page));
        textBytes += texts.back().size();
    }
    texts.push_back(ProjectText(session.ProjectSettings(), session.Pages));
    textBytes += texts.back().size();

    const std::string projectFile = session.Project + "/AutoRunSrc/autorun.bin";
    bench::WindowlessSession reader;
    reader.App = dir.filePath("reader").toStdString();
    // The best of five turns is kept for each.
    const std::vector<bench::Spread> best = bench::MillisecondsInTurns(5, {
        {[&] {
            for (const auto& page : session.Pages)
                WritePageObjects(session, *page);
            SaveProjectFile(session);
        }},
        {[&] {
            reader.Pages.clear();
            InstallProject(reader, ReadProjectFolder(reader, projectFile));
        }},
        {bench::RawZlib(texts, false)},
        {bench::RawZlib(texts, true)},
    });
    if (reader.Pages.size() != size_t(kPages))
        std::fprintf(stderr, "the project opened with %zu pages\n", reader.Pages.size());

    std::printf("%d pages, %d objects: %zu bytes of text\n", kPages, kPages * kObjectsPerPage, textBytes);
    std::printf("save   %8.1f ms   (raw zlib level 1 deflate of the same texts %7.1f ms)\n", best[0].Min, best[2].Min);
    std::printf("open   %8.1f ms   (raw zlib inflate of the same texts          %7.1f ms)\n", best[1].Min, best[3].Min);
    for (auto& page : session.Pages)
        delete page->Form.data();
    return 0;
}
