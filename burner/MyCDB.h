#pragma once
// The burner component: builds a data disc image in memory (a directory tree with ISO 9660 short
// names and Joliet long names, an optional El Torito boot image), lays it out sector by sector,
// writes its structures into the header stream and writes the whole image into a file through the
// read-ahead cache and the writer thread. The drive commands live in the device base.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "burner/ImageEntries.h"
#include "burner/ScsiDevice.h"
#include "classlib/Progress.h"
#include "classlib/Streams.h"

class TMyCDB;
class TCacheThread;
class TThWrite;

using TAddFileEvent = std::function<void(TMyCDB* sender, const AnsiString& fullPath, AnsiString& longFileName,
                                         AnsiString& shortFileName, int64_t& dateTime, int attr, int64_t fileSize,
                                         bool& skip)>;
using TAddDirEvent = std::function<void(TMyCDB* sender, AnsiString& longName, AnsiString& shortName, bool& skip)>;
using TWriteDoneEvent = std::function<void(TMyCDB* sender, const AnsiString& error)>;
using TCDBNotifyEvent = std::function<void(TMyCDB* sender)>;

// One entry of a host folder listing as the builder takes it.
struct TListing {
    AnsiString LongName;
    AnsiString AlternateName;  // empty: the upper-cased long name is used
    uint32_t Attributes = 0;
    int64_t Time = 0;          // milliseconds since 1970 UTC; 0 when unknown (now is used)
    int64_t Size = 0;
};

constexpr int kDefaultFileCapacity = 65535;
constexpr int kDefaultDirCapacity = 8191;
constexpr int kImageBlockSize = 65536;
// The read-ahead queue is allocated whole when a write starts: sixteen times the default of 4 MiB
// bridges any pause of the file reads a drive's own buffer does not, and a setting of gigabytes
// would only take the memory.
constexpr int kMaxCacheSize = 64 << 20;
constexpr int kMaxJolietFileName = 108;    // characters, the added "." included: record <= 255 bytes
constexpr int kMaxJolietFolderName = 110;
constexpr int64_t kMaxImageFileSize = 0xFFFFFFFFll;  // data lengths are 32-bit

class TMyCDB : public TMySCSIDevice {
public:
    TMyCDB();
    ~TMyCDB() override;

    // Published properties, with their defaults (the device ones are in the base).
    bool ReplaceFile = false;
    bool FinalizeTrack = true;
    bool PerformOPC = false;
    AnsiString IdVolume, IdSystem, IdVolumeSet, IdPublisher, IdPreparer, IdApplication;
    AnsiString FileCopyright, FileAbstract, FileBibliographic;
    int64_t DateCreation = 0, DateModification = 0, DateEffective = 0, DateExpiration = 0;  // 0: not set
    AnsiString ISOFileName;
    bool JolietFileSystem = true;
    bool WritePostGap = true;
    TAddFileEvent OnCreateFile;
    TAddDirEvent OnCreateDir;
    TWriteDoneEvent OnWriteCd;
    TCDBNotifyEvent OnTrack;
    TWriteDoneEvent OnTestFile, OnClosingDisc, OnClosingSession, OnClosingTrack;  // never raised

    int CacheSize() const { return cacheSize_; }
    // At least 2 MiB and at most kMaxCacheSize, else rounded down to whole sectors.
    void SetCacheSize(int value);
    AnsiString Version() const { return "1.23"; }
    void SetVersion(const AnsiString&) {}

    // Unpublished state that the dialog and the writer use.
    bool FlattenPaths = false;
    bool MakeBootable = false;
    AnsiString BootImageFile;
    uint16_t ImportSessionNo = 0;
    // Progress of a running write, and a second way to cancel it (a cancel request acts as
    // AbortWrite). May be null.
    IProgress* Progress = nullptr;

