#include "project/BuildOutput.h"

#include <algorithm>

#include "classlib/Application.h"
#include "classlib/Dialogs.h"
#include "classlib/Graphics.h"
#include "classlib/SysUtils.h"
#include "objects/CustomHintLabel.h"
#include "objects/WebViewFactory.h"
#include "platform/DiscSync.h"
#include "platform/Files.h"
#include "platform/MultimediaModule.h"
#include "platform/ProcessList.h"
#include "platform/Shell.h"
#include "platform/ShownPath.h"
#include "project/SingleExe.h"
#include "project/DesignerState.h"
#include "project/ExePatch.h"
#include "project/FileHelpers.h"
#include "project/PlayerModules.h"
#include "project/ProjectHold.h"
#include "project/SaveProject.h"

namespace {

// The Windows autorun entry: section "autorun" with OPEN and ICON, as the profile functions write
// it into a new file.
constexpr char kAutorunInf[] = "[autorun]\r\nOPEN=AUTORUN.EXE\r\nICON=AUTORUN.ICO\r\n";
// Where builds before the player's copy was written in one replacing write made that copy.
constexpr char kPlayerBuildName[] = "autorun.exe~build";

class EBuildError : public Exception { using Exception::Exception; };


void MoveIntoPlace(const AnsiString& from, const AnsiString& to)
{
    if (!platform::ReplaceFile(from, to))
        throw EFCreateError(Format("Cannot create file \"%s\". %s",
                                   {platform::ShownPath(to), platform::LastErrorText()}));
}

// What a build writes under a name of its own before it is in place: removed when left behind.
// Only names no user's file has: the modules (and, from earlier builds, the player's copy) under
// "~build", the packed single executable, and the temporary names of the platform's replacing
// writes. Earlier builds
// left their outputs' temporary files under the output's name, a dot and six letters or digits,
// which a user's "autorun.exe.backup" matches as well: such files stay.
bool IsBuildLeftover(const AnsiString& name)
{
    static const AnsiString outputs[] = {"autorun.exe", "autorun.ico", "autorun.inf", "autoruntemp.exe",
                                         kPlayerBuildName, kWebEngineModuleFile, platform::kMultimediaModuleFile};
    for (const AnsiString& output : outputs)
        if (platform::IsReplacementTempName(name, output))
            return true;
    static const AnsiString whole[] = {"autoruntemp.exe", kPlayerBuildName, AnsiString(kWebEngineModuleFile) + "~build",
                                       AnsiString(platform::kMultimediaModuleFile) + "~build"};
    return std::any_of(std::begin(whole), std::end(whole), [&](const AnsiString& w) { return SameText(name, w); });
}

void RemoveLeftoversIn(const AnsiString& folder, bool (*isLeftover)(const AnsiString&))
{
    for (const platform::DirEntry& entry : platform::ListDirectory(folder))
        if (!entry.IsDirectory && isLeftover(entry.Name))
            platform::DeleteFile(folder + "\\" + entry.Name);
}

AnsiString CDIconBytes(IDesignerSession& session)
{
    if (const TGraphic* graphic = session.CDIcon().Graphic(); graphic && !graphic->Empty()) {
        TMemoryStream stream;
        graphic->SaveToStream(stream);
        return stream.Bytes();
    }
    return session.DesignerIconFile();
}

// B7 and B8: the patched copy of the player. The player is read once and patched in memory, so
// that its megabytes are written once, under a temporary name beside their place, and renamed
// into it.
void BuildPlayerCopy(IDesignerSession& session)
{
    const AnsiString folder = session.ProjectFolder();
    const AnsiString player = session.AppFolder() + "\\Vessaro.exe";
    if (!platform::FileExists(player))
        throw EBuildError(Format("The menu cannot be built: the player \"%s\" is missing",
                                 {platform::ShownPath(player)}));
    std::string copy = platform::ReadFileBytes(player);
    const AnsiString iconFile = session.ExeFileIconPath();
    if (!iconFile.empty() && platform::FileExists(iconFile))
        ReplaceExeIcon(iconFile, copy);
    TCustomHintLabel& settings = session.ProjectSettings();
    SetExeVersionString(copy, "FileDescription", PadVersionString(settings.FileDescription));
    SetExeVersionString(copy, "CompanyName", PadVersionString(settings.CompanyName));
    SetExeVersionString(copy, "LegalCopyright", PadVersionString(settings.LegalCopyright));
    // A write that fails (a full disk) takes its partial file away and says why.
    platform::ReplaceFileBytesWithMode(folder + "\\autorun.exe", copy, 0755);
}

// Where the built menu's modules go: beside "autorun.exe", or into the single executable.
enum class TModulePlace { BesidePlayer, InsideArchive };

// B2 to B8, behind the progress window that B1 showed. Returns the modules the menu needs.
std::vector<AnsiString> BuildFolder(IDesignerSession& session, TModulePlace place)
{
    // The save comes first: it may find nothing to save, or be told not to touch the folder.
    SaveProjectFile(session);
    RemoveBuildLeftovers(session.ProjectFolder());
    session.SaveSettings();
    session.SetProjectModified(false);
    const AnsiString folder = session.ProjectFolder();
    platform::ReplaceFileBytes(folder + "\\autorun.ico", CDIconBytes(session));
    platform::ReplaceFileBytes(folder + "\\autorun.inf", kAutorunInf);
    BuildPlayerCopy(session);
    std::vector<AnsiString> modules = WantedPlayerModules(session.AppFolder(), folder, session.PageList());
    // A single executable carries its modules inside: copies an earlier build left beside it go.
    PlacePlayerModules(folder, place == TModulePlace::BesidePlayer ? modules : std::vector<AnsiString>{});
    return modules;
}

void WriteProjectMode(IDesignerSession& session, const char* mode)
{
    platform::ReplaceFileBytes(session.ProjectFolder() + "\\AutoRunSrc\\autorun.pro", AnsiString(mode) + "\r\n");
}

// Packs "autorun.exe" with "AutoRunSrc" and the player's modules and puts the result in its place
// with one rename. The packer refuses to leave out a stored file it cannot read, so the build fails
// instead. As a folder save does, the new file is flushed before the rename and the folder holding
// the name after it: "AutoRunSrc" goes only then, so a power cut leaves one whole copy of the
// project, the single executable or the folder.
void PackIntoPlayer(IDesignerSession& session, const std::vector<AnsiString>& modules)
{
    const AnsiString folder = session.ProjectFolder();
    const AnsiString packed = folder + "\\autoruntemp.exe";
    try {
        PackSingleExe(session, modules);
        platform::SetFileMode(packed, 0755);
        if (!platform::DiscSync().SyncWritten(packed))
            throw EFCreateError(Format("Cannot write file \"%s\" to the disc", {platform::ShownPath(packed)}));
        MoveIntoPlace(packed, folder + "\\autorun.exe");
    } catch (...) {
        DeletePathSilently(packed);
        throw;
    }
    if (!platform::DiscSync().SyncFolder(folder))
        throw EFCreateError(Format("Cannot write folder \"%s\" to the disc", {platform::ShownPath(folder)}));
}

// Only the user's own menu of this project, still running, stands in the way; the box names its
// folder, so the user knows which window to close.
bool RefusedWhileMenuRuns(IDesignerSession& session)
{
    const AnsiString folder = session.ProjectFolder();
    if (!platform::OwnProgramRunning(folder, "autorun.exe"))
        return false;
    MessageService().MessageBox(
        Format("Saving Or Running ...\r\n\r\nThe menu in \"%s\" is running: close it first.", {platform::ShownPath(folder)}),
        "Information", MB_OK | MB_ICONINFORMATION);
    return true;
}

// Runs a command's work behind the progress window; an error closes the window and shows its
// message.
template <class Work>
bool Guarded(IDesignerSession& session, Work&& work)
{
    try {
        work();
    } catch (const ESaveDeclined&) {
        session.CloseProgress();  // the user chose it: nothing to report
        return false;
    } catch (const std::exception& e) {
        session.CloseProgress();
        Application().HandleException(e);
        return false;
    }
    session.CloseProgress();
    return true;
}

// Nothing else on screen tells that a build ended well, or where it went.
void ShowMenuBuilt(IDesignerSession& session)
{
    session.ShowStatusPathText(Format("Menu built in \"%s\"", {platform::ShownPath(session.ProjectFolder())}));
}

void ShowSingleExecutableWritten(IDesignerSession& session)
{
    session.ShowStatusPathText(
        Format("Single executable written: \"%s\"", {platform::ShownPath(session.ProjectFolder() + "\\autorun.exe")}));
}

void StartMenu(IDesignerSession& session, const AnsiString& parameter)
{
    platform::Shell().Open(session.ProjectFolder() + "\\autorun.exe", parameter, "");
}

}  // namespace

