#pragma once
// The in-memory tree of a disc image: one TDEntry per directory, one TFEntry per child (file or
// subdirectory) of a directory, and the tables that hold them. The tree owns its entries. Lookups
// by path and by child name are indexed, so adding tens of thousands of files stays linear.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/SysException.h"

constexpr uint32_t faReadOnly = 0x01, faHidden = 0x02, faSysFile = 0x04, faDirectory = 0x10, faArchive = 0x20;

struct TDEntry;

struct TFEntry {
    AnsiString IsoName;      // upper-case short name, without ";1"
    AnsiString JolietName;   // long name (UTF-8, BMP characters only)
    AnsiString SourcePath;   // host path of the file to copy; empty for subdirectories
    bool Imported = false;
    bool MappedName = false;  // the host name was made fit for the Joliet tree ("a*b.txt" as "a_b.txt")
    int64_t Date = 0;        // milliseconds since 1970 UTC
    int64_t IsoLength = 0;
    int64_t JolietLength = 0;
    uint32_t IsoSector = 0;
    uint32_t JolietSector = 0;
    uint32_t Attributes = 0;
    TDEntry* Directory = nullptr;  // the directory a subdirectory entry stands for
    TFEntry* Next = nullptr;
};

struct TDEntry {
    AnsiString IsoName;
    AnsiString JolietName;
    int64_t IsoExtentSize = 0;
    int64_t JolietExtentSize = 0;
    AnsiString Path;  // "\" for the root, else "\" + upper-cased Joliet names joined by "\"
    uint32_t IsoExtentSector = 0;
    uint32_t JolietExtentSector = 0;
    uint32_t Number = 0;
    TDEntry* Parent = nullptr;
    TFEntry* FirstChild = nullptr;

    // Indexes of the child list.
    TFEntry* LastChild = nullptr;
    std::unordered_map<AnsiString, TFEntry*> ChildByUpperJoliet;
    std::unordered_map<AnsiString, TFEntry*> ChildByReadBackName;  // see ReadBackName
    std::unordered_map<AnsiString, int> IsoNamesInUse;
    std::unordered_map<AnsiString, int> NextIsoNumber;  // per un-numbered name
};

class TImageTree {
public:
    TImageTree() = default;
    TImageTree(const TImageTree&) = delete;
    TImageTree& operator=(const TImageTree&) = delete;
    ~TImageTree();

    // Frees every entry and creates the root ("\", "CD_ROOT", "CD Root Directory").
    void Reset(int fileCapacity, int dirCapacity);

    std::vector<TFEntry*> FileTable;
    std::vector<TDEntry*> DirTable;
    std::vector<TDEntry*> IsoDirOrder;
    std::vector<TDEntry*> JolietDirOrder;
    int FileCapacity = 0;
    int DirCapacity = 0;
    // Entries the tables had no room for since the reset: what the tree needs beyond them.
    int64_t DirsLeftOut = 0;
    int64_t FilesLeftOut = 0;

    int FileCount() const { return int(FileTable.size()); }
    int DirCount() const { return int(DirTable.size()); }
    TDEntry* Root() const { return DirTable.empty() ? nullptr : DirTable[0]; }

    TDEntry* FindDirByPath(const AnsiString& path) const;  // case-insensitive; "" and "\" give the root
    TFEntry* FindChild(const TDEntry* dir, const AnsiString& jolietName) const;  // ignoring case
    // The child a reader would show under the same name, trailing dots and blanks dropped.
    TFEntry* FindReadBackTwin(const TDEntry* dir, const AnsiString& jolietName) const;
    // An ISO name not yet used in `dir`: `wanted` itself, or it numbered within `maxBase`.
    AnsiString UniqueIsoName(TDEntry* dir, const AnsiString& wanted, size_t maxBase, bool isDirectory) const;

    // Appends a child to `dir` (both tables must have room; the caller checks the capacities).
    TFEntry* AppendChild(TDEntry* dir, std::unique_ptr<TFEntry> entry);
    TDEntry* AddDirectoryRecord(std::unique_ptr<TDEntry> dir);
    // Changes an entry's names and keeps the indexes in step.
    void Rename(TDEntry* dir, TFEntry* entry, const AnsiString& isoName, const AnsiString& jolietName);
    // Unlinks `entry` from `dir`, takes it out of FileTable and frees it (not its TDEntry).
    void RemoveEntry(TDEntry* dir, TFEntry* entry);
    // Takes a directory out of the three directory tables and the path index, and frees it.
    void RemoveDirectoryRecord(TDEntry* dir);

    static AnsiString PathKey(const AnsiString& path);

private:
    void FreeAll();
    void ForgetReadBackName(TDEntry* dir, const TFEntry* entry);
    std::unordered_map<AnsiString, TDEntry*> dirByPath_;
};
