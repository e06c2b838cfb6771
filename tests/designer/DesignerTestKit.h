#pragma once
// A designer on a folder of its own, and projects written there by the storage writers: the main
// window opens them as a user's project.
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "classlib/Forms.h"
#include "designer/MainForm.h"
#include "objects/CustomHintLabel.h"
#include "objects/ObjectFactories.h"
#include "platform/Files.h"
#include "project/OpenProject.h"
#include "project/ProjectFile.h"
#include "project/ProjectHold.h"
#include "project/SaveProject.h"
#include "tests/support/Compressed.h"
#include "tests/support/FakeDesignSite.h"
#include "tests/support/TestApp.h"

struct TestPage {
    AnsiString TabName;
    AnsiString PageName;
    // Puts the page's objects on a scratch form; none leaves the page empty.
    std::function<void(TForm&, FakeDesignSite&)> Objects;
    int Width = 400;
    int Height = 300;
    AnsiString BorderStyle{};  // empty: the new record's own
};

// Writes ProjectFolder + "\AutoRunSrc" with the project file and one object file per page.
inline void WriteTestProject(const AnsiString& projectFolder, const std::vector<TestPage>& pages)
{
    TestAppWithObjects();
    TPageList records;
    const AnsiString source = projectFolder + "\\AutoRunSrc";
    platform::ForceDirectories(source);
    for (const TestPage& p : pages) {
        records.push_back(NewPageRecord(TPageDefaults::Folder));
        A_CForm& page = *records.back();
        page.TabName = p.TabName;
        page.PageName = p.PageName;
        page.Caption = p.PageName;
        page.Width = p.Width;
        page.Height = p.Height;
        if (!p.BorderStyle.empty())
            page.BorderStyle = p.BorderStyle;
        TForm form(nullptr);
        page.Form = &form;
        FakeDesignSite site;
        site.Pages = {{true, &form}};
        site.PageName = p.PageName;
        if (p.Objects)
            p.Objects(form, site);
        platform::WriteFileBytes(source + "\\" + p.TabName, Compressed(PageObjectText(page)));
        page.Form = nullptr;
    }
    TCustomHintLabel settings(nullptr);
    platform::WriteFileBytes(source + "\\autorun.bin", Compressed(ProjectText(settings, records)));
}

// A label of that caption at the point.
inline std::function<void(TForm&, FakeDesignSite&)> WithLabel(const AnsiString& caption, QPoint at)
{
    return [caption, at](TForm& form, FakeDesignSite& site) {
        CreateObjectOfKind(site, okLabel, at, form)->SetCaption(caption);
    };
}

class DesignerFixture {
public:
    DesignerFixture()
    {
        TestAppWithObjects();
        App = dir_.path().toStdString() + "\\app";
        Project = dir_.path().toStdString() + "\\project";
        platform::ForceDirectories(App);
    }
    // The main window on the designer folder, with the project of the project folder open, held
    // and known as read, as the designer's start opens it.
    designer::TMainForm& Open(const std::vector<TestPage>& pages)
    {
        WriteTestProject(Project, pages);
        Form = std::make_unique<designer::TMainForm>(nullptr, std::make_unique<TDesignerSession>(App));
        TDesignerSession& session = Form->Session();
        session.SetProjectFolder(Project);
        Form->SetBounds(0, 0, 1000, 700);
        TProjectHold::TClaim claim = session.ProjectHold().Claim(session.ProjectFolder());
        const TProjectDiscState disc = ProjectDiscState(session.ProjectFolder());
        LoadProjectFile(session, Project + "\\AutoRunSrc\\autorun.bin");
        session.ProjectHold().Keep(std::move(claim), disc);
        return *Form;
    }
    TDesignerSession& Session() { return Form->Session(); }
    A_CForm& Page(const AnsiString& tabName)
    {
        for (auto& page : Session().PageList())
            if (page->TabName == tabName)
                return *page;
        throw std::runtime_error("no page " + tabName);
    }

    AnsiString App;
    AnsiString Project;
    std::unique_ptr<designer::TMainForm> Form;

private:
    QTemporaryDir dir_;
};
