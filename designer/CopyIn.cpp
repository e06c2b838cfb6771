#include "designer/CopyIn.h"

#include <algorithm>

#include "classlib/Application.h"
#include "classlib/Dialogs.h"
#include "classlib/Exceptions.h"
#include "designer/CopyFileForm.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "project/FileHelpers.h"

namespace {

// Folders deeper than this below the chosen one are not copied: no picture folder nests so deep.
constexpr int kMaxCopyDepth = 32;

void Inform(const AnsiString& text) { MessageService().MessageBox(text, "Information", MB_OK | MB_ICONINFORMATION); }

// Copies the files and folders of `source` into `target`, which exists; links and entries that are
// neither files nor folders are left out.
void CopyFolderContent(const AnsiString& source, const AnsiString& target, int depth)
{
    for (const platform::DirEntry& entry : platform::ListDirectory(source)) {
        // A name holding a backslash cannot be written in the system's path form.
        if (entry.Name.find('\\') != std::string::npos)
            continue;
        const AnsiString from = source + "\\" + entry.Name;
        const AnsiString to = target + "\\" + entry.Name;
        if (platform::IsSymbolicLink(from))
            continue;
        if (entry.IsDirectory) {
            if (depth >= kMaxCopyDepth)
                continue;
            if (!platform::ForceDirectories(to))
                throw EFCreateError("Cannot create folder \"" + platform::ShownPath(to) + "\". " +
                                    platform::LastErrorText());
            CopyFolderContent(from, to, depth + 1);
        } else if (platform::FileExists(from)) {
            platform::CopyToNewFile(from, to);
        }
    }
}

}  // namespace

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

std::optional<AnsiString> CopyFolderIntoProject(const AnsiString& chosenFolder, const AnsiString& projectFolder,
                                                TCopyFileForm& folderPicker)
{
    if (IsInsideProject(chosenFolder, projectFolder))
        return chosenFolder;
    // A copy of a folder that holds the project would land inside itself, again and again.
    if (platform::IsInsideFolder(projectFolder, chosenFolder)) {
        Inform("The folder \"" + platform::ShownPath(chosenFolder) +
               "\" holds the CD-ROM base folder and cannot be copied into it.");
        return std::nullopt;
    }
    if (MessageService().MessageBox("Folder not In CdRom Directory, copy it?", "Information",
                                    MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return std::nullopt;
    if (!folderPicker.Execute(projectFolder, "1"))
        return std::nullopt;
    const AnsiString folder = folderPicker.SelectedFolder;
    const AnsiString target = folder + "\\" + FileNameOnly(chosenFolder);
    // What is written stays inside the project, whatever links were planted in it.
    if (folder.empty() || !platform::IsLinkFreeInside(target, projectFolder))
        return std::nullopt;
    const bool existed = platform::PathExists(target);
    try {
        if (!platform::ForceDirectories(target))
            throw EFCreateError("Cannot create folder \"" + platform::ShownPath(target) + "\". " +
                                platform::LastErrorText());
        CopyFolderContent(chosenFolder, target, 0);
    } catch (const std::exception& e) {
        // A copy that failed half way is not left in the project.
        if (!existed)
            platform::RemoveTree(target);
        Application_HandleException(e);
        return std::nullopt;
    }
    return target;
}
