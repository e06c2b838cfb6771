#include "designer/CopyIn.h"

#include <algorithm>
#include <functional>
#include <vector>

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

// Calls `visit` with each file and folder of `source` that a copy takes, and its place below
// `target`: links, entries that are neither files nor folders, names holding a backslash (which
// the system's path form cannot write) and folders too deep are left out.
void WalkCopied(const AnsiString& source, const AnsiString& target, int depth,
                const std::function<void(const AnsiString& from, const AnsiString& to, bool folder, int depth)>& visit)
{
    for (const platform::DirEntry& entry : platform::ListDirectory(source)) {
        if (entry.Name.find('\\') != std::string::npos)
            continue;
        const AnsiString from = source + "\\" + entry.Name;
        const AnsiString to = target + "\\" + entry.Name;
        if (platform::IsSymbolicLink(from))
            continue;
        if (entry.IsDirectory && depth < kMaxCopyDepth)
            visit(from, to, true, depth);
        else if (!entry.IsDirectory && platform::FileExists(from))
            visit(from, to, false, depth);
    }
}

// Copies the files and folders of `source` into `target`, which exists. A file the target already
// holds with the same bytes is left as it is.
void CopyFolderContent(const AnsiString& source, const AnsiString& target, int depth)
{
    WalkCopied(source, target, depth, [](const AnsiString& from, const AnsiString& to, bool folder, int level) {
        if (folder) {
            if (!platform::ForceDirectories(to))
                throw EFCreateError("Cannot create folder \"" + platform::ShownPath(to) + "\". " +
                                    platform::LastErrorText());
            CopyFolderContent(from, to, level + 1);
        } else if (!platform::SameFileBytes(from, to)) {
            platform::CopyToNewFile(from, to);
        }
    });
}

// The places below `target` that a copy of `source` would overwrite with something else: files of
// other bytes, and entries of the other kind (a file where a folder goes, or the reverse).
void CollectReplaced(const AnsiString& source, const AnsiString& target, int depth, std::vector<AnsiString>& replaced)
{
    WalkCopied(source, target, depth, [&](const AnsiString& from, const AnsiString& to, bool folder, int level) {
        if (!platform::PathExists(to))
            return;
        if (folder && platform::DirectoryExists(to))
            CollectReplaced(from, to, level + 1, replaced);
        else if (folder || !platform::SameFileBytes(from, to))
            replaced.push_back(to);
    });
}

// `path` itself when nothing holds it, else the first of "name (2).ext", "name (3).ext", ... that
// is free (a folder's name has no extension).
AnsiString FreeName(const AnsiString& path, bool folder)
{
    const size_t slash = path.find_last_of('\\') + 1;
    const size_t dot = folder ? AnsiString::npos : path.find_last_of('.');
    const size_t cut = dot == AnsiString::npos || dot <= slash ? path.size() : dot;
    AnsiString candidate = path;
    for (int number = 2; platform::PathExists(candidate) || platform::IsSymbolicLink(candidate); ++number)
        candidate = path.substr(0, cut) + " (" + std::to_string(number) + ")" + path.substr(cut);
    return candidate;
}

// Asks what to do about `what` of the project that a copy would replace: IDYES replaces, IDNO
// copies under `otherName` instead, anything else copies nothing.
int AskBeforeReplacing(const AnsiString& what, const AnsiString& otherName)
{
    return MessageService().MessageBox(what + "\n\nYes replaces what is there, No copies the chosen one as \"" +
                                           FileNameOnly(otherName) + "\" beside it, Cancel copies nothing.",
                                       "Confirm", MB_YESNOCANCEL | MB_ICONQUESTION);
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
    AnsiString target = folder + "\\" + FileNameOnly(chosenFile);
    if (platform::PathExists(target) || platform::IsSymbolicLink(target)) {
        // The same file already there is simply used; a different one is not replaced unasked.
        if (platform::SameFileBytes(chosenFile, target))
            return ProjectReference(target, projectFolder);
        const AnsiString other = FreeName(target, false);
        switch (AskBeforeReplacing("The project already holds a different file \"" + platform::ShownPath(target) + "\".",
                                   other)) {
        case IDYES: break;
        case IDNO: target = other; break;
        default: return std::nullopt;
        }
    }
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
    AnsiString target = folder + "\\" + FileNameOnly(chosenFolder);
    // What is written stays inside the project, whatever links were planted in it.
    if (folder.empty() || !platform::IsLinkFreeInside(target, projectFolder))
        return std::nullopt;
    bool existed = platform::PathExists(target);
    if (existed) {
        // Files the folder already holds with the same bytes stay; others are not replaced unasked.
        std::vector<AnsiString> replaced;
        CollectReplaced(chosenFolder, target, 0, replaced);
        if (!replaced.empty()) {
            const AnsiString other = FreeName(target, true);
            const AnsiString first = "\"" + platform::ShownPath(replaced.front()) + "\"";
            const AnsiString what =
                "The project's folder \"" + platform::ShownPath(target) + "\" already holds " +
                (replaced.size() == 1 ? first + " with other contents."
                                      : std::to_string(replaced.size()) +
                                            " files of the same names with other contents, among them " + first + ".");
            switch (AskBeforeReplacing(what, other)) {
            case IDYES: break;
            case IDNO:
                target = other;
                existed = false;
                break;
            default: return std::nullopt;
            }
        }
    }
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
