#include "project/SaveProject.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <set>
#include <vector>

#include "classlib/ComponentText.h"
#include "classlib/Dialogs.h"
#include "classlib/Forms.h"
#include "classlib/Progress.h"
#include "classlib/SysUtils.h"
#include "objects/MyAScrollText.h"
#include "objects/MyAText.h"
#include "objects/MyFlash.h"
#include "objects/MyHtml.h"
#include "objects/MyImageButton.h"
#include "objects/MyImageG.h"
#include "objects/MyMemo.h"
#include "objects/MyRichTextBox.h"
#include "objects/ObjectBehaviour.h"
#include "objects/ObjectKinds.h"
#include "platform/DiscSync.h"
#include "platform/FileLock.h"
#include "platform/FlushedFiles.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "project/Compress.h"
#include "project/DesignerState.h"
#include "project/FileHelpers.h"
#include "project/ProjectFile.h"
#include "project/ProjectHold.h"
#include "project/WorkingCopies.h"

namespace {

// Puts a value back when the scope ends, however it ends.
template <class Restore>
class TRestore {
public:
    explicit TRestore(Restore restore) : restore_(std::move(restore)) {}
    ~TRestore() { restore_(); }
    TRestore(const TRestore&) = delete;
    TRestore& operator=(const TRestore&) = delete;

private:
    Restore restore_;
};

bool IsBlank(const AnsiString& text) { return Trim(text).empty(); }

bool IsPagePicture(const TControl& control)
{
    const AnsiString name = control.Name();
    return SameText(control.ClassName(), "TMyImageG") &&
           (name == "BackImage" || name == "PageIconImage" || name == "ShapeImage" || name == "ShapeImageBmp");
}

void SetPageName(TControl& control, const AnsiString& pageName)
{
    if (auto* behaviour = dynamic_cast<TObjectBehaviour*>(&control))
        behaviour->PageName = pageName;
}

// A text list that is blank is written as one blank line and emptied again afterwards.
template <class Get, class Set>
void WithBlankLines(const TComponent& component, Get get, Set set, const TTextSink& take)
{
    if (!IsBlank(get().Text())) {
        ComponentToText(component, take);
        return;
    }
    TStrings blank;
    blank.Add(" ");
    set(blank);
    TRestore restore([&] { set(TStrings()); });
    ComponentToText(component, take);
}

void WithBlankCaption(TControl& control, const TTextSink& take)
{
    if (!IsBlank(control.Caption())) {
        ComponentToText(control, take);
        return;
    }
    control.SetCaption(" ");
    TRestore restore([&] { control.SetCaption(""); });
    ComponentToText(control, take);
}

AnsiString ProjectSourceFolder(const AnsiString& projectFolder) { return projectFolder + "\\AutoRunSrc"; }

void Rename(const AnsiString& from, const AnsiString& to)
{
    if (!platform::RenameFile(from, to))
        throw EFCreateError(Format("Cannot rename \"%s\" to \"%s\". %s",
                                   {platform::ShownPath(from), platform::ShownPath(to), platform::LastErrorText()}));
}

}  // namespace

