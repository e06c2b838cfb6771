/*
 * Builds the directory tree of a disc image from host files and folders. AddDirectory and AddFile
 * resolve the destination folder, possibly creating it through CreatePath. They then pass each
 * host entry to AddDirEntry or AddFileEntry, which map the name, rename dot-only names and
 * read-back twins, and check name length and table room. An entry that finds no room raises
 * DirsLeftOut or FilesLeftOut instead of failing silently, so TableRoomRefusal can report what the
 * whole tree would need. Removal runs through RemoveChild, which frees a folder's contents before
 * the folder itself.
 */
#include "burner/MyCDB.h"

#include <algorithm>

#include "burner/CacheThread.h"
#include "burner/ImageWriter.h"
#include "burner/IsoNames.h"
#include "burner/LayoutHelpers.h"
#include "burner/TableRoom.h"
#include "platform/HostFiles.h"
#include "platform/Sound.h"

namespace {

// The least base length AddDirEntry and AddFileEntry pass to UniqueIsoName.
constexpr size_t kShortBase = 8;

// The listing of one host entry: Linux lists no 8.3 alternate, so one is made.
TListing ListingOf(const platform::HostEntry& e)
{
    TListing l;
    l.LongName = e.Name;
    const bool folder = e.Kind == platform::HostKind::Folder;
    // The alternate name is built from the Joliet form of the host name, not from the raw host
    // name.
    l.AlternateName = ShortNameFor(JolietNameFromHost(e.Name), folder);
    l.Attributes = (folder ? faDirectory : faArchive) | (e.Hidden ? faHidden : 0) | (e.ReadOnly ? faReadOnly : 0);
    l.Time = e.ModifiedMs;
    l.Size = e.Size;
    return l;
}

// Compares ASCII letters case-insensitively. '?' takes any one character, and '*' takes any run,
// even an empty one. After a run of stars, each remaining tail of the name is tried in turn:
// SETUP.EXE against *.exe tries every tail until .EXE matches.
bool MatchesPattern(const char* name, const char* pattern)
{
    for (; *pattern; ++pattern, ++name) {
        if (*pattern == '*') {
            while (*pattern == '*')
                ++pattern;
            if (!*pattern)
                return true;
            for (; *name; ++name)
                if (MatchesPattern(name, pattern))
                    return true;
            return MatchesPattern(name, pattern);
        }
        if (!*name)
            return false;
        const char a = *pattern >= 'a' && *pattern <= 'z' ? char(*pattern - 32) : *pattern;
        const char b = *name >= 'a' && *name <= 'z' ? char(*name - 32) : *name;
        if (a != '?' && a != b)
            return false;
    }
    // The pattern is used up, so the name must be used up as well.
    return *name == 0;
}

// "*.*" takes every name, as the system's listings do, dotless names included.
bool Matches(const AnsiString& name, const AnsiString& pattern)
{
    return pattern == "*.*" || pattern == "*" || MatchesPattern(name.c_str(), pattern.c_str());
}

// The image path of a host folder: its components made Joliet names, joined by backslashes.
AnsiString ImagePathOf(const AnsiString& hostFolder, bool lastOnly)
{
    // Splits on '/' and skips empty parts, so leading, doubled and trailing slashes add nothing.
    // "/a/b/" gives a backslash, the mapped a, a backslash, the mapped b and a backslash. With
    // lastOnly only the final part is kept, and an empty folder gives "\".
    std::vector<AnsiString> parts;
    size_t at = 0;
    while (at < hostFolder.size()) {
        const size_t slash = hostFolder.find('/', at);
        const size_t end = slash == AnsiString::npos ? hostFolder.size() : slash;
        if (end > at)
            parts.push_back(JolietNameFromHost(hostFolder.substr(at, end - at)));
        at = end + 1;
    }
    if (lastOnly && parts.size() > 1)
        parts.erase(parts.begin(), parts.end() - 1);
    AnsiString path = "\\";
    for (const AnsiString& p : parts)
        path += p + "\\";
    return path;
}

AnsiString FolderPartOf(const AnsiString& hostFile)
{
    const size_t slash = hostFile.rfind('/');
    // Keeps the trailing slash. A bare file name gives an empty folder, which ImagePathOf turns
    // into the root.
    return slash == AnsiString::npos ? AnsiString() : hostFile.substr(0, slash + 1);
}

// Counts UCS-2 code units, the measure the folder and file name limits use.
int JolietLength(const AnsiString& name) { return int(Ucs2(name).size()); }

}  // namespace

