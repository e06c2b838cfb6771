// Save and open of a 100-page project with 5,000 objects, page files included, beside raw zlib
// level 1 on the same texts. Saving writes every page's working copy from its design form (object
// blocks, compression, file) and then the project folder (project file, page files, folder swap);
// opening reads and checks the project file and every page file and installs them in the working
// folder. Runs are taken in turns; each line gives min, median and max in milliseconds and the
// ratio of the medians to the raw zlib figure. The save is timed as a user meets it, the pages left
// as they were since the last save, and with every page changed; beside it, the save as the
// previous landed commit made it (every working copy written anew, every file of the new folder
// flushed), and the save without its flushes to disc, which shows what they cost. Each is also set
// beside raw zlib with each result written to a file of its own with write(), the least any save
// does; the folder save alone (its pages written already) shows what the save adds to the object
// writer.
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
    bool SyncFilesIn(const std::string&, const std::vector<std::string>&) override { return true; }
    bool SyncWritten(const std::string&) override { return true; }
    bool SyncFolder(const std::string&) override { return true; }
};

// The flushes of the previous landed commit's save: every regular file of the new folder, whatever
// an earlier save flushed, through the file system's own flushes.
struct EveryFileFlush : platform::IDiscSync {
    explicit EveryFileFlush(platform::IDiscSync& own) : own_(own) {}
    bool SyncFilesIn(const std::string& folder, const std::vector<std::string>&) override
    {
        std::vector<std::string> names;
        for (const platform::DirEntry& entry : platform::ListDirectory(folder))
            if (!entry.IsDirectory)
                names.push_back(entry.Name);
        return own_.SyncFilesIn(folder, names);
    }
    bool SyncWritten(const std::string& path) override { return own_.SyncWritten(path); }
    bool SyncFolder(const std::string& path) override { return own_.SyncFolder(path); }

private:
    platform::IDiscSync& own_;
};

constexpr int kPages = 100;
constexpr int kObjectsPerPage = 50;

void AddPages(bench::WindowlessSession& session, const std::string& folder)
{
    session.App = folder + "/app";
    session.Project = folder + "/project";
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

// Every page's working copy from its design form, then the project folder.
void Save(bench::WindowlessSession& session)
{
    for (const auto& page : session.Pages)
        WritePageObjects(session, *page);
    SaveProjectFile(session);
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
    // The save as a user meets it, its pages as they were since the last save; the previous landed
    // commit's save; and the save with every page changed: each of its own folders, so that none
    // meets the files another wrote.
    bench::WindowlessSession session, previous, changed;
    AddPages(session, dir.filePath("kept").toStdString());
    AddPages(previous, dir.filePath("previous").toStdString());
    AddPages(changed, dir.filePath("changed").toStdString());

    std::vector<std::string> texts;
    size_t textBytes = 0;
    for (const auto& page : session.Pages) {
        texts.push_back(PageObjectText(*page));
        textBytes += texts.back().size();
    }
    texts.push_back(ProjectText(session.ProjectSettings(), session.Pages));
    textBytes += texts.back().size();

    // Each project was saved before, as a user's project was.
    for (auto* saved : {&session, &previous, &changed})
        Save(*saved);
    const std::string projectFile = session.Project + "/AutoRunSrc/autorun.bin";
    const std::string written = dir.filePath("written").toStdString();
    platform::ForceDirectories(written);
    bench::WindowlessSession reader;
    reader.App = dir.filePath("reader").toStdString();
    int turn = 0;
    const std::vector<bench::Spread> s = bench::MillisecondsInTurns(5, {
        {[&] { Save(session); }},
        {[&] { InstallProject(reader, ReadProjectFolder(reader, projectFile)); }, [&] { reader.Pages.clear(); }},
        {bench::RawZlib(texts, false)},
        {bench::RawZlib(texts, true)},
        {[&] {
            // The same save without its flushes to disc: the difference is what power-cut safety
            // costs.
            platform::ScopedDiscSync noFlush{std::make_unique<NoFlush>()};
            Save(session);
        }},
        {DeflateAndWrite(texts, written)},
        {[&] {
            // The folder save alone, its pages' working copies written already (as after the
            // designer showed each page) and without the flushes.
            platform::ScopedDiscSync noFlush{std::make_unique<NoFlush>()};
            SaveProjectFile(session);
        }},
        {[&] {
             platform::IDiscSync& own = platform::DiscSync();
             platform::ScopedDiscSync everyFile{std::make_unique<EveryFileFlush>(own)};
             Save(previous);
         },
         [&] {
             // That commit wrote every working copy anew, whether its page changed or not.
             for (const auto& page : previous.Pages)
                 platform::DeleteFile(previous.App + "/Temp/" + page->TabName);
         }},
        {[&] { Save(changed); },
         [&] {
             ++turn;
             for (const auto& page : changed.Pages)
                 page->Form->Controls(0)->SetCaption("Entry 0, turn " + std::to_string(turn));
         }},
    });
    if (reader.Pages.size() != size_t(kPages))
        std::fprintf(stderr, "the project opened with %zu pages\n", reader.Pages.size());

    std::printf("%d pages, %d objects: %zu bytes of text\n", kPages, kPages * kObjectsPerPage, textBytes);
    auto print = [](const char* what, const bench::Spread& figure, const bench::Spread& raw) {
        std::printf("  %-36s min %8.2f  median %8.2f  max %8.2f ms   %5.2fx raw\n", what, figure.Min, figure.Median,
                    figure.Max, bench::Ratio(figure.Median, raw.Median));
    };
    print("save, pages as they were", s[0], s[2]);
    print("save, every page changed", s[8], s[2]);
    print("save as the previous commit made it", s[7], s[2]);
    print("save without flushing to disc", s[4], s[2]);
    std::printf("  %-36s %8.2f ms (median)\n", "of which the flushes", s[0].Median - s[4].Median);
    const auto againstWrite = [&](const char* what, const bench::Spread& figure) {
        std::printf("  %-36s %5.2fx\n", what, bench::Ratio(figure.Median, s[5].Median));
    };
    std::printf("  %-36s median %.2f ms\n", "deflate + write() in new files", s[5].Median);
    againstWrite("save, pages as they were, against it", s[0]);
    againstWrite("every page changed, against it", s[8]);
    againstWrite("the previous commit's, against it", s[7]);
    againstWrite("save without flushing, against it", s[4]);
    print("folder save alone, without flushing", s[6], s[2]);
    againstWrite("folder save alone, against it", s[6]);
    print("open", s[1], s[3]);
    std::printf("  %-36s min %8.2f  median %8.2f  max %8.2f ms\n", "raw zlib level 1 deflate", s[2].Min, s[2].Median, s[2].Max);
    std::printf("  %-36s min %8.2f  median %8.2f  max %8.2f ms\n", "raw zlib inflate", s[3].Min, s[3].Median, s[3].Max);
    for (auto* saved : {&session, &previous, &changed})
        for (auto& page : saved->Pages)
            delete page->Form.data();
    return 0;
}