namespace {

// Hands the entry one control is stored as to `take`, in pieces; nothing for a control that is not
// stored.
void TakePageObjectEntry(TControl& control, const AnsiString& pageName, const TTextSink& take)
{
    if (IsPagePicture(control)) {
        static_cast<TMyImageG&>(control).SetPageName(pageName);
        ComponentToText(control, take);
        return;
    }
    switch (ObjectKindOf(&control)) {
    case okLabel:
    case okButton:
    case okALabel:
    case okALinkLabel:
    case okEdit:
    case okRadioButton:
    case okCheckBox:
        SetPageName(control, pageName);
        WithBlankCaption(control, take);
        return;
    case okImageButton: {
        auto& button = dynamic_cast<TMyImageButton&>(control);
        SetPageName(control, pageName);
        if (!IsBlank(button.Caption())) {
            ComponentToText(button, take);
            return;
        }
        button.SetCaption(" ");
        TRestore restore([&] { button.SetCaption(""); });
        ComponentToText(button, take);
        return;
    }
    case okRichText:
    case okMemo: {
        auto& memo = dynamic_cast<TCustomMemo&>(control);
        SetPageName(control, pageName);
        WithBlankLines(memo, [&] { return memo.Lines(); }, [&](const TStrings& lines) { memo.SetLines(lines); }, take);
        return;
    }
    case okText: {
        auto& text = dynamic_cast<TMyAText&>(control);
        SetPageName(control, pageName);
        WithBlankLines(text, [&] { return text.Text().Lines; }, [&](const TStrings& lines) { text.Text().Lines.Assign(lines); },
                       take);
        return;
    }
    case okScrollText: {
        auto& scroll = dynamic_cast<TMyAScrollText&>(control);
        SetPageName(control, pageName);
        // Stored scrolling texts move in the player; the designer keeps them still.
        scroll.DDesign = true;
        TRestore still([&] { scroll.DDesign = false; });
        WithBlankLines(scroll, [&] { return scroll.Text().Lines; }, [&](const TStrings& lines) { scroll.Text().Lines.Assign(lines); },
                       take);
        return;
    }
    case okImage:
    case okAvi:
    case okBevel:
    case okDropDownList:
    case okListBox:
    // The media player's and the slide show's inner panels are child controls; an object block
    // never holds child blocks, so they are not written.
    case okMediaPlayer:
    case okSlideShow:
        SetPageName(control, pageName);
        ComponentToText(control, take);
        return;
    case okBrowser:
        take(WriteHtmlRecord(dynamic_cast<TMPHtml&>(control), pageName));
        return;
    case okFlash:
        take(WriteFlashRecord(dynamic_cast<TMPFlash&>(control), pageName));
        return;
    case okNone:
    case okPageImage:
        break;
    }
}

}  // namespace

AnsiString PageObjectEntry(TControl& control, const AnsiString& pageName)
{
    AnsiString entry;
    TakePageObjectEntry(control, pageName, [&](std::string_view part) { entry.append(part); });
    return entry;
}

namespace {

// Hands each stored control's entry of the page's form, and the empty line after it, to `take`.
template <class Take>
void TakePageObjectText(A_CForm& page, Take take)
{
    if (!page.Form)
        return;
    TForm& form = *page.Form;
    bool written = false;  // the entry at hand has some text
    const TTextSink entryPart = [&](std::string_view text) {
        if (text.empty())
            return;
        written = true;
        take(text);
    };
    for (int i = 0; i < form.ControlCount(); ++i) {
        written = false;
        TakePageObjectEntry(*form.Controls(i), page.PageName, entryPart);
        if (written)
            take(std::string_view("\r\n"));
    }
}

// The page text compressed as it is made, piece by piece: neither the whole text of a page of
// thousands of objects nor the megabytes of text of one picture are ever held, which cost more than
// the compressing (every page of a growing text is new memory).
AnsiString CompressedPageObjectText(A_CForm& page)
{
    TCompressor compressor(1);
    TakePageObjectText(page, [&](std::string_view part) { compressor.Add(part); });
    return compressor.Finish();
}

void WriteCompressedWorkingCopy(IDesignerState& state, const AnsiString& tabName, const AnsiString& compressed)
{
    const AnsiString temp = state.WorkFolder();
    ForceFolder(temp);
    const AnsiString copy = temp + "\\" + tabName;
    // A page left as it was keeps its working copy's file: the file a save gave its folder and
    // flushed is then the one the next save gives its folder again, with no second flush.
    if (!platform::FileHoldsBytes(copy, compressed)) {
        // The working copies are emptied at every start, so they need no flush to survive a crash;
        // a link left under the page's name is replaced, never written through. A new file takes
        // the name, never a write into the old one: a working copy's file may also be a saved or an
        // opened project's page file (see SaveProjectFile and InstallProject), which must keep its
        // bytes.
        platform::WriteScratchFileBytes(copy, compressed);
    }
    NoteWorkingCopy(state, tabName, compressed);
}

}  // namespace

AnsiString PageObjectText(A_CForm& page)
{
    AnsiString text;
    TakePageObjectText(page, [&](std::string_view part) { text.append(part); });
    return text;
}