TMyCDB::TMyCDB() { ResetImage(kDefaultFileCapacity, kDefaultDirCapacity); }

TMyCDB::~TMyCDB()
{
    // Releasing alive_ comes first. The write is aborted and its thread waited for before the
    // writer and then the cache are released.
    alive_.reset();  // a completion still queued to the user-interface thread finds nobody
    AbortWrite();
    if (writer_)
        writer_->WaitFor();
    writer_.reset();
    cache_.reset();
}

void TMyCDB::SetCacheSize(int value)
{
    // Clamped to at least 2,097,152 bytes and at most kMaxCacheSize. A value in range is rounded
    // down to whole sectors: 5,000,000 becomes 4,999,168.
    cacheSize_ = value < 2097152 ? 2097152 : value > kMaxCacheSize ? kMaxCacheSize : value - value % 2048;
}

void TMyCDB::ResetImage(int fileCapacity, int dirCapacity)
{
    headerStream_.Clear();
    tree_.Reset(fileCapacity, dirCapacity);
}

AnsiString TMyCDB::TableRoomRefusal() const
{
    // The left-out counts are added, so the message gives what the whole tree would need, not just
    // what was taken.
    return ImageTableRefusal(DirCount() + tree_.DirsLeftOut, FileCount() + tree_.FilesLeftOut, tree_.DirCapacity,
                             tree_.FileCapacity);
}

bool TMyCDB::HasRoomFor(bool directory) const
{
    // A folder needs a file slot for its entry in the parent as well as a directory slot; a file
    // needs only the first.
    return FileCount() < tree_.FileCapacity && (!directory || DirCount() < tree_.DirCapacity);
}

namespace {

// The folders and files below a host folder as an image would take them: a folder that holds no
// file at any depth is not taken. False when the folder itself holds no file at any depth.
bool CountTaken(const AnsiString& hostFolder, int64_t& dirs, int64_t& files)
{
    // Counts the whole subtree. Each call adds its subfolders' folders and files into this
    // folder's counters, so ownFiles ends up holding files at any depth. For example, A holding B
    // with 2 files and an empty C gives 1 folder and 2 files.
    int64_t subDirs = 0, ownFiles = 0;
    for (const platform::HostEntry& e : platform::ListHostFolder(hostFolder)) {
        if (e.Kind == platform::HostKind::Folder && CountTaken(hostFolder + e.Name + "/", subDirs, ownFiles))
            ++subDirs;
        else if (e.Kind == platform::HostKind::File)
            ++ownFiles;
    }
    if (ownFiles == 0)
        return false;
    dirs += subDirs;
    files += ownFiles;
    return true;
}

}  // namespace

// Follows an AddDirEntry or CreatePath that already counted the folder itself once in both totals.
// Its subfolders are added, and each one's entry takes a file slot: A above adds 1 folder and 3
// file slots. A folder that would hold no file would have been removed again, so its own count is
// taken back.
void TMyCDB::LeaveOut(const AnsiString& hostFolder)
{
    int64_t dirs = 0, files = 0;
    if (CountTaken(hostFolder, dirs, files)) {
        tree_.DirsLeftOut += dirs;
        tree_.FilesLeftOut += files + dirs;  // a folder's own entry is one more
    } else {
        --tree_.DirsLeftOut;  // it would have been removed again
        --tree_.FilesLeftOut;
    }
}

bool TMyCDB::Refuse(const AnsiString& message)
{
    // Returns false so that an int function can `return Refuse(...)` and give 0.
    ShowMessage(message, 4);
    return false;
}

int TMyCDB::AddFile(const AnsiString& destPath, const AnsiString& sourceFile, bool keepSourcePath)
{
    TDEntry* dest;
    if (!keepSourcePath) {
        dest = FindDirByPath(destPath);
    } else {
        // With keepSourcePath, the image path mirrors the file's host folder, or only its last
        // part when FlattenPaths is set.
        const AnsiString path = ImagePathOf(FolderPartOf(sourceFile), FlattenPaths);
        CreatePath(path);
        dest = FindDirByPath(path);
    }
    if (!dest) {
        ShowMessage("INVALID DESTINATION PATH", 4);
        return 0;
    }
    const platform::HostEntry found = platform::HostStat(sourceFile);
    // A missing source gives 255, an invalid destination 0. Anything else gives 1, including a
    // file skipped for not being regular.
    if (found.Kind == platform::HostKind::Missing)
        return 255;
    if (found.Kind != platform::HostKind::File) {
        Refuse("--- SKIPING; NOT A REGULAR FILE " + LoggedName(sourceFile));
        return 1;
    }
    AddFileEntry(dest, ListingOf(found), 0, sourceFile);
    return 1;
}

