#pragma once
// The read-ahead stage of writing an image: reads the image header, the boot image and every
// source file, in layout order, into the block ring, each file padded to whole sectors, and pads a
// short session with zero blocks. The writer takes the blocks with GetBlock or TakeBlock.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "burner/BlockRing.h"
#include "classlib/Thread.h"
#include "platform/HostFiles.h"
#include "platform/SysException.h"

struct TFEntry;

constexpr int64_t kMinimumSessionBytes = 614400;  // 300 sectors
extern const char* const kAbortedByUser;          // "OPERATION ABORTED BY USER"

class TCacheThread : public TThread {
public:
    // `files` is the image's file table; it must not change until the thread has ended. The
    // header bytes are moved in and released once queued. Call Start to begin.
    TCacheThread(int cacheSize, TCriticalSection& lock, int blockSize, bool padToMinimum,
                 const AnsiString& bootImageFile, uint32_t bootSectors, int64_t sessionBytes, std::string header,
                 const std::vector<TFEntry*>& files);
    ~TCacheThread() override;

    // Copies the oldest block into `dest` (at least one block long): its byte count, 0 at the end of
    // the data or after an abort, -1 when no block is ready yet.
    int GetBlock(void* dest);
    // The writer's form: waits for the next block and lends it in place until ReleaseBlock.
    int TakeBlock(const uint8_t*& data);
    void ReleaseBlock(int count);
    void WaitPrimed() { ring_.WaitPrimed(); }

    void Abort();
    // Stops the thread with this error unless one is already set (the writer's own failures).
    void Fail(const AnsiString& error);

    AnsiString ErrorText();
    AnsiString CurrentFile();
    int64_t BytesQueued() const { return bytesQueued_.load(); }
    int64_t BytesRemaining() const { return bytesRemaining_.load(); }
    int MaxBlocks() const { return ring_.Capacity(); }
    int MostBlocksInUse() { return ring_.MostQueued(); }

protected:
    void Execute() override;

private:
    bool Queue(const uint8_t* bytes, int64_t count);  // copies into blocks; false when stopped
    bool QueueFile(const AnsiString& path, int64_t size, bool wholeFile);
    bool WaitUntilChangesShow(const platform::HostFileState& opened);
    bool QueueZeros(int64_t count);
    int Room();               // free bytes of the block being filled (a new one when needed); 0 once stopped
    void Advance(int count);  // counts bytes put into the block, queuing it when full
    void FlushPartial();
    void SetError(const AnsiString& error);

    TCriticalSection& lock_;
    TBlockRing ring_;
    bool padToMinimum_;
    AnsiString bootImageFile_;
    uint32_t bootSectors_;
    int64_t sessionBytes_;
    std::string header_;
    const std::vector<TFEntry*>& files_;

    uint8_t* current_ = nullptr;  // block being filled
    int used_ = 0;
    std::atomic<bool> aborted_{false};
    std::atomic<int64_t> bytesQueued_{0};
    std::atomic<int64_t> bytesRemaining_{0};
    AnsiString errorText_;    // under the lock
    AnsiString currentFile_;  // under the lock
};