void RemoveBuildLeftovers(const AnsiString& projectFolder)
{
    if (!IsUsableProjectFolder(projectFolder))
        return;
    RemoveLeftoversIn(projectFolder, IsBuildLeftover);
    RemoveLeftoversIn(projectFolder + "\\AutoRunSrc",
                      [](const AnsiString& name) { return platform::IsReplacementTempName(name, "autorun.pro"); });
}

void RemoveProjectSource(const AnsiString& projectFolder)
{
    // The project file goes first: a folder without it is no project folder, so an open that
    // follows an interrupted removal reads the single executable, never a folder missing pages.
    const AnsiString source = projectFolder + "\\AutoRunSrc";
    DeletePathSilently(source + "\\autorun.bin");
    DeleteFolderTree(source + "\\");
}

bool Save2Click(IDesignerSession& session)
{
    session.ShowProgress(TProgressPicture::Saving);
    return Guarded(session, [&] {
        BuildFolder(session, TModulePlace::BesidePlayer);
        WriteProjectMode(session, "1");
        ShowMenuBuilt(session);
    });
}

bool SaveRunClick(IDesignerSession& session)
{
    if (RefusedWhileMenuRuns(session))
        return false;
    session.ShowProgress(TProgressPicture::Saving);
    const bool built = Guarded(session, [&] {
        session.FocusOffscreenEdit();
        BuildFolder(session, TModulePlace::BesidePlayer);
        ShowMenuBuilt(session);
    });
    if (built)
        StartMenu(session, kTestRunParameter);
    return built;
}