int TMyCDB::AddDirectory(TDEntry* destDir, const AnsiString& sourceFolder, bool keepSourcePath, bool recurse,
                         uint32_t attributeMask, const AnsiString& pattern)
{
    TDEntry* dest = destDir;
    if (keepSourcePath) {
        AnsiString path = ImagePathOf(sourceFolder, FlattenPaths);
        // The mirrored host path is placed below destDir unless destDir is the root or null.
        if (destDir && destDir != RootDir())
            path = destDir->Path + path;
        const int64_t leftOut = tree_.DirsLeftOut;
        dest = CreatePath(path);
        // A null result together with a higher DirsLeftOut means no room, so the subtree is
        // counted as left out and the call gives 0.
        if (!dest && tree_.DirsLeftOut > leftOut) {
            LeaveOut(sourceFolder);
            return 0;
        }
    }
    if (!dest) {
        ShowMessage("INVALID DESTINATION PATH", 4);
        return 0;
    }
    AnsiString folder = sourceFolder;
    // The trailing slash lets entry names be appended directly.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    const AnsiString filePattern = pattern.empty() ? "*.*" : pattern;
    const std::vector<platform::HostEntry> entries = platform::ListHostFolder(folder);
    // Remembers FilesLeftOut to tell, at the end, whether a file of this folder found no room.
    const int64_t filesLeftOut = tree_.FilesLeftOut;

    for (const platform::HostEntry& e : entries) {
        // A folder link is reported and never followed; it also fails the Folder test below.
        if (e.Kind == platform::HostKind::FolderLink && recurse)
            Refuse("--- SKIPING; LINK TO A FOLDER " + LoggedName(folder + e.Name));
        if (e.Kind != platform::HostKind::Folder || !recurse)
            continue;
        TListing listing = ListingOf(e);
        bool skip = false;
        if (OnCreateDir)
            OnCreateDir(this, listing.LongName, listing.AlternateName, skip);
        // OnCreateDir sees the listing and skip before the folder is made.
        if (skip)
            continue;
        if (JolietLength(JolietNameFromHost(listing.LongName)) > kMaxJolietFolderName) {
            Refuse("--- SKIPING; FOLDER NAME LENGTH > 110 " + LoggedName(folder + e.Name));
            continue;
        }
        // A file already holding the name blocks the folder. A folder of that name is not refused
        // here: AddDirEntry returns it, so the two are merged.
        if (TFEntry* same = FindChild(dest, JolietNameFromHost(listing.LongName)); same && !same->Directory) {
            Refuse("--- SKIPING; NAME ALREADY IN FOLDER " + LoggedName(folder + e.Name));
            continue;
        }
        // Remembers DirsLeftOut to tell a no-room result from any other refusal.
        const int64_t leftOut = tree_.DirsLeftOut;
        TDEntry* sub = AddDirEntry(dest, listing);
        if (!sub && tree_.DirsLeftOut > leftOut) {
            // No room for it: it is counted with what it holds, so the refusal says what the
            // tree needs.
            LeaveOut(folder + e.Name + "/");
            continue;
        }
        // A refusal for any other reason ends this folder's listing with 0.
        if (!sub)
            return 0;
        if (e.Name == "Installer")
            platform::Sound().Beep();
        // The recursion passes keepSourcePath as false, so sub itself is the destination. A
        // subfolder that ends up empty is removed right after.
        AddDirectory(sub, folder + e.Name + "/", false, true, attributeMask, pattern);
        if (!sub->FirstChild)
            RemoveDir(sub);
    }
    // Hidden, system and read-only files are dropped unless attributeMask names that attribute: a
    // mask of faHidden keeps hidden files.
    const uint32_t unwanted = (faHidden | faSysFile | faReadOnly) & ~attributeMask;
    for (const platform::HostEntry& e : entries) {
        if (e.Kind == platform::HostKind::Special) {
            Refuse("--- SKIPING; NOT A REGULAR FILE " + LoggedName(folder + e.Name));
            continue;
        }
        // The pattern filters files only; folders were all taken in the first pass.
        if (e.Kind != platform::HostKind::File || !Matches(e.Name, filePattern))
            continue;
        const TListing listing = ListingOf(e);
        if (listing.Attributes & unwanted)
            continue;
        AddFileEntry(dest, listing, 0, folder + e.Name);
    }
    // Left empty only because what it holds found no room: it goes with the empty folders, and
    // the tree needs it as well.
    if (dest != RootDir() && !dest->FirstChild && tree_.FilesLeftOut > filesLeftOut) {
        ++tree_.DirsLeftOut;
        ++tree_.FilesLeftOut;
    }
    return 1;
}