void WriteWorkingCopy(IDesignerState& state, const AnsiString& tabName, std::string_view pageText)
{
    WriteCompressedWorkingCopy(state, tabName, CompressBytes(pageText, 1));
}

void StorePageObjects(IDesignerState& state, A_CForm& page)
{
    // The name lists go with the form, also when writing fails.
    TRestore release([&] {
        page.TextViewerNames.reset();
        page.PictureNames.reset();
        page.MediaNames.reset();
        page.LoadTargetNames.reset();
    });
    WriteCompressedWorkingCopy(state, page.TabName, CompressedPageObjectText(page));
}

void WritePageObjects(IDesignerState& state, A_CForm& page)
{
    if (page.Form)
        WriteCompressedWorkingCopy(state, page.TabName, CompressedPageObjectText(page));
}

bool IsUsableProjectFolder(const AnsiString& folder)
{
    const bool full = !folder.empty() && (folder[0] == '\\' || folder[0] == '/');
    return full && folder.find_first_not_of("\\/") != AnsiString::npos;
}

namespace {

// "~" and the six letters or digits platform::MakeUniqueFolder appends to the save's folder names.
constexpr size_t kSaveMarkLength = 7;

// The six letters or digits that tell one save's folders from another's ("AutoRunSrc~new~a1B2c3"
// and "AutoRunSrc~old~a1B2c3"), with their "~"; empty for the folders of the designers that named
// them "AutoRunSrc~new" and "AutoRunSrc~old" alone. Nothing for any other name.
std::optional<AnsiString> SaveMarkOf(const AnsiString& name)
{
    for (const AnsiString& folder : {kNewSourceFolder, kOldSourceFolder}) {
        if (name == folder)
            return AnsiString();
        const AnsiString mark = name.substr(std::min(name.size(), folder.size()));
        if (name.compare(0, folder.size(), folder) == 0 && mark.size() == kSaveMarkLength && mark[0] == '~' &&
            std::all_of(mark.begin() + 1, mark.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            return mark;
    }
    return std::nullopt;
}

void RecoverOneSave(const AnsiString& projectFolder, const AnsiString& mark)
{
    const AnsiString source = ProjectSourceFolder(projectFolder);
    const AnsiString fresh = projectFolder + "\\" + kNewSourceFolder + mark;
    const AnsiString old = projectFolder + "\\" + kOldSourceFolder + mark;
    // A save locks its new folder for as long as it runs: one that is locked is another save's,
    // under way, and both of its folders are left to it.
    platform::TFileLock running;
    if (platform::DirectoryExists(fresh) && !running.AcquireFolder(fresh) && errno == EWOULDBLOCK)
        return;
    running.Release();
    bool hasFresh = platform::PathExists(fresh);
    bool hasOld = platform::PathExists(old);
    // The old folder is renamed only once the new one is complete, so with the old one aside the
    // new one is whole: finish the swap. Without it, a new folder may be unfinished: drop it.
    if (!platform::PathExists(source) && hasOld) {
        if (hasFresh && platform::RenameFile(fresh, source))
            hasFresh = false;
        else if (!hasFresh && platform::RenameFile(old, source))
            hasOld = false;
    }
    if (hasFresh)
        DeletePathSilently(fresh);
    if (hasOld && platform::PathExists(source))
        DeletePathSilently(old);
}

// Whether the user lets the save replace a project that was changed on disc since this designer
// read or saved it.
bool MayReplaceChangedProject(const AnsiString& folder)
{
    return MessageService().MessageBox(
               Format("The project in \"%s\" was changed on disc since this designer opened or saved it, by "
                      "another designer or program. Save this project over it?",
                      {platform::ShownPath(folder)}),
               "Confirm", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

// Whether the user lets the save replace a project this designer did not read: one it could not
// open, whose pages it never showed.
bool MayReplaceUnreadProject(const AnsiString& folder)
{
    return MessageService().MessageBox(
               Format("The project in \"%s\" was not opened in this designer: it could not be read. Saving "
                      "replaces its pages with the pages shown here. Save this project over it?",
                      {platform::ShownPath(folder)}),
               "Confirm", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

}  // namespace

void RecoverProjectSave(const AnsiString& projectFolder)
{
    if (!IsUsableProjectFolder(projectFolder))
        return;
    std::set<AnsiString> marks;
    for (const platform::DirEntry& entry : platform::ListDirectory(projectFolder))
        if (const auto mark = SaveMarkOf(entry.Name))
            marks.insert(*mark);
    for (const AnsiString& mark : marks)
        RecoverOneSave(projectFolder, mark);
}

void SaveProjectFile(IDesignerSession& session)
{
    const AnsiString folder = session.ProjectFolder();
    if (!IsUsableProjectFolder(folder))
        throw EFCreateError(Format("The project cannot be saved in \"%s\": the project folder must be a full path "
                                   "other than the root",
                                   {platform::ShownPath(folder)}));
    // Without a page there is no project to save: an empty one would take the place of the pages
    // the folder holds.
    if (session.PageList().empty())
        throw Exception(Format("There is no page to save, so nothing was saved in \"%s\". Open a project with "
                               "\"File > Open...\" or make one with \"File > New Project...\".",
                               {platform::ShownPath(folder)}));
    if (!platform::ForceDirectories(folder))
        throw EFCreateError(Format("Cannot create folder \"%s\". %s",
                                   {platform::ShownPath(folder), platform::LastErrorText()}));
    // Nothing of the folder is touched while another designer has the project open there, and a
    // project there that this designer could not read, or that changed since it read or saved it,
    // is replaced only when the user says so.
    TProjectHold& hold = session.ProjectHold();
    TProjectHold::TClaim claim = hold.Claim(folder);
    // Nothing is asked about a folder this account may not write: it cannot be saved in.
    if (claim.ReadOnly())
        throw EFCreateError(CannotWriteProjectFolderMessage(folder, claim.Error()));
    if (hold.UnreadProjectIn(folder)) {
        if (!MayReplaceUnreadProject(folder))
            throw ESaveDeclined("The project was not saved");
        // The user has made the folder's project theirs: no later save asks about it again, even
        // when this one fails.
        hold.Keep(std::move(claim), ProjectDiscState(folder));
        claim = hold.Claim(folder);
    }
    if (hold.ChangedOnDisc(folder) && !MayReplaceChangedProject(folder))
        throw ESaveDeclined("The project was not saved");
    if (A_CForm* current = session.CurrentPage())
        WritePageObjects(session, *current);
    const AnsiString projectText = CompressedProjectText(session);

    RecoverProjectSave(folder);
    const AnsiString source = ProjectSourceFolder(folder);
    const TPageList& pages = session.PageList();
    // A working copy taken away since it was written (the working folder tidied away) is made again
    // from the saved project where that holds what it held, or as last saved when the user says so.
    RestoreWorkingCopies(session);
    const int steps = int(pages.size()) + 4;
    int done = 0;
    auto step = [&] { session.Progress().ReportProgress(++done, steps); };

    // The new folder's name is this save's own, so nothing but this save ever writes in it or
    // removes it, and the old folder is set aside under the same mark.
    const AnsiString fresh = platform::MakeUniqueFolder(folder + "\\" + kNewSourceFolder + "~");
    if (fresh.empty()) {
        const int error = errno;
        // A folder the account's rights let pass that refuses all the same (an access list, a mount
        // made read-only since).
        if (error == EACCES || error == EPERM || error == EROFS)
            throw EFCreateError(CannotWriteProjectFolderMessage(folder, error));
        throw EFCreateError(Format("Cannot create a folder \"%s\" in \"%s\". %s",
                                   {kNewSourceFolder + "~", platform::ShownPath(folder), platform::LastErrorText()}));
    }
    const AnsiString old = folder + "\\" + kOldSourceFolder + fresh.substr(fresh.size() - kSaveMarkLength);
    platform::TFileLock running;
    running.AcquireFolder(fresh);
    // What the new folder's files are as they are written: the project on disc once it is in place,
    // known without looking again.
    TProjectDiscState saved;
    // What this save must flush: every file it writes, and each working copy it links in that no
    // earlier save flushed as it is now.
    platform::TFlushedFiles& flushed = platform::FlushedFiles();
    const int64_t lookedAt = platform::TFlushedFiles::ClockNs();
    std::vector<std::string> unflushed;
    std::vector<platform::FileStamp> linked;
    try {
        // The new folder is ours alone until it is renamed into place, so its files are written
        // as they are, without a temporary name each.
        saved.ProjectFile = platform::WriteFileInNewFolder(fresh, "autorun.bin", projectText);
        unflushed.push_back("autorun.bin");
        step();
        const AnsiString temp = session.WorkFolder() + "\\";
        const unsigned mode = platform::NewFileMode();
        AnsiString gone;  // the pages whose working copy is no file
        for (const auto& page : pages) {
            const AnsiString copy = temp + page->TabName;
            // A page whose file was missing at the open and that still holds nothing gets no file:
            // an empty one would pass for the page's content from then on.
            if (!page->MissingPageFile.empty() && platform::FileSize(copy) <= 0) {
                step();
                continue;
            }
            // The working copy's file itself becomes the saved page file, without a copy of its
            // bytes: every writer of a working copy puts a new file under its name, so the saved
            // file keeps what was saved. Where that cannot be, the bytes are copied.
            try {
                platform::FileStamp made;
                if (platform::LinkFileInNewFolder(fresh, page->TabName, copy, mode, nullptr, &made)) {
                    saved.SourceFiles[page->TabName] = made;
                    linked.push_back(made);
                    if (!flushed.Holds(made))
                        unflushed.push_back(page->TabName);
                } else if (const auto file = platform::ReadRegularFile(copy)) {
                    saved.SourceFiles[page->TabName] = platform::WriteFileInNewFolder(fresh, page->TabName, file->Bytes);
                    unflushed.push_back(page->TabName);
                } else {
                    gone += Format("\r\n\"%s\": %s", {page->PageName, platform::ShownPath(copy)});
                }
            } catch (const Exception& e) {
                throw EFCreateError(Format("The page \"%s\" cannot be saved: %s", {page->PageName, e.Message}));
            }
            step();
        }
        // Every other page was written when it was last shown, so a working copy that is no file
        // went while the designer ran: saving without it would drop the page's objects.
        if (!gone.empty())
            throw EFCreateError(Format("The project was not saved: the working copy of these pages is gone, and "
                                       "\"%s\" keeps the project as it was last saved:%s",
                                       {platform::ShownPath(source), gone}));
        // Every file of the new folder is on disc before the first rename, so that after a power
        // cut the swap never brings in a folder whose files the disc never got: what this save
        // wrote and the working copies not flushed as they are now are flushed, with the folder's
        // names, and nothing else of the file system.
        if (!platform::DiscSync().SyncFilesIn(fresh, unflushed))
            throw EFCreateError(Format("Cannot write folder \"%s\" to the disc", {platform::ShownPath(fresh)}));
        flushed.Remember(folder, linked, lookedAt);
        saved.SourceFolder = platform::IdentityOf(fresh);
    } catch (...) {
        DeletePathSilently(fresh);
        throw;
    }
    // The new folder is whole. From here on an interruption is finished by RecoverProjectSave; a
    // swap that fails leaves the project folder as the save found it.
    const bool hadSource = platform::PathExists(source);
    bool setAside = false;
    try {
        if (hadSource)
            Rename(source, old);
        setAside = hadSource;
        step();
        Rename(fresh, source);
    } catch (...) {
        if (setAside)
            platform::RenameFile(old, source);
        DeletePathSilently(fresh);
        throw;
    }
    step();
    hold.Keep(std::move(claim), saved);
    // The renames are on disc only once the folder holding both names is; the old folder goes after
    // that, so a power cut before it leaves one whole folder to recover from.
    if (!platform::DiscSync().SyncFolder(folder))
        throw EFCreateError(Format("Cannot write folder \"%s\" to the disc", {platform::ShownPath(folder)}));
    if (hadSource)
        DeletePathSilently(old);
    for (const auto& page : pages)
        if (saved.SourceFiles.count(page->TabName))
            page->MissingPageFile.clear();
    step();
}
