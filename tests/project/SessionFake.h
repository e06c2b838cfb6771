/*
 * Stands in for the designer's main window. The getters and setters read and write public fields
 * that a test sets up before a call and reads back after it. Each window or page-designer action
 * appends a short string to Calls, so a test can check which actions ran and in what order. Dialog
 * answers come from fields: PromptAnswer, EditorOk with EditorResult, and ExeFormAnswer with
 * ExeFormIcon. Progress reports go through HookedProgress to OnProgress. NewDesignForm makes plain
 * forms that DesignForms tracks, and the destructor deletes any the code under test left alive.
 */
#pragma once
// A fake of the designer's main window for saving, opening and building: real folders, a real
// project settings holder and page list, and a record of every window and page-designer call.
#include <algorithm>
#include <QPointer>
#include <functional>
#include <optional>
#include <strings.h>
#include <string>
#include <vector>

#include "ProjectTestSupport.h"
#include "classlib/Forms.h"
#include "classlib/Graphics.h"
#include "classlib/Progress.h"
#include "project/DesignerState.h"
#include "project/ProjectHold.h"

class FakeSession : public IDesignerSession {
public:
    FakeSession()
    {
        // The test application, with the object classes registered, is set up before the settings
        // holder and hint objects are made.
        TestAppWithObjects();
        settings_ = std::make_unique<TCustomHintLabel>(nullptr);
        hint_ = std::make_unique<TCustomhint>(nullptr);
    }
    ~FakeSession() override
    {
        // ReleasePageWindows deletes some forms earlier, and their QPointer is null by then.
        // Deleting a null pointer does nothing, so no form is deleted twice.
        for (const QPointer<TForm>& form : DesignForms)
            delete form.data();
    }

    // IDesignerState
    AnsiString AppFolder() const override { return App; }
    AnsiString ProjectFolder() const override { return Project; }
    TCustomHintLabel& ProjectSettings() override { return *settings_; }
    TCustomhint& CustomHint() override { return *hint_; }
    TPageList& PageList() override { return Pages; }

    // IDesignerSession
    void SetProjectFolder(const AnsiString& folder) override { Project = folder; }
    TProjectHold& ProjectHold() override { return Hold; }
    A_CForm* CurrentPage() override { return Current; }
    void SetCurrentPage(A_CForm* page) override { Current = page; }
    bool ProjectModified() const override { return Modified; }
    void SetProjectModified(bool modified) override { Modified = modified; }
    TStrings& SubPageNames() override { return SubPages; }
    AnsiString ExeFileIconPath() const override { return IconPath; }
    void SetExeFileIconPath(const AnsiString& path) override { IconPath = path; }
    TPicture& CDIcon() override { return CdIcon; }
    AnsiString DesignerIconFile() const override { return DesignerIcon; }
    void SetIsClosing(bool closing) override { IsClosing = closing; }
    void SetChangingSelection(bool changing) override { ChangingSelection = changing; }
    bool MainWindowHasComponent(const AnsiString& name) const override
    {
        // The comparison ignores case, so "label1" is taken when the main window holds "Label1".
        for (const auto& taken : MainWindowNames)
            if (strcasecmp(taken.c_str(), name.c_str()) == 0)
                return true;
        return false;
    }

    void ClearDesignArea() override { Calls.push_back("ClearDesignArea"); }
    void ReleasePageWindows(A_CForm& page) override
    {
        Calls.push_back("Release " + page.TabName);
        // Deleting the page's form nulls its entry in DesignForms, so the destructor skips it.
        delete page.Form.data();
    }
    void EndClosePages() override { Calls.push_back("EndClosePages"); }
    void AddTabSheet(A_CForm& page) override { Calls.push_back("Tab " + page.TabName); }
    void ShowFirstPage() override
    {
        Calls.push_back("ShowFirstPage");
        // The first page becomes current, or no page at all when the list is empty.
        Current = Pages.empty() ? nullptr : Pages.front().get();
    }
    void ResetInspectorCell() override {}
    void RefreshDesignState() override { Calls.push_back("Refresh"); }
    void ShowOpenedProject() override { Calls.push_back("ShowOpened"); }
    void ShowStatusPathText(const AnsiString& text) override { Calls.push_back("Status " + text); }
    void FocusOffscreenEdit() override { Calls.push_back("Focus"); }