AnsiString TMyCDB::SafeNameForDots(const AnsiString& named, const AnsiString& name)
{
    // Which message is shown depends only on whether the name has a blank.
    const AnsiString safe = DotsAndBlanksReplacement(name);
    const bool dotsOnly = name.find(' ') == AnsiString::npos;
    ShowMessage(AnsiString(dotsOnly ? "--- RENAMING; NAME OF DOTS ONLY " : "--- RENAMING; NAME OF DOTS AND BLANKS ONLY ") +
                    LoggedName(named) + " TO " + safe,
                1);
    return safe;
}

AnsiString TMyCDB::SafeNameForTwin(TDEntry* dir, const AnsiString& named, const AnsiString& name, bool isFile,
                                   bool mapped)
{
    // A name that reads as a sibling's would show two entries of one name, or one hiding the
    // other; it takes a name no entry of the folder has, exactly or as read. A file of exactly a
    // sibling's name is left to the rules for names already in the folder (replaced or skipped),
    // unless its name was only mapped to the sibling's: it neither replaces nor gives way to a
    // file of another name. A folder of a sibling folder's name was merged with it before it
    // came here.
    const auto taken = [&](const AnsiString& n) { return FindChild(dir, n) || tree_.FindReadBackTwin(dir, n); };
    const bool same = FindChild(dir, name) != nullptr;
    // A file whose name was not mapped keeps it when an exact sibling exists, or when no sibling
    // reads back as it. Folders and mapped files keep a name only if it is neither exact nor
    // read-back taken.
    if (isFile && !mapped ? same || !tree_.FindReadBackTwin(dir, name) : !taken(name))
        return name;
    AnsiString safe = name;
    // ReadBackTwinReplacement is applied again and again until the result is taken neither exactly
    // nor as read.
    do {
        // A file's last dot may be the one every file name gets: it stays the last.
        safe = ReadBackTwinReplacement(isFile && safe.back() == '.' ? safe.substr(0, safe.size() - 1) : safe);
        // A file name that lost its dot gets one back, like every file name.
        if (isFile && safe.find('.') == AnsiString::npos)
            safe += '.';
    } while (taken(safe));
    // The mapped message is shown only for a mapped file whose exact name a sibling holds.
    ShowMessage(AnsiString(mapped && same ? "--- RENAMING; NAME MAPPED AS ANOTHER IN ITS FOLDER "
                                          : "--- RENAMING; NAME READ AS ANOTHER IN ITS FOLDER ") +
                    LoggedName(named) + " TO " + safe,
                1);
    return safe;
}