    // The image tree.
    void ResetImage(int fileCapacity, int dirCapacity);
    int FileCount() const { return tree_.FileCount(); }
    int DirCount() const { return tree_.DirCount(); }
    TDEntry* RootDir() const { return tree_.Root(); }
    TImageTree& Tree() { return tree_; }
    // Host paths: `sourceFile` and `sourceFolder` are host paths; `destPath` is an image path (\A\B\).
    int AddFile(const AnsiString& destPath, const AnsiString& sourceFile, bool keepSourcePath);
    int AddDirectory(TDEntry* destDir, const AnsiString& sourceFolder, bool keepSourcePath, bool recurse,
                     uint32_t attributeMask, const AnsiString& pattern);
    TDEntry* AddDirEntry(TDEntry* parent, const TListing& listing);
    int AddFileEntry(TDEntry* dir, const TListing& listing, uint32_t importedSector, const AnsiString& sourcePath);
    TDEntry* AddDirByName(TDEntry* parent, const AnsiString& name);
    TDEntry* CreatePath(const AnsiString& path);
    TDEntry* FindDirByPath(const AnsiString& path) const { return tree_.FindDirByPath(path); }
    TFEntry* FindChild(TDEntry* dir, const AnsiString& name) const { return tree_.FindChild(dir, name); }
    void RemoveEmptyDirs();
    void RemoveDir(TDEntry* dir);
    // A tree that needed more entries than the tables hold cannot be written whole: the refusal
    // naming the limit and what the tree needs; empty when everything found room.
    AnsiString TableRoomRefusal() const;
    void RemoveChild(TDEntry* dir, TFEntry* entry);

    // Layout and structures.
    bool BuildLayout(bool toFile, TDEntry* importTarget);
    int64_t SectorsToWrite() const;
    void WriteDescriptors();
    TMemoryStream& HeaderStream() { return headerStream_; }
    const std::string& DescriptorCopy() const { return descriptorCopy_; }
    void WritePrimaryDescriptor();
    void WriteBootRecord();
    void WriteJolietDescriptor();
    void WriteTerminator();
    void WriteIsoPathTable(bool bigEndian);
    void WriteJolietPathTable(bool bigEndian);
    void WriteIsoDirectories();
    void WriteJolietDirectories();
    void WriteBootCatalog();

    // The drive side: where the next session starts, and the tree of an earlier session read back
    // (session 255 or -1: the last). Both run on the thread that lays the image out.
    bool GetSessionStart();
    // Where the next session of the disc in the drive starts and the sectors free from there; false
    // when the drive cannot tell.
    bool ReadSessionRoom(uint32_t& start, int64_t& freeSectors);
    // The sectors the laid-out session takes on the disc: a DVD is written in whole blocks of 32.
    int64_t SessionSectorsOnDisc() const;
    // A write-once disc is spoiled by a session the drive refuses half way: the refusal of a
    // laid-out session larger than the room the disc has left, naming both sizes; empty when it
    // fits or the drive cannot tell.
    AnsiString SessionRoomRefusal();
    // A disc whose last track an earlier write left written and unclosed (an abort, a killed
    // program, a power cut, a failed write) takes no new session: the refusal names that track,
    // and the write that left it when it was one of this component's; empty for any other disc,
    // or when the drive cannot tell.
    AnsiString UnfinishedTrackRefusal();
    // After a write that ended with `error` (a failure or an abort) once it had written: the line
    // that says the disc now holds that write's track unclosed and takes no new session, also kept
    // in TrackLeftUnfinished; the track is remembered with `error` for the refusals of that disc.
    // Empty when the drive tells no such track (nothing reached the disc, a disc written anew each
    // time) or cannot tell.
    AnsiString UnfinishedTrackLeft(const AnsiString& error);
    // The line of UnfinishedTrackLeft when the last disc job left such a track; empty after any
    // other job. Read once OnWriteCd is raised.
    AnsiString TrackLeftUnfinished;
    bool ImportSession(int session, TDEntry* target);
    bool ImportJolietTree(uint32_t extent, uint32_t length, TDEntry* dir);
    bool ImportIsoTree(uint32_t extent, uint32_t length, TDEntry* dir);
    bool Burning = false;

