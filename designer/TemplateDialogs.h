#pragma once
// The template and new-page dialogs, made once with the main window and plugged into its commands:
// "Add Page" (the new page dialog), "Project Options", the New Project command's wizard and the
// hidden "Template" entry (the template converter).
namespace designer {
class TMainForm;
}
class TConvertForm;
class TNewProjectForm;
class TProjectOptionsForm;
class TSelectPageForm;

struct TTemplateDialogs {
    TConvertForm* ConvertForm;
    TSelectPageForm* SelectPageForm;
    TProjectOptionsForm* ProjectOptionsForm;
    TNewProjectForm* NewProjectForm;
};

// Makes the dialogs, owned by the window, and plugs them in.
TTemplateDialogs PlugTemplateDialogs(designer::TMainForm& window);