TDEntry* TMyCDB::AddDirEntry(TDEntry* parent, const TListing& listing)
{
    AnsiString longName = JolietNameFromHost(listing.LongName);
    AnsiString alternate = listing.AlternateName;
    if (IsDotsAndBlanksOnly(longName)) {
        // The alternate name was made from the old name, so it is dropped; the twin rename below
        // drops it for the same reason.
        longName = SafeNameForDots(parent->Path + "\\" + longName, longName);
        alternate.clear();
    }
    const auto pathOf = [&](const AnsiString& name) {
        AnsiString path = parent->Path + "\\" + UpperAscii(name);
        // A parent Path of a single backslash would give two leading backslashes, cut to one:
        // \DATA, not \\DATA.
        if (path.compare(0, 2, "\\\\") == 0)
            path.erase(0, 1);
        return path;
    };
    // A folder already at that path is returned as is, so adding a folder twice merges the two.
    if (TDEntry* existing = FindDirByPath(pathOf(longName)))
        return existing;
    if (const AnsiString safe = SafeNameForTwin(parent, pathOf(longName), longName, false); safe != longName) {
        longName = safe;
        alternate.clear();
    }
    const AnsiString path = pathOf(longName);
    // An empty name is refused with the same message as a long one.
    if (JolietLength(longName) > kMaxJolietFolderName || longName.empty()) {
        Refuse("--- SKIPING; FOLDER NAME LENGTH > 110 " + LoggedName(path));
        return nullptr;
    }
    if (!HasRoomFor(true)) {
        // Counts both the folder and its entry. Returning nullptr with the count raised is how
        // callers tell no room from other refusals.
        ++tree_.DirsLeftOut;
        ++tree_.FilesLeftOut;
        return nullptr;
    }
    const AnsiString wanted = alternate.empty() ? ShortNameFor(longName, true) : UpperAscii(alternate);
    // The ISO name is kept at least kShortBase long, or longer when the wanted name is.
    const AnsiString isoName = tree_.UniqueIsoName(parent, wanted, std::max(kShortBase, wanted.size()), true);
    // A zero time means the entry is dated now.
    const int64_t date = listing.Time != 0 ? listing.Time : NowMs();

    auto dir = std::make_unique<TDEntry>();
    dir->IsoName = isoName;
    dir->JolietName = longName;
    dir->Path = path;
    dir->Parent = parent;
    // The directory record goes into the tree, and an entry in the parent's child list points to
    // it; both carry the same names.
    TDEntry* d = tree_.AddDirectoryRecord(std::move(dir));

    auto entry = std::make_unique<TFEntry>();
    entry->IsoName = isoName;
    entry->JolietName = longName;
    entry->Attributes = listing.Attributes | faDirectory;
    entry->Date = date;
    entry->Directory = d;
    tree_.AppendChild(parent, std::move(entry));
    return d;
}

int TMyCDB::AddFileEntry(TDEntry* dir, const TListing& listing, uint32_t importedSector,
                         const AnsiString& sourcePath)
{
    AnsiString longName = JolietNameFromHost(listing.LongName);
    // Mapped means JolietNameFromHost changed the host name. It decides how twins are handled and
    // whether a later file may take this name.
    const bool mapped = longName != listing.LongName;
    AnsiString alternate = listing.AlternateName;
    if (IsDotsAndBlanksOnly(longName)) {
        longName = SafeNameForDots(sourcePath.empty() ? dir->Path + "\\" + longName : sourcePath, longName);
        alternate.clear();
    }
    AnsiString shortName = alternate.empty() ? ShortNameFor(longName, false) : UpperAscii(alternate);
    // A name without a dot gets one, so README becomes README. before OnCreateFile sees it.
    if (longName.find('.') == AnsiString::npos)
        longName += '.';
    if (shortName.find('.') == AnsiString::npos)
        shortName += '.';
    int64_t date = listing.Time != 0 ? listing.Time : NowMs();
    bool skip = false;
    if (OnCreateFile)
        OnCreateFile(this, sourcePath, longName, shortName, date, int(listing.Attributes), listing.Size, skip);
    if (skip)
        return 0;
    const AnsiString named = sourcePath.empty() ? dir->Path + "\\" + longName : sourcePath;
    // The twin check works on the Joliet form of the name OnCreateFile left. The short name is
    // uppercased only after that hook has run.
    longName = SafeNameForTwin(dir, named, JolietNameFromHost(longName), true, mapped);
    shortName = UpperAscii(shortName);
    // Longer names would need directory records over 255 bytes; larger files a 64-bit length.
    if (JolietLength(longName) > kMaxJolietFileName)
        return Refuse("--- SKIPING; FILE NAME LENGTH > 108 " + LoggedName(named));
    if (listing.Size > kMaxImageFileSize)
        return Refuse("--- SKIPING; FILE SIZE >= 4 GB " + LoggedName(named));

    TFEntry* entry = FindChild(dir, longName);
    if (entry && !entry->Directory && entry->MappedName && !mapped) {
        // The name is this file's own; the file whose host name was only mapped to it moves aside,
        // or goes when the longer name would not fit a record.
        const AnsiString asideNamed =
            entry->SourcePath.empty() ? dir->Path + "\\" + entry->JolietName : entry->SourcePath;
        const AnsiString aside = SafeNameForTwin(dir, asideNamed, entry->JolietName, true, true);
        if (JolietLength(aside) > kMaxJolietFileName) {
            Refuse("--- SKIPING; FILE NAME LENGTH > 108 " + LoggedName(asideNamed));
            RemoveChild(dir, entry);
        } else {
            // Its short name goes with it, so that readers of either tree find this file's bytes
            // under this file's names.
            tree_.Rename(dir, entry, tree_.UniqueIsoName(dir, entry->IsoName, kShortBase, false), aside);
        }
        entry = nullptr;
    }
    // A folder of that name is never replaced; a file is replaced only when ReplaceFile is set.
    if (entry && (entry->Directory || !ReplaceFile))
        return Refuse("--- SKIPING; NAME ALREADY IN FOLDER " + LoggedName(named));
    if (!entry) {
        // Only a new entry needs a slot; a replacement reuses its own.
        if (!HasRoomFor(false)) {
            ++tree_.FilesLeftOut;
            return 0;
        }
        auto fresh = std::make_unique<TFEntry>();
        fresh->IsoName = tree_.UniqueIsoName(dir, shortName, kShortBase, false);
        fresh->JolietName = longName;
        entry = tree_.AppendChild(dir, std::move(fresh));
    } else {
        tree_.Rename(dir, entry, entry->IsoName, longName);  // replaced in place: its slot and ISO name stay
    }
    // Both trees give the file the same length. A nonzero importedSector marks it Imported and is
    // stored as both sectors.
    entry->IsoLength = entry->JolietLength = listing.Size;
    entry->Attributes = listing.Attributes;
    entry->Date = date;
    entry->SourcePath = sourcePath;
    entry->MappedName = mapped;
    entry->Imported = importedSector != 0;
    entry->IsoSector = entry->JolietSector = importedSector;
    return 1;
}