bool SaveExecutable1Click(IDesignerSession& session)
{
    session.ShowProgress(TProgressPicture::Saving);
    return Guarded(session, [&] {
        const std::vector<AnsiString> modules = BuildFolder(session, TModulePlace::InsideArchive);
        WriteProjectMode(session, "2");
        PackIntoPlayer(session, modules);
        RemoveProjectSource(session.ProjectFolder());
        session.ProjectHold().RememberDisc(session.ProjectFolder());
        ShowSingleExecutableWritten(session);
    });
}

bool SaveSingleExecutableandRun1Click(IDesignerSession& session)
{
    if (RefusedWhileMenuRuns(session))
        return false;
    session.ShowProgress(TProgressPicture::Saving);
    const bool built = Guarded(session, [&] {
        const std::vector<AnsiString> modules = BuildFolder(session, TModulePlace::InsideArchive);
        WriteProjectMode(session, "2");
        PackIntoPlayer(session, modules);
        // Removed before the menu starts, so the menu never reads a folder that is going away.
        RemoveProjectSource(session.ProjectFolder());
        session.ProjectHold().RememberDisc(session.ProjectFolder());
        ShowSingleExecutableWritten(session);
    });
    if (built)
        StartMenu(session, "");
    return built;
}

void CDIcon1Click(IDesignerSession& session)
{
    TPicture picture;
    picture.Assign(session.CDIcon());
    if (!session.ExecuteImageEditor(picture))
        return;
    session.CDIcon().Assign(picture);
    // The icon goes into the project folder with the next save.
    session.SetProjectModified(true);
}
