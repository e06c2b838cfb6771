// Save and open of a 100-page project with 5,000 objects, page files included, beside raw zlib
// level 1 on the same texts. Saving writes every page's working copy from its design form (object
// blocks, compression, file) and then the project folder (project file, copies, folder swap);
// opening reads and checks the project file and every page file and installs them in the working
// folder. Runs are taken in turns; each line gives min, median and max in milliseconds and the
// ratio of the medians to the raw zlib figure. The save is also run without its flushes to disc,
// which shows what they cost, and set beside raw zlib with each result written to a file of its
// own with write(), the least any save does; the folder save alone (its pages written already)
// shows what the save adds to the object writer.
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "bench/BenchStats.h"
#include "bench/ProjectBench.h"
#include "platform/DiscSync.h"
#include "platform/Files.h"
#include "project/OpenProject.h"
#include "project/ProjectFile.h"
#include "project/SaveProject.h"

namespace {

struct NoFlush : platform::IDiscSync {
    bool SyncWritten(const std::string&) override { return true; }
    bool SyncFolder(const std::string&) override { return true; }
};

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

// Raw zlib level 1 on each text, written with write() to a new file of its own in a new folder of
// `parent` at each run, as a save writes its new folder.
std::function<void()> DeflateAndWrite(const std::vector<std::string>& texts, const std::string& parent)
{
    auto runs = std::make_shared<int>(0);
    return [&texts, parent, runs] {
        const std::string folder = parent + "/" + std::to_string((*runs)++);
        ::mkdir(folder.c_str(), 0755);
        for (size_t i = 0; i < texts.size(); ++i) {
            uLongf size = compressBound(uLong(texts[i].size()));
            std::string out(size, '\0');
            compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(texts[i].data()),
                      uLong(texts[i].size()), 1);
            const std::string path = folder + "/" + std::to_string(i);
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0 || ::write(fd, out.data(), size) != ssize_t(size))
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
            if (fd >= 0)
                ::close(fd);
        }
    };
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
    const std::string written = dir.filePath("written").toStdString();
    platform::ForceDirectories(written);
    bench::WindowlessSession reader;
    reader.App = dir.filePath("reader").toStdString();
    const std::vector<bench::Spread> s = bench::MillisecondsInTurns(5, {
        {[&] {
            for (const auto& page : session.Pages)
                WritePageObjects(session, *page);
            SaveProjectFile(session);
        }},
        {[&] { InstallProject(reader, ReadProjectFolder(reader, projectFile)); }, [&] { reader.Pages.clear(); }},
        {bench::RawZlib(texts, false)},
        {bench::RawZlib(texts, true)},
        {[&] {
            // The same save without its two flushes to disc: the difference is what power-cut
            // safety costs.
            platform::ScopedDiscSync noFlush{std::make_unique<NoFlush>()};
            for (const auto& page : session.Pages)
                WritePageObjects(session, *page);
            SaveProjectFile(session);
        }},
        {DeflateAndWrite(texts, written)},
        {[&] {
            // The folder save alone, its pages' working copies written already (as after the
            // designer showed each page) and without the flushes.
            platform::ScopedDiscSync noFlush{std::make_unique<NoFlush>()};
            SaveProjectFile(session);
        }},
    });
    if (reader.Pages.size() != size_t(kPages))
        std::fprintf(stderr, "the project opened with %zu pages\n", reader.Pages.size());

    std::printf("%d pages, %d objects: %zu bytes of text\n", kPages, kPages * kObjectsPerPage, textBytes);
    auto print = [](const char* what, const bench::Spread& figure, const bench::Spread& raw) {
        std::printf("  %-36s min %8.2f  median %8.2f  max %8.2f ms   %5.2fx raw\n", what, figure.Min, figure.Median,
                    figure.Max, bench::Ratio(figure.Median, raw.Median));
    };
    print("save (object writer included)", s[0], s[2]);
    print("save without flushing to disc", s[4], s[2]);
    std::printf("  %-36s %8.2f ms (median)\n", "of which the two flushes", s[0].Median - s[4].Median);
    std::printf("  %-36s %5.2fx, without flushing %5.2fx  (deflate + write(): median %.2f ms)\n",
                "save against deflate + write()", bench::Ratio(s[0].Median, s[5].Median),
                bench::Ratio(s[4].Median, s[5].Median), s[5].Median);
    print("folder save alone, without flushing", s[6], s[2]);
    std::printf("  %-36s %5.2fx\n", "folder save alone against deflate+write", bench::Ratio(s[6].Median, s[5].Median));
    print("open", s[1], s[3]);
    std::printf("  %-36s min %8.2f  median %8.2f  max %8.2f ms\n", "raw zlib level 1 deflate", s[2].Min, s[2].Median, s[2].Max);
    std::printf("  %-36s min %8.2f  median %8.2f  max %8.2f ms\n", "raw zlib inflate", s[3].Min, s[3].Median, s[3].Max);
    for (auto& page : session.Pages)
        delete page->Form.data();
    return 0;
}
