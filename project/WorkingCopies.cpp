#include "project/WorkingCopies.h"

#include <QCryptographicHash>
#include <algorithm>
#include <functional>
#include <optional>

#include "classlib/Dialogs.h"
#include "classlib/Streams.h"
#include "classlib/SysUtils.h"
#include "platform/Files.h"
#include "project/Archive.h"
#include "project/DesignerState.h"
#include "project/FileHelpers.h"
#include "project/PageLimits.h"
#include "project/SaveProject.h"

namespace {

// Equal digests are equal bytes, as near as can be: a working copy is made again from a page file
// only on that word, so a collision would bring back an older page.
AnsiString DigestOf(std::string_view bytes)
{
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())), QCryptographicHash::Blake2b_256);
    return std::to_string(bytes.size()) + ":" + digest.toHex().toStdString();
}

// The page's file in the project's "AutoRunSrc", when it is a regular file no larger than a page
// file may be.
std::optional<AnsiString> SavedPageFile(const AnsiString& projectFolder, const AnsiString& tabName)
{
    const AnsiString path = projectFolder + "\\AutoRunSrc\\" + tabName;
    const std::optional<platform::FileStamp> stamp = platform::StampOfFile(path);
    if (!stamp || stamp->Size > kMaxPageFileSize)
        return std::nullopt;
    if (auto file = platform::ReadRegularFile(path))
        return std::move(file->Bytes);
    return std::nullopt;
}

// The page's entry in the archive of the project's single executable, under its exact name as the
// player finds it; nothing when there is no such archive or entry. A damaged archive raises
// EArchiveError.
std::optional<AnsiString> SavedArchiveEntry(const AnsiString& projectFolder, const AnsiString& tabName)
{
    const AnsiString exe = projectFolder + "\\autorun.exe";
    if (!platform::FileExists(exe))
        return std::nullopt;
    TFileStream file(exe, TFileStream::fmOpenRead);
    if (!HasArchiveTrailer(file))
        return std::nullopt;
    for (const TArchiveEntry& entry : ReadArchiveEntries(file, exe))
        if (entry.Name == tabName && entry.Size <= kMaxPageFileSize)
            return ReadArchiveEntry(file, entry);
    return std::nullopt;
}

// True when the bytes are those of a working copy noted for the page.
bool Noted(const A_CForm& page, std::string_view bytes)
{
    const std::vector<AnsiString>& noted = page.WorkingCopyDigests;
    return !noted.empty() && std::find(noted.begin(), noted.end(), DigestOf(bytes)) != noted.end();
}

// The page as the project folder keeps it, from the first of its page files that holds bytes
// `wanted` takes; a file that cannot be read only cannot give them.
std::optional<AnsiString> SavedBytesOf(const AnsiString& projectFolder, const A_CForm& page,
                                       const std::function<bool(std::string_view bytes)>& wanted)
{
    for (const auto read : {SavedPageFile, SavedArchiveEntry}) {
        try {
            if (std::optional<AnsiString> bytes = read(projectFolder, page.TabName); bytes && wanted(*bytes))
                return bytes;
        } catch (const Exception&) {
            continue;
        }
    }
    return std::nullopt;
}

void PutWorkingCopy(IDesignerSession& session, A_CForm& page, const AnsiString& bytes)
{
    ForceFolder(session.WorkFolder());
    platform::WriteScratchFileBytes(session.WorkFolder() + "\\" + page.TabName, bytes);
    NoteWorkingCopy(page, bytes);
}

}  // namespace

void NoteWorkingCopy(A_CForm& page, std::string_view bytes) { page.WorkingCopyDigests = {DigestOf(bytes)}; }

void NoteWorkingCopy(IDesignerState& state, const AnsiString& tabName, std::string_view bytes)
{
    TPageList& pages = state.PageList();
    const auto page = std::find_if(pages.begin(), pages.end(), [&](const auto& p) { return p->TabName == tabName; });
    if (page != pages.end())
        NoteWorkingCopy(**page, bytes);
}

void NoteSamePage(A_CForm& page, const std::vector<AnsiString>& before)
{
    // A few are kept: a form left unedited writes the same bytes each time, so a page's copies come
    // to two or three.
    constexpr size_t kKept = 4;
    std::vector<AnsiString>& noted = page.WorkingCopyDigests;
    for (const AnsiString& digest : before)
        if (noted.size() < kKept && std::find(noted.begin(), noted.end(), digest) == noted.end())
            noted.push_back(digest);
}

bool RestoreWorkingCopy(IDesignerSession& session, A_CForm& page)
{
    const AnsiString copy = session.WorkFolder() + "\\" + page.TabName;
    if (platform::FileExists(copy))
        return true;  // a save looks once at each page's copy, which is there but for a mishap
    if (platform::PathExists(copy))
        return false;
    const auto noted = [&](std::string_view bytes) { return Noted(page, bytes); };
    const std::optional<AnsiString> bytes = noted({}) ? AnsiString() : SavedBytesOf(session.ProjectFolder(), page, noted);
    if (!bytes)
        return false;
    PutWorkingCopy(session, page, *bytes);
    return true;
}

void RestoreWorkingCopies(IDesignerSession& session)
{
    std::vector<std::pair<A_CForm*, AnsiString>> asLastSaved;
    AnsiString named;
    for (const auto& page : session.PageList()) {
        if (RestoreWorkingCopy(session, *page) || !page->MissingPageFile.empty() ||
            platform::PathExists(session.WorkFolder() + "\\" + page->TabName))
            continue;
        const auto any = [](std::string_view) { return true; };
        if (std::optional<AnsiString> saved = SavedBytesOf(session.ProjectFolder(), *page, any)) {
            asLastSaved.emplace_back(page.get(), std::move(*saved));
            named += Format("\r\n\"%s\"", {page->PageName});
        }
    }
    if (asLastSaved.empty())
        return;
    if (MessageService().MessageBox(
            Format("The working copy of these pages is gone, and with it what was changed on them since the "
                   "project was last saved:%s\r\n\r\nSave them as they were last saved, beside the other pages "
                   "as they are now?",
                   {named}),
            "Confirm", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        throw ESaveDeclined("The project was not saved");
    for (auto& [page, bytes] : asLastSaved)
        PutWorkingCopy(session, *page, bytes);
}