    // Writing the image to the disc of the selected drive or to a file. OnWriteCd is raised
    // exactly once per started job, on the user-interface thread.
    bool BurnImage();
    void SaveIsoFile(const AnsiString& fileName);
    bool StartWriter(bool toFile);
    void AbortWrite();
    // Forgets an abort request of an earlier job, before work that looks at it starts (an import).
    void AllowAbort() { abortFlag_ = false; }
    // True once AbortWrite was called (or the progress asks for a cancel) since the job began.
    bool AbortRequested() const { return abortFlag_.load() || (Progress && Progress->CancelRequested()); }
    // Aborts a running write or erase and waits for its threads; a write still reports its
    // outcome through OnWriteCd, here and now.
    void AbortAndWait();
    int64_t BytesWritten() const { return bytesWritten_.load(); }
    bool Writing() const { return writing_; }
    // The most blocks the read-ahead queue held at once during the last job.
    int CacheBlocksUsed() const { return cacheBlocksUsed_; }
    AnsiString WriteErrorText;
    AnsiString CurrentFileName;

    // Layout results, read by the structure writers and the tests.
    uint32_t SessionStart = 0;
    int64_t FileDataSectors = 0;
    uint32_t BootCatalogSector = 0, BootImageSector = 0, BootImageSectors = 0;
    uint32_t IsoLPathSector = 0, IsoMPathSector = 0, JolietLPathSector = 0, JolietMPathSector = 0;
    uint32_t IsoPathTableSize = 0, JolietPathTableSize = 0;
    uint32_t IsoDirAreaSector = 0, JolietDirAreaSector = 0;
    uint32_t IsoDirAreaSize = 0, JolietDirAreaSize = 0;
    uint32_t FirstFileSector = 0;
    int64_t VolumeEnd = 0;
    int64_t ZeroPaddingSectors = 0;
    int64_t BootImageSize = 0;

private:
    friend class TThWrite;
    void AssignFileSectors();
    void OrderDirectories();
    void FinishJob();
    bool Refuse(const AnsiString& message);
    // True when the tables have room for one more directory (with its entry), or file.
    bool HasRoomFor(bool directory) const;
    // A host folder whose directory found no room (and was counted as left out): what it holds is
    // counted with it; a folder without files would not have been kept, and is not counted.
    void LeaveOut(const AnsiString& hostFolder);
    // Where an overwritable disc's growing volume ends: the size its newest descriptors give.
    uint32_t GrowingVolumeEnd();
    // The safe name for a name of dots and blanks only, which is logged with the entry's path or
    // file.
    AnsiString SafeNameForDots(const AnsiString& named, const AnsiString& name);
    // `name` itself, or the safe name (logged) it takes when it would read back as the name of
    // another entry of `dir`, or, for a name mapped from a host name that the Joliet tree cannot
    // hold as it stands (`mapped`), when another entry has it already. A file's name keeps a dot.
    AnsiString SafeNameForTwin(TDEntry* dir, const AnsiString& named, const AnsiString& name, bool isFile,
                               bool mapped = false);
    // The last track of the disc in the drive when it is written and unclosed: how the lines that
    // say so name it (" [12,345 SECTORS WRITTEN FROM SECTOR 0]") and what the user can do.
    struct TUnfinishedTrack {
        uint32_t Start = 0;
        std::optional<uint32_t> Recorded;
        AnsiString Named;
        AnsiString Remedy;
    };
    std::optional<TUnfinishedTrack> UnfinishedTrack();
    // The track the last write of this component that failed or was aborted left unclosed, in
    // the drive it wrote to, and how that write ended. The disc keeps no word of why its track
    // stayed open: only the component that wrote it can tell, while it lives.
    struct TTrackLeft {
        AnsiString Device;
        uint32_t Start = 0;
        std::optional<uint32_t> Recorded;
        AnsiString Error;
    };
    std::optional<TTrackLeft> trackLeft_;  // written by the writer thread, read once it was joined

    TImageTree tree_;
    int cacheSize_ = 4194304;
    std::atomic<int64_t> sectorsToWrite_{0};  // read by the window's progress timer while the writer lays out
    int64_t structureTime_ = 0;  // "now" of the structures being written
    TMemoryStream headerStream_;
    std::string descriptorCopy_;

    std::atomic<int64_t> bytesWritten_{0};
    std::atomic<bool> abortFlag_{false};
    bool writing_ = false;
    int cacheBlocksUsed_ = 0;
    std::mutex jobMutex_;  // guards cache_ while a disc job's writer creates it
    std::unique_ptr<TCacheThread> cache_;
    std::unique_ptr<TThWrite> writer_;
    friend class TSessionImporter;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // queued completions check it
};