TDEntry* TMyCDB::AddDirByName(TDEntry* parent, const AnsiString& name)
{
    AnsiString bare = name;
    // At most one leading and one trailing backslash are stripped from the name.
    if (!bare.empty() && bare.front() == '\\')
        bare.erase(0, 1);
    if (!bare.empty() && bare.back() == '\\')
        bare.pop_back();
    TListing listing;
    listing.LongName = bare;
    // The alternate name comes from MappedDirName, the time is now, and AddDirEntry does the
    // checks and counting.
    listing.AlternateName = MappedDirName(JolietNameFromHost(bare));
    listing.Attributes = faDirectory;
    listing.Time = NowMs();
    return AddDirEntry(parent, listing);
}

TDEntry* TMyCDB::CreatePath(const AnsiString& path)
{
    if (TDEntry* found = FindDirByPath(path))
        return found;
    AnsiString trimmed = path;
    while (!trimmed.empty() && trimmed.back() == '\\')
        trimmed.pop_back();
    const size_t slash = trimmed.rfind('\\');
    if (slash == AnsiString::npos)
        return nullptr;
    TDEntry* parent = CreatePath(trimmed.substr(0, slash + 1));
    return parent ? AddDirByName(parent, trimmed.substr(slash + 1)) : nullptr;
}

void TMyCDB::RemoveEmptyDirs()
{
    // Runs pass after pass until a pass removes nothing, because removing a folder can leave its
    // parent empty.
    for (bool removed = true; removed;) {
        removed = false;
        // Works on a copy, since RemoveDir changes DirTable; index 0 is never removed.
        const std::vector<TDEntry*> dirs = tree_.DirTable;
        for (size_t i = 1; i < dirs.size(); ++i) {
            if (!dirs[i]->FirstChild) {
                RemoveDir(dirs[i]);
                removed = true;
            }
        }
    }
}

void TMyCDB::RemoveDir(TDEntry* dir)
{
    if (!dir || dir == RootDir())
        return;
    TDEntry* parent = dir->Parent;
    // Finds the parent's entry that points to dir and removes it through RemoveChild. Nothing
    // happens for a null dir, the root, or a dir without such an entry.
    for (TFEntry* c = parent->FirstChild; c; c = c->Next) {
        if (c->Directory == dir) {
            RemoveChild(parent, c);
            return;
        }
    }
}

void TMyCDB::RemoveChild(TDEntry* dir, TFEntry* entry)
{
    if (TDEntry* sub = entry->Directory) {
        // Children go first, depth first, so the directory record is removed only once the folder
        // is empty.
        while (sub->FirstChild)
            RemoveChild(sub, sub->FirstChild);
        tree_.RemoveDirectoryRecord(sub);
        entry->Directory = nullptr;
    }
    tree_.RemoveEntry(dir, entry);
}
