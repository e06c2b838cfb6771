// Save and open of a 100-page project with 5,000 objects, page files included, beside raw zlib
// level 1 on the same texts. Saving writes every page's working copy from its design form (object
// blocks, compression, file) and then the project folder (project file, copies, folder swap);
// opening reads and checks the project file and every page file and installs them in the working
// folder. Figures are milliseconds, best of five runs.
#include <zlib.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

#include "bench/BenchStats.h"
#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/Graphics.h"
#include "classlib/Progress.h"
#include "objects/ComponentClasses.h"
#include "objects/CustomHintLabel.h"
#include "objects/MyButton.h"
#include "objects/MyLabel.h"
#include "project/DesignerState.h"
#include "project/OpenProject.h"
#include "project/ProjectFile.h"
#include "project/SaveProject.h"

namespace {

constexpr int kPages = 100;
constexpr int kObjectsPerPage = 50;

// The designer as saving and opening see it, without windows.
class BenchSession : public IDesignerSession {
public:
    BenchSession() : settings_(nullptr), hint_(nullptr) {}
    AnsiString AppFolder() const override { return App; }
    AnsiString ProjectFolder() const override { return Project; }
    TCustomHintLabel& ProjectSettings() override { return settings_; }
    TCustomhint& CustomHint() override { return hint_; }
    TPageList& PageList() override { return Pages; }
    void SetProjectFolder(const AnsiString& folder) override { Project = folder; }
    A_CForm* CurrentPage() override { return Current; }
    void SetCurrentPage(A_CForm* page) override { Current = page; }
    bool ProjectModified() const override { return false; }
    void SetProjectModified(bool) override {}
    TStrings& SubPageNames() override { return subPages_; }
    AnsiString ExeFileIconPath() const override { return {}; }
    void SetExeFileIconPath(const AnsiString&) override {}
    TPicture& CDIcon() override { return cdIcon_; }
    AnsiString DesignerIconFile() const override { return {}; }
    void SetIsClosing(bool) override {}
    void SetChangingSelection(bool) override {}
    bool MainWindowHasComponent(const AnsiString&) const override { return false; }
    void ClearDesignArea() override {}
    void ReleasePageWindows(A_CForm&) override {}
    void EndClosePages() override {}
    void AddTabSheet(A_CForm&) override {}
    void ShowFirstPage() override { Current = Pages.empty() ? nullptr : Pages.front().get(); }
    void ResetInspectorCell() override {}
    void RefreshDesignState() override {}
    void ShowOpenedProject() override {}
    void FocusOffscreenEdit() override {}
    void ShowProgress(TProgressPicture) override {}
    IProgress& Progress() override { return progress_; }
    void CloseProgress() override {}
    int ExecuteSaveChangeForm() override { return 3; }
    void ShowNewProjectWizard(bool) override {}
    bool ExecuteImageEditor(TPicture&) override { return false; }
    bool ExecuteExeFileForm(TExeFileFields&, TIcon&) override { return false; }
    void SaveSettings() override {}
    void ShowPage(A_CForm&) override {}
    void ClonePage() override {}
    AnsiString NewSubPageName() override { return {}; }
    void RenameTabSheet(A_CForm&) override {}
    TForm* NewDesignForm(A_CForm&) override { return nullptr; }
    void AddPageObject(A_CForm&, TControl&) override {}

    AnsiString App, Project;
    TPageList Pages;
    A_CForm* Current = nullptr;

private:
    TCustomHintLabel settings_;
    TCustomhint hint_;
    TStrings subPages_;
    TPicture cdIcon_;
    TProgressState progress_;
};

void AddPages(BenchSession& session)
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

// Raw zlib level 1 over the same texts: all the baseline does is compress or inflate them.
std::function<void()> RawZlib(const std::vector<std::string>& texts, bool inflate)
{
    auto packed = std::make_shared<std::vector<std::string>>();
    for (const auto& text : texts) {
        uLongf size = compressBound(uLong(text.size()));
        std::string out(size, '\0');
        compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()), 1);
        out.resize(size);
        packed->push_back(out);
    }
    return [&texts, packed, inflate] {
        for (size_t i = 0; i < texts.size(); ++i) {
            uLongf size = inflate ? uLongf(texts[i].size()) : compressBound(uLong(texts[i].size()));
            std::string out(size, '\0');
            if (inflate)
                uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>((*packed)[i].data()),
                           uLong((*packed)[i].size()));
            else
                compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(texts[i].data()),
                          uLong(texts[i].size()), 1);
        }
    };
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitApplication();
    InitComponentClasses();
    RegisterComponentClasses(TAllComponentClass);

    QTemporaryDir dir;
    BenchSession session;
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
    BenchSession reader;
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
        {RawZlib(texts, false)},
        {RawZlib(texts, true)},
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
