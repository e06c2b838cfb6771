#pragma once
// Reading the directory tree of an earlier session back into the image tree. The bytes come from
// the disc and are treated as outside input: every record is checked against its sector, every
// extent against the session, names are cleaned, and a visited set and a depth limit stop cycles.
#include <cstdint>
#include <functional>
#include <set>

#include "burner/MyCDB.h"

// Maps a directory name of an earlier session to its ISO name: the first 13 characters,
// upper-cased, each character outside "!" to "z" made "_".
AnsiString MapShortName(const AnsiString& name);
// The recording date of a directory record (bytes 18 to 23); impossible dates give 1980-01-01.
int64_t ImportedRecordDate(const uint8_t* record);
// A Joliet identifier (UCS-2, big-endian) as a UTF-8 name without its version; characters no
// file name may hold become "_". Empty for names that cannot be taken (".", "..", empty).
AnsiString ImportedJolietName(const uint8_t* identifier, size_t length);
AnsiString ImportedIsoName(const uint8_t* identifier, size_t length);
// True when the writer itself could name a file (or folder) so: the limits of its directory records.
bool WriterMayName(const AnsiString& name, bool folder);

class TSessionImporter {
public:
    using SectorReader = std::function<bool(uint32_t lba, uint8_t* sector)>;
    // `first` and `end` bound the session being read: directories lie in [first, end), file data
    // before `end`. All directories together take no more sectors than the session holds, so
    // directories that overlap (each running to the session's end, say) cannot make the import
    // read the session over and over.
    TSessionImporter(TMyCDB& cdb, SectorReader read, uint32_t first, uint32_t end)
        : cdb_(cdb), read_(std::move(read)), first_(first), end_(end), sectorsLeft_(end > first ? end - first : 0)
    {
    }
    // True when the import stopped because its directories would have read more sectors than
    // the session holds; what was read before stays imported.
    bool Overran() const { return overran_; }
    // True when the import stopped at a cancel request (AbortWrite or the progress' cancel),
    // which is looked at before each directory.
    bool Aborted() const { return aborted_; }
    // Looks for the session's descriptors (Joliet first) and imports the tree under `target`.
    // 1: imported, 0: no descriptor found.
    bool ImportFromDescriptors(TDEntry* target);
    bool ImportTree(uint32_t extent, uint32_t length, TDEntry* dir, bool joliet);
    // What the import brought and what it had to leave out (each left-out entry has a log line).
    int Files() const { return files_; }
    int Folders() const { return folders_; }
    int LeftOut() const { return leftOut_; }

private:
    bool Walk(uint32_t extent, uint32_t length, TDEntry* dir, bool joliet, int depth);
    bool CancelRequested();
    void LeaveOut(const AnsiString& line, uint8_t level = 3);
    static AnsiString DirName(const TDEntry* dir);
    TMyCDB& cdb_;
    SectorReader read_;
    uint32_t first_, end_;
    uint64_t sectorsLeft_;
    bool overran_ = false;
    bool aborted_ = false;
    std::set<uint32_t> visited_;
    int files_ = 0, folders_ = 0, leftOut_ = 0;
};
