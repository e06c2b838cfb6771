#pragma once
// The template and new-page dialogs, made once with the main window and plugged into its commands:
// "Add Page" (the new page dialog), "Project Options", the New Project command's wizard, the
// hidden "Template" entry (the template converter), and the page template gallery behind "Page
// Templates Group...", "Load From Template..." and the new page dialog's "Select From Template..".
// The template commands are disabled while no project is open.
#include "classlib/Strings.h"

namespace designer {
class TMainForm;
}
class TConvertForm;
class TNewProjectForm;
class TPageGroupForm;
class TProjectOptionsForm;
class TSelectPageForm;

struct TTemplateDialogs {
    TConvertForm* ConvertForm;
    TSelectPageForm* SelectPageForm;
    TProjectOptionsForm* ProjectOptionsForm;
    TNewProjectForm* NewProjectForm;
    TPageGroupForm* PageGroupForm;
};

// Makes the dialogs, owned by the window, and plugs them in.
TTemplateDialogs PlugTemplateDialogs(designer::TMainForm& window);

// The gallery's group for replacing a page with that TabName: a sub page's (any "SUB" in front, in
// any letter case) and the main page's 0, each special page's its own group (names compared exactly).
int TemplateGroupOfTabName(const AnsiString& tabName);
