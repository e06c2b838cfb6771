#include "project/OpenProject.h"

#include <algorithm>
#include <set>

#include "classlib/Application.h"
#include "classlib/Dialogs.h"
#include "classlib/Progress.h"
#include "classlib/SysUtils.h"
#include "objects/CustomHintLabel.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "project/SingleExe.h"
#include "project/BuildOutput.h"
#include "project/DesignerState.h"
#include "project/FileHelpers.h"
#include "project/PageLimits.h"
#include "project/ProjectHold.h"
#include "project/SaveProject.h"
#include "project/WorkingCopies.h"

namespace {

// The install mode's switch: closing then asks nothing.
constexpr char kInstallSwitch[] = "prepareprepareprepare5316";

bool IsSubPage(const A_CForm& page) { return StartsText("SUB", page.TabName); }

bool IsAscii(const AnsiString& name)
{
    return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Reads the application block into a holder of its own (the open project's stays untouched) and
// every page block, and checks that each TabName can name the page's tab sheet.
void ReadProjectText(IDesignerSession& session, TProjectImage& image, TPageDefaults defaults)
{
    image.Settings = ReadApplicationBlock(image.Text);
    ReadPageBlocks(image.Text, defaults,
                   [&](TPageSettings&& page) { image.Pages.push_back(std::make_unique<A_CForm>(std::move(page))); });
    std::set<AnsiString> names;
    for (const auto& page : image.Pages) {
        const AnsiString key = UpperCase(page->TabName);
        if (!names.insert(key).second || session.MainWindowHasComponent(page->TabName))
            throw EProjectFileError(Format("A component named %s already exists", {page->TabName}) +
                                    Format(" (\"%s\")", {platform::ShownPath(image.FileName)}));
    }
}

void ShowError(const std::exception& e) { Application().HandleException(e); }

void MarkPageFileMissing(A_CForm& page, const AnsiString& where, bool notRegular = false)
{
    page.MissingPageFile = where;
    page.PageFileNotRegular = notRegular;
}

// A page whose file was missing, or was no regular file, opens without objects; the user learns
// which, and that saving leaves such a page out until it holds objects (see SaveProjectFile).
void ReportMissingPageFiles(const TPageList& pages)
{
    AnsiString missing;
    AnsiString notRegular;
    for (const auto& page : pages) {
        if (page->MissingPageFile.empty())
            continue;
        const AnsiString shown = platform::ShownPath(page->MissingPageFile);
        if (page->PageFileNotRegular)
            notRegular += Format("\r\n\"%s\": \"%s\" is not a regular file", {page->PageName, shown});
        else
            missing += Format("\r\n\"%s\": %s", {page->PageName, shown});
    }
    AnsiString message;
    if (!missing.empty())
        message = "The page file of these pages is missing; they open without objects and are not saved until they "
                  "hold some:" + missing;
    if (!notRegular.empty())
        message += (message.empty() ? "" : "\r\n\r\n") +
                   AnsiString("The page file of these pages cannot be read; they open without objects and are not "
                              "saved until they hold some:") + notRegular;
    if (!message.empty())
        MessageService().MessageBox(message, "Warning", MB_OK | MB_ICONWARNING);
}

// Closes the open project and installs the one read, behind the progress window's opening picture:
// the folder's lock and what its files were when read become the project's, and the unsaved
// changes of the project closed are dropped. A failure here (the working folder cannot be written)
// closes the window and shows its message. A project this account may only read is said to be so
// once it shows.
void ReplaceProject(IDesignerSession& session, const AnsiString& folder, TProjectImage image,
                    TProjectHold::TClaim claim, const TProjectDiscState& disc)
{
    session.SetProjectFolder(folder);
    session.ProjectHold().Keep(std::move(claim), disc);
    session.SetProjectModified(false);
    session.ShowProgress(TProgressPicture::Opening);
    try {
        ClosePages(session);
        session.Progress().ReportProgress(0, 1);
        InstallProject(session, std::move(image));
    } catch (const std::exception& e) {
        session.CloseProgress();
        ShowError(e);
        return;
    }
    session.CloseProgress();
    SayIfReadOnly(session);
}

enum class TOpenResult { Opened, Failed, NoProject };

// Opens the project in `folder` from "AutoRunSrc" or, failing that, from its "autorun.exe". A project
// that cannot be read shows its error; an "autorun.exe" without a readable archive counts as no
// project.
TOpenResult OpenFrom(IDesignerSession& session, const AnsiString& folder)
{
    TProjectHold::TClaim claim;
    try {
        claim = session.ProjectHold().Claim(folder);
    } catch (const EProjectInUse& e) {
        ShowError(e);
        return TOpenResult::Failed;
    }
    // What a save or build left half way is for the account that may write the folder to mend.
    if (!claim.ReadOnly())
        RecoverProjectSave(folder);
    const TProjectDiscState disc = ProjectDiscState(folder);
    const AnsiString projectFile = folder + "\\AutoRunSrc\\autorun.bin";
    const AnsiString exeFile = folder + "\\autorun.exe";
    // Something that is no regular file under the project file's name is named, not taken for no project.
    if (ProjectFileThere(projectFile)) {
        TProjectImage image;
        try {
            image = ReadProjectFolder(session, projectFile);
        } catch (const std::exception& e) {
            ShowError(e);
            return TOpenResult::Failed;
        }
        ReplaceProject(session, folder, std::move(image), std::move(claim), disc);
        return TOpenResult::Opened;
    }
    if (platform::FileExists(exeFile)) {
        TProjectImage image;
        try {
            image = ReadSingleExe(session, exeFile);
        } catch (const EArchiveError&) {
            return TOpenResult::NoProject;
        } catch (const std::exception& e) {
            ShowError(e);
            return TOpenResult::Failed;
        }
        ReplaceProject(session, folder, std::move(image), std::move(claim), disc);
        return TOpenResult::Opened;
    }
    return TOpenResult::NoProject;
}

// A folder without a project is offered to the wizard; the open project and its folder stay until
// the wizard makes another one.
void OpenOrStartNew(IDesignerSession& session, const AnsiString& folder)
{
    if (OpenFrom(session, folder) == TOpenResult::NoProject)
        session.ShowNewProjectWizard(false, folder);
}

void FinishOpen(IDesignerSession& session)
{
    session.ShowOpenedProject();
    session.RefreshDesignState();
}

// Raises EProjectFileError naming the file that brought the project's page files beyond what
// they may hold together.
void CheckProjectPageBytes(int64_t total, const AnsiString& file)
{
    if (total > kMaxProjectPageBytes)
        throw EProjectFileError(Format("With \"%s\" the page files of the project hold %d bytes; a project's page "
                                       "files hold at most %d together",
                                       {platform::ShownPath(file), std::to_string(total),
                                        std::to_string(kMaxProjectPageBytes)}));
}

}  // namespace

TProjectImage ReadProjectFolder(IDesignerSession& session, const AnsiString& projectFile)
{
    TProjectImage image;
    image.FileName = projectFile;
    image.Text = ReadProjectFile(projectFile);
    ReadProjectText(session, image, TPageDefaults::Folder);
    const size_t slash = projectFile.find_last_of("\\/");
    const AnsiString folder = slash == AnsiString::npos ? AnsiString() : projectFile.substr(0, slash);
    // Each page file and all of them together are weighed before any is read: they are read whole.
    int64_t total = 0;
    for (const auto& page : image.Pages) {
        const AnsiString path = folder + "\\" + page->TabName;
        // The player refuses a larger page file.
        const int64_t size = platform::FileSize(path);
        if (size > kMaxPageFileSize)
            throw EProjectFileError(Format("The page file \"%s\" is %d bytes long; a page file holds at most %d",
                                           {platform::ShownPath(path),
                                            std::to_string(size), std::to_string(kMaxPageFileSize)}));
        total += std::max<int64_t>(size, 0);
        CheckProjectPageBytes(total, path);
    }
    for (const auto& page : image.Pages) {
        const AnsiString path = folder + "\\" + page->TabName;
        if (auto file = platform::ReadRegularFile(path)) {
            image.WorkingCopies.push_back(
                {page->TabName, std::move(file->Bytes), TWorkingCopySource{std::move(file->HostPath), file->Identity}});
        } else {
            const platform::PathKind kind = platform::KindOfPath(path);
            MarkPageFileMissing(*page, path, kind == platform::PathKind::Directory || kind == platform::PathKind::Special);
        }
    }
    return image;
}

TProjectImage ReadSingleExe(IDesignerSession& session, const AnsiString& exeFile)
{
    TProjectImage image;
    image.FileName = exeFile;
    {
        TFileStream file(exeFile, TFileStream::fmOpenRead);
        if (!HasArchiveTrailer(file))
            throw EArchiveError(Format("\"%s\" is not a single executable", {platform::ShownPath(exeFile)}));
        TArchiveContent content = ReadArchiveContent(file, exeFile);
        image.Text = std::move(content.Project);
        for (const TArchiveEntry& entry : content.Files)
            image.WorkingCopies.push_back({entry.Name, ReadArchiveEntry(file, entry), std::nullopt});
    }
    ReadProjectText(session, image, TPageDefaults::SingleExe);
    for (const auto& page : image.Pages) {
        // The player matches a page's file by its exact name.
        const bool stored = std::any_of(image.WorkingCopies.begin(), image.WorkingCopies.end(),
                                        [&](const TWorkingCopy& copy) { return copy.Name == page->TabName; });
        if (!stored)
            MarkPageFileMissing(*page, exeFile + " (" + page->TabName + ")");
    }
    return image;
}

void SayIfReadOnly(IDesignerSession& session)
{
    const TProjectHold& hold = session.ProjectHold();
    if (hold.ReadOnly())
        MessageService().MessageBox(ReadOnlyProjectMessage(session.ProjectFolder(), hold.Error()), "Information",
                                    MB_OK | MB_ICONINFORMATION);
}

bool AskSaveChanges(IDesignerSession& session, bool modified)
{
    if (!modified)
        return true;
    const int answer = session.ExecuteSaveChangeForm();
    switch (answer) {
    case 1:
        if (!Save2Click(session))
            return false;  // the project was not saved: nothing may be lost
        break;
    case 2:
        if (!SaveExecutable1Click(session))
            return false;
        break;
    case 3: break;  // the changes stay counted until another project really replaces them
    case 4:
    case -1: return false;
    default: return true;
    }
    return true;
}

void ClosePages(IDesignerSession& session)
{
    session.ClearDesignArea();
    TPageList& pages = session.PageList();
    const AnsiString temp = session.WorkFolder() + "\\";
    while (!pages.empty()) {
        A_CForm& page = *pages.back();
        session.ReleasePageWindows(page);
        if (!page.TabName.empty())
            DeletePathSilently(temp + page.TabName);
        pages.pop_back();
    }
    session.SetCurrentPage(nullptr);
    session.EndClosePages();
}

void InstallProject(IDesignerSession& session, TProjectImage image)
{
    const AnsiString temp = session.WorkFolder();
    DeleteFolderTree(temp);
    ForceFolder(temp);
    if (image.Settings)
        ApplyProjectSettings(*image.Settings, session.ProjectSettings(), session.CustomHint());
    // An emptied folder takes each copy straight under its name. What emptying left (a file in
    // use, a link to one) and a second name that differs from an earlier one only in case go the
    // careful way, which replaces the file met under that name; names beyond ASCII might meet
    // without regard to case in ways only that way knows, so they all go there.
    const bool emptied = platform::ListDirectory(temp).empty() &&
                         std::all_of(image.WorkingCopies.begin(), image.WorkingCopies.end(),
                                     [](const TWorkingCopy& copy) { return IsAscii(copy.Name); });
    // A page file read from a project folder becomes the working copy itself, without a copy of
    // its bytes, when it is still the file that was read: every writer of a working copy puts a new
    // file under its name, so the project folder keeps its file as it is.
    const unsigned mode = platform::NewFileMode();
    std::set<AnsiString> written;  // upper-cased
    for (const TWorkingCopy& copy : image.WorkingCopies) {
        if (emptied && written.insert(UpperCase(copy.Name)).second) {
            const auto& source = copy.Source;
            if (!source || !platform::LinkFileInNewFolder(temp, copy.Name, source->HostPath, mode, &source->Identity))
                platform::WriteFileInNewFolder(temp, copy.Name, copy.Bytes);
            continue;
        }
        // A link left under the page's name is replaced, never written through.
        platform::ReplaceFileBytes(temp + "\\" + copy.Name, copy.Bytes);
    }
    // A page's working copy is the last one written under its name, in any letter case.
    for (const auto& page : image.Pages) {
        const auto& copies = image.WorkingCopies;
        const auto last = std::find_if(copies.rbegin(), copies.rend(),
                                       [&](const TWorkingCopy& copy) { return SameText(copy.Name, page->TabName); });
        if (last != copies.rend())
            NoteWorkingCopy(*page, last->Bytes);
    }
    TPageList& pages = session.PageList();
    session.AddTabSheetsAtOnce([&] {
        for (auto& read : image.Pages) {
            pages.push_back(std::move(read));
            A_CForm& page = *pages.back();
            session.AddTabSheet(page);
            if (IsSubPage(page))
                session.SubPageNames().Add(page.PageName);
            session.SetCurrentPage(&page);
            session.ResetInspectorCell();
        }
    });
    session.ShowFirstPage();
    ReportMissingPageFiles(pages);
}

void LoadProjectFile(IDesignerSession& session, const AnsiString& projectFile)
{
    if (!ProjectFileThere(projectFile)) {
        DeleteFolderTree(session.WorkFolder());
        ForceFolder(session.WorkFolder());
        return;
    }
    InstallProject(session, ReadProjectFolder(session, projectFile));
}

bool LoadProjectFromSingleExe(IDesignerSession& session, const AnsiString& exeFile)
{
    if (!platform::FileExists(exeFile)) {
        DeleteFolderTree(session.WorkFolder());
        ForceFolder(session.WorkFolder());
        return true;
    }
    TProjectImage image;
    try {
        image = ReadSingleExe(session, exeFile);
    } catch (const EArchiveError&) {
        return false;
    }
    InstallProject(session, std::move(image));
    return true;
}

void OpenProjectFolder(IDesignerSession& session)
{
    AnsiString folder = session.ProjectFolder();
    if (!BrowseForFolder(nullptr, "Select Project Folder", "1", folder, ""))
        return;
    OpenOrStartNew(session, folder);
}

void Open2Click(IDesignerSession& session)
{
    if (!AskSaveChanges(session, session.ProjectModified())) {
        session.RefreshDesignState();
        return;
    }
    OpenProjectFolder(session);
    FinishOpen(session);
}

void ReopenProjectClick(IDesignerSession& session, const AnsiString& itemCaption)
{
    const size_t colon = itemCaption.find(':');
    const AnsiString folder =
        platform::FolderPath(Trim(colon == AnsiString::npos ? itemCaption : itemCaption.substr(colon + 1)));
    if (!platform::DirectoryExists(folder)) {
        MessageService().MessageBox(folder + " not exists.", "Information", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!AskSaveChanges(session, session.ProjectModified())) {
        session.RefreshDesignState();
        return;
    }
    OpenOrStartNew(session, folder);
    FinishOpen(session);
}

void New2Click(IDesignerSession& session)
{
    if (!AskSaveChanges(session, session.ProjectModified()))
        return;
    session.ShowNewProjectWizard(true, AnsiString());
    session.RefreshDesignState();
}

bool FormCloseQuery(IDesignerSession& session, const std::vector<AnsiString>& arguments)
{
    for (const AnsiString& argument : arguments)
        if (LowerCase(argument) == kInstallSwitch)
            return true;
    session.SetChangingSelection(true);
    if (AskSaveChanges(session, session.ProjectModified())) {
        session.SetIsClosing(true);
        return true;
    }
    session.RefreshDesignState();
    session.SetChangingSelection(false);
    return false;
}