    void ShowProgress(TProgressPicture picture) override
    {
        // Only Saving records "Progress saving"; any other picture is recorded as opening.
        Calls.push_back(picture == TProgressPicture::Saving ? "Progress saving" : "Progress opening");
        ProgressShown = true;
    }
    IProgress& Progress() override { return progress_; }
    void CloseProgress() override
    {
        Calls.push_back("CloseProgress");
        ProgressShown = false;
    }
    int ExecuteSaveChangeForm() override
    {
        Calls.push_back("SaveChangePrompt");
        // The answer is returned as set, with no meaning given to it here.
        return PromptAnswer;
    }
    void ShowNewProjectWizard(bool reset, const AnsiString& folder) override
    {
        // The folder follows a single space only when it is not empty, for example "Wizard reset "
        // plus the folder.
        Calls.push_back(AnsiString(reset ? "Wizard reset" : "Wizard") + (folder.empty() ? "" : " " + folder));
    }
    bool ExecuteImageEditor(TPicture& picture) override
    {
        Calls.push_back("ImageEditor");
        // The hook may change the picture whether or not EditorOk reports success.
        if (EditorResult)
            EditorResult(picture);
        return EditorOk;
    }
    bool ExecuteExeFileForm(TExeFileFields& fields, TIcon& icon) override
    {
        Calls.push_back("ExeFileForm");
        // The fields are recorded as the form was shown, before they are overwritten with an
        // answer.
        ExeFormShown = fields;
        // With no answer set, the form counts as cancelled and the fields and icon stay untouched.
        if (!ExeFormAnswer)
            return false;
        fields = *ExeFormAnswer;
        // The icon is replaced only when a test supplied one; otherwise the caller's icon stays.
        if (ExeFormIcon)
            icon.Assign(*ExeFormIcon);
        return true;
    }
    void SaveSettings() override { Calls.push_back("SaveSettings"); }
    void ShowPage(A_CForm& page) override
    {
        Calls.push_back("ShowPage " + page.TabName);
        Current = &page;
    }
    void ClonePage() override
    {
        Calls.push_back("ClonePage");
        if (OnClonePage)
            OnClonePage();
    }
    AnsiString NewSubPageName() override
    {
        // Returns the first unused "SubPageN" from 0 to 1000. With SubPage0 and SubPage1 taken, it
        // returns "SubPage2"; when all 1001 names are taken, it returns an empty name.
        for (int n = 0; n <= 1000; ++n) {
            const AnsiString name = "SubPage" + std::to_string(n);
            if (std::none_of(Pages.begin(), Pages.end(), [&](const auto& page) { return page->TabName == name; }))
                return name;
        }
        return {};
    }
    void RenameTabSheet(A_CForm& page) override { Calls.push_back("RenameTab " + page.TabName + " " + page.PageName); }
    // A plain form standing in for the design form, owned by the fake.
    TForm* NewDesignForm(A_CForm& page) override
    {
        Calls.push_back("NewDesignForm " + page.TabName);
        // The form has no parent; the fake owns it through DesignForms.
        auto* form = new TForm(nullptr);
        form->SetCaption(page.Caption);
        form->SetBounds(0, 0, page.Width, page.Height);
        form->SetColor(page.BackColor);
        DesignForms.push_back(form);
        // The page gets its form and fresh name lists. AddPageObject writes into LoadTargetNames,
        // so NewDesignForm must run for a page before objects are added to it.
        page.Form = form;
        page.TextViewerNames = std::make_unique<TStrings>();
        page.PictureNames = std::make_unique<TStrings>();
        page.MediaNames = std::make_unique<TStrings>();
        page.LoadTargetNames = std::make_unique<TStrings>();
        return form;
    }
    void AddPageObject(A_CForm& page, TControl& object) override
    {
        Calls.push_back("AddPageObject " + object.Name());
        // The object's name goes into the list NewDesignForm made; a page that never went through
        // NewDesignForm has no list here.
        page.LoadTargetNames->Add(object.Name());
    }

    // The project folder is this designer's, as once it started a project there: a save replaces
    // what it finds there without a question.
    void OwnProjectFolder() { Hold.Keep(Hold.Claim(Project), std::nullopt); }

    AnsiString App;
    AnsiString Project;
    TProjectHold Hold;
    TPageList Pages;
    A_CForm* Current = nullptr;
    bool Modified = false;
    TStrings SubPages;
    AnsiString IconPath;
    TPicture CdIcon;
    AnsiString DesignerIcon = "designer icon bytes";
    bool IsClosing = false;
    bool ChangingSelection = false;
    std::vector<AnsiString> MainWindowNames;
    std::vector<std::string> Calls;
    std::function<void()> OnClonePage;
    std::vector<QPointer<TForm>> DesignForms;  // those not yet released go with the fake
    bool ProgressShown = false;
    // Receives each reported position and total, narrowed from 64 to 32 bits.
    std::function<void(int, int)> OnProgress;
    int PromptAnswer = 4;
    bool EditorOk = false;
    std::function<void(TPicture&)> EditorResult;
    std::optional<TExeFileFields> ExeFormShown;
    std::optional<TExeFileFields> ExeFormAnswer;
    // Not owned; the icon must outlive any ExecuteExeFileForm call that uses it.
    const TIcon* ExeFormIcon = nullptr;

private:
    // Hands each report to OnProgress.
    class HookedProgress : public IProgress {
    public:
        explicit HookedProgress(FakeSession& owner) : owner_(owner) {}
        void ReportProgress(int64_t position, int64_t total) override
        {
            if (owner_.OnProgress)
                owner_.OnProgress(int(position), int(total));
        }
        void ReportText(const AnsiString&) override {}
        // Cancellation is never requested, so every operation runs to its end.
        bool CancelRequested() const override { return false; }

    private:
        FakeSession& owner_;
    };

    // Holds a reference back to this fake, so the progress object can reach OnProgress set after
    // construction.
    HookedProgress progress_{*this};
    std::unique_ptr<TCustomHintLabel> settings_;
    std::unique_ptr<TCustomhint> hint_;
};
