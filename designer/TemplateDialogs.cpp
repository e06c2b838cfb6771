/*
 * Builds the template and page dialogs once, with the main window as their owner, and hooks them
 * to the window's commands by menu or control name. PlugTemplateDialogs makes the forms, links the
 * New Project wizard to the options form, and calls PlugPageGallery. PlugPageGallery shares one
 * gallery between "Page Templates Group...", "Load From Template..." and the new page dialog,
 * setting the gallery's buttons before each show. The handlers capture the window and its session
 * by reference, so both must outlive the menu items. Each template command checks for a current
 * page again when it is clicked, and their enabled state is refreshed on every edit-command
 * update.
 */
#include "designer/TemplateDialogs.h"

#include "classlib/ListView.h"
#include "classlib/Menus.h"
#include "classlib/SysUtils.h"
#include "classlib/ToolBar.h"
#include "designer/ConvertForm.h"
#include "designer/DesignerSession.h"
#include "designer/MainForm.h"
#include "designer/NewProjectForm.h"
#include "designer/PageGroupForm.h"
#include "designer/ProjectOptionsForm.h"
#include "designer/SelectPageForm.h"
#include "project/PageKind.h"

int TemplateGroupOfTabName(const AnsiString& tabName)
{
    // substr on a name shorter than three letters returns the whole name, so "Su" does not match
    // here and falls through to the kind list. For example, "subMenu2" gives "SUB" and returns 0.
    if (UpperCase(tabName.substr(0, 3)) == "SUB")
        return 0;
    // Sub kinds are skipped because the prefix test above has already answered for them. The first
    // kind with an exactly equal TabName gives the group, and a name that no kind has falls to 0.
    for (const TPageKindInfo& kind : kPageKinds)
        if (kind.Kind != pkSub && tabName == kind.TabName)
            return kind.TemplateGroup;
    return 0;
}

namespace {

// The gallery's buttons as its caller wants them: Cancel, and the library's own three.
void SetGalleryButtons(TPageGroupForm& gallery, bool cancel, bool manage)
{
    // Button2 is the gallery's Cancel; Button4 to Button6 are shown or hidden together.
    gallery.Button2->SetVisible(cancel);
    for (TButton* button : {gallery.Button4, gallery.Button5, gallery.Button6})
        button->SetVisible(manage);
}

// Wires the gallery into the Tools and Page menus and the new page dialog.
void PlugPageGallery(designer::TMainForm& window, TPageGroupForm& gallery, TSelectPageForm& newPage)
{
    TDesignerSession& session = window.Session();
    TPageGroupForm* g = &gallery;
    if (TMenuItem* item = window.FindMenuItem("PageGroup1"))
        item->OnClick = [&window, &session, g](TComponent*) {
            if (!session.CurrentPage())
                return;
            // The page itself is selected, so no handle shows on a picture of it.
            window.SetSelectorIndex(0);
            window.SelectorClick();
            SetGalleryButtons(*g, false, true);
            // This opens group 0 in Manage mode, with the management buttons shown and no Cancel.
            g->ExecutePageTemplates(0, TPageGroupForm::Manage);
        };
    if (TMenuItem* item = window.FindMenuItem("GetPage1"))
        item->OnClick = [&window, &session, g](TComponent*) {
            A_CForm* page = session.CurrentPage();
            if (!page)
                return;
            // Cancel stays as the previous caller left it, and the management buttons are hidden.
            // The gallery opens on the group of the page being replaced, with its list read-only.
            SetGalleryButtons(*g, g->Button2->Visible(), false);
            g->ListView1->SetReadOnly(true);
            if (g->ExecutePageTemplates(TemplateGroupOfTabName(page->TabName), TPageGroupForm::LoadIntoPage))
                window.LoadPageTemplate(g->ChosenTemplate.Path);
            // This runs whether or not a template was loaded, so a cancelled gallery still
            // refreshes the design state.
            window.RefreshDesignState();
        };
    // Returns the chosen template's path, or nullopt when the gallery is closed without a choice.
    newPage.ChoosePageTemplate = [g](int group) -> std::optional<AnsiString> {
        SetGalleryButtons(*g, true, false);
        if (!g->ExecutePageTemplates(group, TPageGroupForm::NewPage))
            return std::nullopt;
        return g->ChosenTemplate.Path;
    };
    // No project, no page to load into or to keep as a template.
    auto previous = window.OnUpdateEditCommands;
    // Calls the previous handler first so its enabling is kept. Then it enables both menu entries
    // and the toolbar button only while a page is open.
    window.OnUpdateEditCommands = [previous, &window, &session] {
        if (previous)
            previous();
        const bool open = session.CurrentPage() != nullptr;
        for (const char* name : {"PageGroup1", "GetPage1"})
            if (TMenuItem* item = window.FindMenuItem(name))
                item->SetEnabled(open);
        if (auto* button = dynamic_cast<TToolButton*>(window.FindNamed("ToolButton_GetPage")))
            button->SetEnabled(open);
    };
}

}  // namespace

TTemplateDialogs PlugTemplateDialogs(designer::TMainForm& window)
{
    TDesignerSession& session = window.Session();
    TTemplateDialogs dialogs{};
    dialogs.ConvertForm = new TConvertForm(&window);
    dialogs.ConvertForm->AppFolder = session.AppFolder();
    dialogs.SelectPageForm = new TSelectPageForm(&window, session);
    dialogs.ProjectOptionsForm = new TProjectOptionsForm(&window, session);
    dialogs.NewProjectForm = new TNewProjectForm(&window, session);
    // The wizard gets the options form before anything can run it.
    dialogs.NewProjectForm->OptionsForm = dialogs.ProjectOptionsForm;
    dialogs.PageGroupForm = new TPageGroupForm(&window, session);
    PlugPageGallery(window, *dialogs.PageGroupForm, *dialogs.SelectPageForm);

    TNewProjectForm* wizard = dialogs.NewProjectForm;
    // The session reaches the wizard only through this hook, passing reset and folder straight on.
    session.NewProjectHook = [wizard](bool reset, const AnsiString& folder) { wizard->Execute(reset, folder); };
    auto onClick = [&window](const char* name, std::function<void()> handler) {
        // Tries a menu item of that name first, then any control with that name. A name found as
        // neither gets no handler, with no error.
        if (TMenuItem* item = window.FindMenuItem(name))
            item->OnClick = [handler](TComponent*) { handler(); };
        else if (auto* control = dynamic_cast<TControl*>(window.FindNamed(name)))
            control->OnClick = [handler](TComponent*) { handler(); };
    };
    TSelectPageForm* newPage = dialogs.SelectPageForm;
    for (const char* name : {"AddPage1", "AddPage2", "ToolButton_AddPage"})
        onClick(name, [newPage, &session] {
            // With no current page the new page dialog is not shown.
            if (session.CurrentPage())
                newPage->Execute();
        });
    TProjectOptionsForm* options = dialogs.ProjectOptionsForm;
    onClick("Projectoption1", [options, &session] {
        // The current settings are loaded before the form is shown, so it opens on them.
        options->LoadSettings(session.ProjectSettings());
        // The options are the project's own: OK changes what the next save writes.
        if (options->ShowModal() == mrOk)
            session.SetProjectModified(true);
    });
    TConvertForm* convert = dialogs.ConvertForm;
    // The converter's modal result is not read here.
    onClick("Template1", [convert] { convert->ShowModal(); });
    return dialogs;
}
