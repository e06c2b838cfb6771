#include "designer/CopyIn.h"

#include <algorithm>

#include "classlib/Application.h"
#include "classlib/Dialogs.h"
#include "designer/CopyFileForm.h"
#include "platform/Files.h"
#include "project/FileHelpers.h"

AnsiString ProjectReference(const AnsiString& path, const AnsiString& projectFolder)
{
    AnsiString reference = path.size() > projectFolder.size() ? path.substr(projectFolder.size()) : AnsiString();
    std::replace(reference.begin(), reference.end(), '/', '\\');
    return reference;
}

bool IsInsideProject(const AnsiString& path, const AnsiString& projectFolder)
{
    return !path.empty() && !projectFolder.empty() && platform::IsInsideFolder(path, projectFolder);
}

std::optional<AnsiString> CopyIntoProject(const AnsiString& chosenFile, const AnsiString& projectFolder,
                                          TCopyFileForm& folderPicker)
{
    if (IsInsideProject(chosenFile, projectFolder))
        return ProjectReference(chosenFile, projectFolder);
    if (MessageService().MessageBox("File not In CdRom Directory, copy it?", "Information",
                                    MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return std::nullopt;
    if (!folderPicker.Execute(projectFolder, "1"))
        return std::nullopt;
    const AnsiString folder = folderPicker.SelectedFolder;
    // A picker accepted without a chosen folder counts as Cancel: no copy lands outside the project.
    if (folder.empty() || !IsInsideProject(folder, projectFolder))
        return std::nullopt;
    const AnsiString target = folder + "\\" + FileNameOnly(chosenFile);
    try {
        CopyFileTo(chosenFile, target);
    } catch (const std::exception& e) {
        Application_HandleException(e);
        return std::nullopt;
    }
    return ProjectReference(target, projectFolder);
}
