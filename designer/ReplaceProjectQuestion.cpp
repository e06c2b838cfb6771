#include "designer/ReplaceProjectQuestion.h"

#include "classlib/Dialogs.h"
#include "classlib/SysUtils.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "project/ProjectText.h"

bool HoldsProject(const AnsiString& folder)
{
    // A project file that cannot be read (a FIFO, a folder in its place) still stands for a project.
    return ProjectFileThere(folder + "\\AutoRunSrc\\autorun.bin") || platform::FileExists(folder + "\\autorun.exe");
}

bool MayStartNewProjectIn(const AnsiString& folder)
{
    if (!HoldsProject(folder))
        return true;
    return MessageService().MessageBox(
               Format("The CD-ROM Base folder \"%s\" holds a project already. The new project replaces it there "
                      "when it is saved. Start the new project in this folder?",
                      {platform::ShownPath(folder)}),
               "Confirm", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}
