/*
 * Holds the directory tree of an image through raw pointers that the tree owns: FileTable and
 * DirTable hold every entry, and FreeAll deletes them and clears every index. Each TDEntry keeps
 * its children as a singly linked list with a tail pointer plus name indexes, which AppendChild,
 * Rename and RemoveEntry update together with the list. dirByPath_ maps path keys to directories,
 * and Root() is DirTable[0], the root that Reset makes.
 */
#include "burner/ImageEntries.h"

#include <algorithm>

#include "burner/IsoNames.h"

TImageTree::~TImageTree() { FreeAll(); }

void TImageTree::FreeAll()
{
    for (TFEntry* f : FileTable)
        delete f;
    for (TDEntry* d : DirTable)
        delete d;
    FileTable.clear();
    DirTable.clear();
    IsoDirOrder.clear();
    JolietDirOrder.clear();
    dirByPath_.clear();
}

void TImageTree::Reset(int fileCapacity, int dirCapacity)
{
    FreeAll();
    FileCapacity = fileCapacity;
    DirCapacity = dirCapacity;
    DirsLeftOut = FilesLeftOut = 0;
    auto root = std::make_unique<TDEntry>();
    root->Path = "\\";
    root->IsoName = "CD_ROOT";
    root->JolietName = "CD Root Directory";
    root->Number = 1;
    // The root is its own parent.
    root->Parent = root.get();
    AddDirectoryRecord(std::move(root));
}

AnsiString TImageTree::PathKey(const AnsiString& path)
{
    AnsiString key = UpperAscii(path);
    // Trailing backslashes go but a lone "\" stays, so "\Docs\" and "\docs" both give "\DOCS", and
    // "" gives "\".
    while (key.size() > 1 && key.back() == '\\')
        key.pop_back();
    if (key.empty())
        key = "\\";
    return key;
}

TDEntry* TImageTree::FindDirByPath(const AnsiString& path) const
{
    const auto it = dirByPath_.find(PathKey(path));
    return it == dirByPath_.end() ? nullptr : it->second;
}

TFEntry* TImageTree::FindChild(const TDEntry* dir, const AnsiString& jolietName) const
{
    if (!dir)
        return nullptr;
    const auto it = dir->ChildByUpperJoliet.find(UpperAscii(jolietName));
    return it == dir->ChildByUpperJoliet.end() ? nullptr : it->second;
}

TFEntry* TImageTree::FindReadBackTwin(const TDEntry* dir, const AnsiString& jolietName) const
{
    if (!dir)
        return nullptr;
    const auto it = dir->ChildByReadBackName.find(ReadBackName(jolietName));
    return it == dir->ChildByReadBackName.end() ? nullptr : it->second;
}

AnsiString TImageTree::UniqueIsoName(TDEntry* dir, const AnsiString& wanted, size_t maxBase, bool isDirectory) const
{
    if (!dir->IsoNamesInUse.count(wanted))
        return wanted;
    // The counter is kept per wanted name, so a later clash continues from the last number tried
    // instead of starting again at 1.
    int& next = dir->NextIsoNumber[wanted];
    for (;;) {
        const AnsiString candidate = NumberedIsoName(wanted, ++next, maxBase, isDirectory);
        if (!dir->IsoNamesInUse.count(candidate))
            return candidate;
    }
}

TFEntry* TImageTree::AppendChild(TDEntry* dir, std::unique_ptr<TFEntry> entry)
{
    TFEntry* e = entry.release();
    if (dir->LastChild)
        dir->LastChild->Next = e;
    else
        dir->FirstChild = e;
    dir->LastChild = e;
    // A later child with the same upper-cased Joliet name replaces the earlier one in this index,
    // while emplace keeps the first entry under a read-back name.
    dir->ChildByUpperJoliet[UpperAscii(e->JolietName)] = e;
    dir->ChildByReadBackName.emplace(ReadBackName(e->JolietName), e);
    // IsoNamesInUse counts uses, so removing one of two entries with the same ISO name leaves the
    // name taken.
    ++dir->IsoNamesInUse[e->IsoName];
    FileTable.push_back(e);
    return e;
}

TDEntry* TImageTree::AddDirectoryRecord(std::unique_ptr<TDEntry> dir)
{
    TDEntry* d = dir.release();
    DirTable.push_back(d);
    IsoDirOrder.push_back(d);
    JolietDirOrder.push_back(d);
    dirByPath_[PathKey(d->Path)] = d;
    return d;
}

void TImageTree::Rename(TDEntry* dir, TFEntry* entry, const AnsiString& isoName, const AnsiString& jolietName)
{
    dir->ChildByUpperJoliet.erase(UpperAscii(entry->JolietName));
    ForgetReadBackName(dir, entry);
    // The name leaves the map when its count reaches zero, so UniqueIsoName can hand it out again.
    if (--dir->IsoNamesInUse[entry->IsoName] <= 0)
        dir->IsoNamesInUse.erase(entry->IsoName);
    entry->IsoName = isoName;
    entry->JolietName = jolietName;
    dir->ChildByUpperJoliet[UpperAscii(jolietName)] = entry;
    dir->ChildByReadBackName.emplace(ReadBackName(jolietName), entry);
    ++dir->IsoNamesInUse[isoName];
}

void TImageTree::ForgetReadBackName(TDEntry* dir, const TFEntry* entry)
{
    const auto at = dir->ChildByReadBackName.find(ReadBackName(entry->JolietName));
    // Only a key that points at this entry is erased; another child holding the same read-back
    // name keeps it.
    if (at != dir->ChildByReadBackName.end() && at->second == entry)
        dir->ChildByReadBackName.erase(at);
}

void TImageTree::RemoveEntry(TDEntry* dir, TFEntry* entry)
{
    TFEntry* before = nullptr;
    // Finding the predecessor walks the list, so removal takes time in proportion to the children
    // before the entry.
    for (TFEntry* c = dir->FirstChild; c && c != entry; c = c->Next)
        before = c;
    (before ? before->Next : dir->FirstChild) = entry->Next;
    if (dir->LastChild == entry)
        dir->LastChild = before;
    const auto named = dir->ChildByUpperJoliet.find(UpperAscii(entry->JolietName));
    if (named != dir->ChildByUpperJoliet.end() && named->second == entry)
        dir->ChildByUpperJoliet.erase(named);
    ForgetReadBackName(dir, entry);
    if (--dir->IsoNamesInUse[entry->IsoName] <= 0)
        dir->IsoNamesInUse.erase(entry->IsoName);
    FileTable.erase(std::find(FileTable.begin(), FileTable.end(), entry));
    delete entry;
}

void TImageTree::RemoveDirectoryRecord(TDEntry* dir)
{
    for (auto* table : {&DirTable, &IsoDirOrder, &JolietDirOrder})
        table->erase(std::find(table->begin(), table->end(), dir));
    // The path key is erased only when it maps to this directory, so another directory indexed
    // under the same path stays found.
    const auto at = dirByPath_.find(PathKey(dir->Path));
    if (at != dirByPath_.end() && at->second == dir)
        dirByPath_.erase(at);
    delete dir;
}
