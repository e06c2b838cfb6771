/*
 * Loads a project either from a folder or from an archive appended to the executable. Pages go
 * into PageList, and each page's object data goes into a matching mt_AutoList entry in
 * PageDataList. Order matters: application settings are read first, then the page blocks, and then
 * the main page's objects are built at once into the existing main window. After that, its entry
 * is dropped. Other pages get a window only when BuildPageForm is called, and their page file or
 * archive entry is read on that first build.
 */
#include "player/MainForm.h"

#include <algorithm>
#include <new>

#include "classlib/Application.h"
#include "classlib/ComponentText.h"
#include "classlib/Screen.h"
#include "classlib/SysUtils.h"
#include "objects/Converters.h"
#include "objects/CustomHintLabel.h"
#include "objects/Customhint.h"
#include "objects/MyMediaPlayerG.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "player/ArchiveModules.h"
#include "player/AutoRunForm.h"
#include "player/MissingFiles.h"
#include "player/PageObjects.h"
#include "project/Archive.h"
#include "project/PageLimits.h"
#include "project/PlayerModules.h"
#include "project/ProjectFile.h"

namespace player {

// The form adds no properties of its own; its table is the base form's.
const TPropTable& TMainForm::StaticProps() { return TForm::StaticProps(); }

TMainForm::TMainForm(TComponent* owner, TPlayerSession& session) : TForm(owner), session_(session)
{
    SetName("MainForm");
    SetKeyPreview(true);
    // The settings label is created with this form as its owner and is overwritten by
    // ReadApplicationSettings.
    ProjectSettings = new TCustomHintLabel(this);
}

// Returns the first page whose PageName matches, ignoring letter case, or nullptr when none does.
A_CForm* TMainForm::FindPageByName(const AnsiString& name)
{
    for (auto& page : PageList)
        if (SameText(page->PageName, name))
            return page.get();
    return nullptr;
}

A_CForm* TMainForm::FindPageByKind(const AnsiString& kind)
{
    for (auto& page : PageList)
        if (SameText(page->TabName, kind))
            return page.get();
    return nullptr;
}

// ---------------------------------------------------------------- loading

namespace {

AnsiString ReadPageFile(const AnsiString& path)
{
    const int64_t size = platform::FileSize(path);
    // The size is checked before any byte is read, so an oversized page file is refused without
    // being loaded. The message gives both the file's size and the limit.
    if (size > kMaxPageFileSize)
        throw EProjectFileError(Format("The page file \"%s\" is %d bytes long; a page file holds at most %d",
                                       {platform::ShownPath(path),
                                        std::to_string(size), std::to_string(kMaxPageFileSize)}));
    return platform::ReadFileBytes(path);
}

// Running out of memory names the file that was being read.
template <class Fn>
auto NamingFileOnOutOfMemory(const AnsiString& fileName, Fn&& fn)
{
    // Only std::bad_alloc is turned into EOutOfMemory; any other exception passes through
    // unchanged, and the result is whatever fn returns.
    try {
        return fn();
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory(Format("Out of memory while reading \"%s\"", {platform::ShownPath(fileName)}));
    }
}

}  // namespace

bool TMainForm::LoadProjectFromFolder(const AnsiString& projectFile, const AnsiString& folder)
{
    // Returns false without touching the page lists when the project file is not there.
    if (!ProjectFileThere(projectFile))
        return false;
    const TProjectText text = ReadProjectFile(projectFile);
    // Each page file is read when its page is first built: the main page's at once, the others'
    // when they are first shown, so that the menu's start reads only what it shows.
    LoadProject(text, [&](mt_AutoList& entry) {
        entry.FileName = platform::JoinInside(folder, "\\AutoRunSrc\\" + entry.Page->TabName);
        // An empty path means the page has no file to read, so its build inflates empty object
        // data and shows no objects.
        entry.FileUnread = !entry.FileName.empty();
    });
    return true;
}

bool TMainForm::LoadProjectFromExe(const AnsiString& exePath, const AnsiString&)
{
    if (!platform::FileExists(exePath))
        return false;
    // Cleared so that entries from an earlier load cannot serve this project's pages.
    ArchiveEntries.clear();
    TProjectText text;
    text.FileName = exePath;
    if (!ReadAppendedArchive(exePath, text))
        return false;
    LoadProject(text, [&](mt_AutoList& entry) {
        entry.FileName = exePath;
        // Each archive entry serves the first page of its name only.
        for (size_t i = ArchiveEntries.size(); i-- > 0;)
            if (ArchiveEntries[i]->Entry.Name == entry.Page->TabName) {
                entry.Stored = ArchiveEntries[i]->Entry;
                ArchiveEntries.erase(ArchiveEntries.begin() + std::ptrdiff_t(i));
            }
    });
    return true;
}

bool TMainForm::ReadAppendedArchive(const AnsiString& exePath, TProjectText& project)
{
    if (!platform::FileExists(exePath))
        return true;
    TFileStream file(exePath, TFileStream::fmOpenRead);
    if (!HasArchiveTrailer(file))
        return false;
    // Every entry is checked against the file and the others before any byte of the archive is used.
    const std::vector<TArchiveEntry> entries = ReadArchiveEntries(file, exePath);
    // Recorded only once every entry has been validated; BuildObjectsOf reopens this file to read
    // stored pages.
    ArchiveFile = exePath;
    std::vector<TArchiveEntry> modules;
    for (const TArchiveEntry& entry : entries) {
        // Names are compared in upper case, so an entry named autorun.bin matches as well.
        const AnsiString name = UpperCase(entry.Name);
        if (name == "AUTORUN.PRO" || name == "AUTORUN.EXE")
            continue;
        if (IsPlayerModuleName(entry.Name)) {
            modules.push_back(entry);
            continue;
        }
        if (name == "AUTORUN.BIN") {
            // The project text's origin is named this way so that inflate errors point into the
            // executable's archive.
            const AnsiString where = exePath + " (autorun.bin)";
            const AnsiString bytes = NamingFileOnOutOfMemory(exePath, [&] { return ReadArchiveEntry(file, entry); });
            TBytesReader stored(bytes);
            AppendProjectText(project, InflateProjectText(stored, where));
        } else {
            auto kept = std::make_unique<mt_Exe>();
            kept->Entry = entry;
            ArchiveEntries.push_back(std::move(kept));
        }
    }
    // Modules are unpacked only after the walk, from the same open file.
    session_.ModuleFolder = UnpackArchiveModules(file, modules);
    return true;
}

void TMainForm::LoadProject(const TProjectText& text, const std::function<void(mt_AutoList&)>& objectData)
{
    ReadApplicationSettings(text);
    ReadPageBlocks(text, TPageDefaults::SingleExe, [&](TPageSettings&& read) {
        auto page = std::make_unique<A_CForm>(std::move(read));
        auto entry = std::make_unique<mt_AutoList>();
        entry->Page = page.get();
        objectData(*entry);
        // The main page takes over the already existing main window instead of getting a window of
        // its own.
        if (page->TabName == "MainPage" && session_.MainWindow) {
            page->Form = session_.MainWindow;
            ApplyMainPageSettings(*page);
        }
        PageList.push_back(std::move(page));
        PageDataList.push_back(std::move(entry));
    });
    BuildMainPageObjects();
}

void TMainForm::ReadApplicationSettings(const TProjectText& text)
{
    // A project without an application block leaves every setting untouched.
    const std::unique_ptr<TCustomHintLabel> read = ReadApplicationBlock(text);
    if (!read)
        return;
    TCustomHintLabel& s = *ProjectSettings;
    s.SetEnabled(read->Enabled());
    s.SetCaption(read->Caption());
    s.SetLook(read->Look());
    // The title is set even when the settings are disabled.
    Application().SetTitle(s.Caption());
    if (!s.Enabled() || !session_.MainWindow)
        return;
    // A hint style is created only when the settings are enabled and a main window exists; it
    // replaces any earlier HintStyle pointer.
    auto* hint = new TCustomhint(session_.MainWindow);
    hint->SetLook(s.Look());
    hint->Loaded();
    HintStyle = hint;
}

namespace {

// A page larger than the screen is made to fit it; smaller sizes, zero and below pass as they are.
QSize ClampedToScreen(const TPageSettings& page)
{
    return QSize(std::min(page.Width, Screen().Width()), std::min(page.Height, Screen().Height()));
}

}  // namespace

void TMainForm::ApplyMainPageSettings(const A_CForm& page)
{
    TAutoRunForm& main = *session_.MainWindow;
    LoadPageRecord(main.PageRecord, page);
    main.SetCaption(page.Caption);
    main.SetName("AutoRunForm");
    main.SetBorderStyle(TextToBorderStyle(page.BorderStyle));
    main.SetBorderIcons(TextToBorderIcons(page.BorderStyle));
    main.SetColor(page.BackColor);
    main.SetTransparentColor(page.TransparentColor);
    main.SetTransparentColorValue(page.TransparentColorValue);
    main.SetHint(page.CursorHint);
    main.SetShowHint(page.CursorShowHint);
    const QSize size = ClampedToScreen(page);
    main.SetBounds(main.Left(), main.Top(), size.width(), size.height());
    // The saved record is copied only after the caption, style and bounds have been applied.
    LoadPageRecord(main.SavedRecord, main.PageRecord);
    main.Auto1->PageName = page.PageName;
    main.Auto2->PageName = page.PageName;
}

void TMainForm::BuildObjectsOf(mt_AutoList& entry, TAutoRunForm& window, bool mainPage)
{
    const AnsiString& pageName = entry.Page->PageName;
    try {
        NamingFileOnOutOfMemory(entry.FileName, [&] {
            // Read once, when the page is first built; a window built again later reuses it.
            if (entry.Stored) {
                TFileStream file(ArchiveFile, TFileStream::fmOpenRead);
                entry.ObjectData.Bytes() = ReadArchiveEntry(file, *entry.Stored);
                entry.Stored.reset();
            } else if (entry.FileUnread) {
                // A page without its file has no objects; so has one whose file is no regular file
                // (a folder, a FIFO, a device), which is never opened, and the user is told so.
                const platform::PathKind kind = platform::KindOfPath(entry.FileName);
                // A path that does not exist falls through silently, and the page shows no
                // objects.
                if (kind == platform::PathKind::RegularFile)
                    entry.ObjectData.Bytes() = ReadPageFile(entry.FileName);
                else if (kind == platform::PathKind::Directory || kind == platform::PathKind::Special)
                    SayFileNotice(Format("The page file \"%s\" is not a regular file; the page \"%s\" shows without "
                                         "objects.",
                                         {platform::ShownPath(entry.FileName), pageName}));
                // Cleared only after a successful read or a notice; if ReadPageFile throws, the
                // flag stays set and the next build tries again.
                entry.FileUnread = false;
            }
            const AnsiString objectText = InflatePageData(entry.ObjectData, pageName);
            CheckPageObjectCount(objectText, pageName, entry.FileName);
            BuildPageObjects(window, objectText, mainPage);
            return 0;
        });
    } catch (Exception& e) {
        const AnsiString shown = platform::ShownPath(entry.FileName);
        if (e.Message.find(shown) == AnsiString::npos)
            e.Message += Format(" (page \"%s\" in \"%s\")", {pageName, shown});
        throw;
    }
}

void TMainForm::BuildMainPageObjects()
{
    // Every MainPage entry is erased, even when there is no main window, so BuildPageForm never
    // finds one and never builds a second main page window.
    for (size_t i = PageDataList.size(); i-- > 0;) {
        if (PageDataList[i]->Page->TabName != "MainPage")
            continue;
        if (session_.MainWindow)
            BuildObjectsOf(*PageDataList[i], *session_.MainWindow, true);
        PageDataList.erase(PageDataList.begin() + std::ptrdiff_t(i));
    }
}

// ---------------------------------------------------------------- page windows

void TMainForm::BuildPageForm(const AnsiString& pageName, const AnsiString& tabName)
{
    A_CForm* page = nullptr;
    for (auto& p : PageList)
        if (p->TabName == tabName && p->PageName == pageName) {
            page = p.get();
            break;
        }
    // The page is the first match in PageList, but the entry is the last match in PageDataList.
    mt_AutoList* entry = nullptr;
    for (size_t i = PageDataList.size(); i-- > 0;)
        if (PageDataList[i]->Page->TabName == tabName && PageDataList[i]->Page->PageName == pageName) {
            entry = PageDataList[i].get();
            break;
        }
    // Does nothing when either is missing, for example for MainPage, whose entry is already gone.
    if (!page || !entry)
        return;

    auto* window = new TAutoRunForm(&Application(), session_);
    page->Form = window;
    LoadPageRecord(window->PageRecord, *page);
    window->SetName(page->TabName);
    window->SetCaption(page->Caption);
    window->SetTransparentColor(page->TransparentColor);
    window->SetTransparentColorValue(page->TransparentColorValue);
    window->SetColor(page->BackColor);
    window->SetHint(page->CursorHint);
    window->SetShowHint(page->CursorShowHint);
    window->SetBorderStyle(TextToBorderStyle(page->BorderStyle));
    window->SetBorderIcons(TextToBorderIcons(page->BorderStyle));
    // The size is set without painting: the window paints when it is shown.
    const QSize size = ClampedToScreen(*page);
    // Before each of the two size changes, LastWidth and LastHeight are set to the size that
    // change will produce. For an 800 x 600 page on a 640 x 480 window, the first step gives 800 x
    // 480 and the second 800 x 600.
    window->LastWidth = size.width();
    window->LastHeight = window->Height();
    window->SetWidth(size.width());
    window->LastHeight = size.height();
    window->LastWidth = window->Width();
    window->SetHeight(size.height());
    try {
        BuildObjectsOf(*entry, *window, false);
    } catch (...) {
        // The page is unbound and the half-built window deleted, but the entry stays, so a later
        // BuildPageForm can try again.
        page->Form = nullptr;
        window->deleteLater();
        throw;
    }
    // The saved record is copied only after the objects have been built.
    LoadPageRecord(window->SavedRecord, window->PageRecord);
    window->Auto1->PageName = page->PageName;
    window->Auto2->PageName = page->PageName;
}

}  // namespace player
