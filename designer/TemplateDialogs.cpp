#include "designer/TemplateDialogs.h"

#include "classlib/Menus.h"
#include "designer/ConvertForm.h"
#include "designer/DesignerSession.h"
#include "designer/MainForm.h"
#include "designer/NewProjectForm.h"
#include "designer/ProjectOptionsForm.h"
#include "designer/SelectPageForm.h"

TTemplateDialogs PlugTemplateDialogs(designer::TMainForm& window)
{
    TDesignerSession& session = window.Session();
    TTemplateDialogs dialogs{};
    dialogs.ConvertForm = new TConvertForm(&window);
    dialogs.ConvertForm->AppFolder = session.AppFolder();
    dialogs.SelectPageForm = new TSelectPageForm(&window, session);
    dialogs.ProjectOptionsForm = new TProjectOptionsForm(&window, session);
    dialogs.NewProjectForm = new TNewProjectForm(&window, session);
    dialogs.NewProjectForm->OptionsForm = dialogs.ProjectOptionsForm;

    TNewProjectForm* wizard = dialogs.NewProjectForm;
    session.NewProjectHook = [wizard](bool reset) { wizard->Execute(reset); };
    auto onClick = [&window](const char* name, std::function<void()> handler) {
        if (TMenuItem* item = window.FindMenuItem(name))
            item->OnClick = [handler](TComponent*) { handler(); };
        else if (auto* control = dynamic_cast<TControl*>(window.FindNamed(name)))
            control->OnClick = [handler](TComponent*) { handler(); };
    };
    TSelectPageForm* newPage = dialogs.SelectPageForm;
    for (const char* name : {"AddPage1", "AddPage2", "ToolButton_AddPage"})
        onClick(name, [newPage, &session] {
            if (session.CurrentPage())
                newPage->Execute();
        });
    TProjectOptionsForm* options = dialogs.ProjectOptionsForm;
    onClick("Projectoption1", [options, &session] {
        options->LoadSettings(session.ProjectSettings());
        options->ShowModal();
    });
    TConvertForm* convert = dialogs.ConvertForm;
    onClick("Template1", [convert] { convert->ShowModal(); });
    return dialogs;
}
