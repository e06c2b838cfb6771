#include "project/FileHelpers.h"

#include "classlib/Dialogs.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "project/DesignerState.h"

namespace {

AnsiString WithoutTrailingSeparators(AnsiString path)
{
    while (path.size() > 1 && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    return path;
}

// A path that names no folder of its own: empty, or only separators (the root).
bool IsEmptyOrRoot(const AnsiString& path)
{
    return path.find_first_not_of("\\/") == AnsiString::npos;
}

// A host name holding a backslash cannot be written in the system's path form (it would name
// another path), so the listings leave such entries out.
bool Addressable(const platform::DirEntry& entry) { return entry.Name.find('\\') == std::string::npos; }

// The folder itself when it exists, else the nearest folder above it that does; empty when none
// does (a relative name whose every part is missing), so the dialog takes its own start.
std::string NearestExistingFolder(std::string hostPath)
{
    while (!hostPath.empty() && !platform::DirectoryExists(hostPath)) {
        const size_t slash = WithoutTrailingSeparators(hostPath).find_last_of('/');
        hostPath = slash == std::string::npos ? std::string() : hostPath.substr(0, slash == 0 ? 1 : slash);
    }
    return hostPath;
}

}  // namespace

bool DeletePathSilently(const AnsiString& path)
{
    const AnsiString target = WithoutTrailingSeparators(path);
    if (IsEmptyOrRoot(target) || !platform::PathExists(target))
        return false;
    // A file or a link goes in one step; only a folder needs the walk that never follows links.
    return platform::DeleteFile(target) || platform::RemoveTree(target);
}

void ForceFolder(const AnsiString& path)
{
    if (IsEmptyOrRoot(path) || platform::DirectoryExists(path))
        return;
    platform::ForceDirectories(path);
}

int LastPos(const AnsiString& part, const AnsiString& text)
{
    if (part.empty() || part.size() > text.size())
        return 0;
    const size_t at = text.rfind(part);
    return at == AnsiString::npos ? 0 : static_cast<int>(at) + 1;
}

void DeleteFolderTree(const AnsiString& folder)
{
    const AnsiString top = WithoutTrailingSeparators(folder);
    if (IsEmptyOrRoot(top))
        return;
    // A link in the folder's place is removed itself; what it points to is not touched.
    if (platform::IsSymbolicLink(top)) {
        platform::DeleteFile(top);
        return;
    }
    if (!platform::DirectoryExists(top))
        return;
    bool foundInUse = false;
    for (const auto& entry : platform::ListDirectory(top)) {
        if (!Addressable(entry))
            continue;
        const AnsiString path = top + "\\" + entry.Name;
        if (entry.IsDirectory) {
            // A folder met after a file in use stays, with its content.
            if (!foundInUse)
                DeleteFolderTree(path);
        } else if (platform::DeleteFileUnlessInUse(path) == platform::FileRemoval::InUse) {
            foundInUse = true;
        }
    }
    // Only a folder left empty goes.
    platform::RemoveEmptyFolder(top);
}

bool IsFileInUse(const AnsiString& path) { return platform::IsFileInUse(path); }

void CopyFileTo(const AnsiString& source, const AnsiString& target)
{
    // A script or program copied in stays runnable: the copy keeps the source's permission bits.
    const auto file = platform::ReadRegularFile(source);
    if (!file) {
        platform::WriteFileBytes(target, platform::ReadFileBytes(source));  // raises the error naming the source
        return;
    }
    platform::WriteFileBytesWithMode(target, file->Bytes, file->Mode);
}

AnsiString FileNameOnly(const AnsiString& path)
{
    const size_t at = path.find_last_of("\\/:");
    return at == AnsiString::npos ? path : path.substr(at + 1);
}

bool IsInProjectFolder(const IDesignerState& state, const AnsiString& path)
{
    const AnsiString project = state.ProjectFolder();
    return !path.empty() && !project.empty() && platform::IsInsideFolder(path, project);
}

void ListFiles(const AnsiString& folder, TStrings& names)
{
    names.Clear();
    for (const auto& entry : platform::ListDirectory(folder))
        if (!entry.IsDirectory && Addressable(entry))
            names.Add(entry.Name);
}

void ListSubfolders(const AnsiString& folder, TStrings& names)
{
    for (const auto& entry : platform::ListDirectory(folder))
        if (entry.IsDirectory && Addressable(entry))
            names.Add(entry.Name);
}

bool BrowseForFolder(QWidget*, const AnsiString& title, const AnsiString&, AnsiString& folder, const AnsiString&)
{
    std::string chosen = folder.empty() ? std::string() : NearestExistingFolder(platform::HostPath(folder));
    if (!DialogService().SelectFolder(title, chosen) || chosen.empty()) {
        folder.clear();
        return false;
    }
    // The root keeps its one separator, as a drive keeps its letter.
    folder = platform::FolderPath(chosen);
    return true;
}

void StripLineBreaks(const AnsiString& text, AnsiString& result)
{
    result = text;
    // Removing a pair can bring a CR and an LF together, one character before where it was.
    for (size_t at = result.find("\r\n"); at != AnsiString::npos; at = result.find("\r\n", at > 0 ? at - 1 : 0))
        result.erase(at, 2);
}
