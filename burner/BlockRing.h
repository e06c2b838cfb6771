#pragma once
// The queue of blocks between the read-ahead thread and the writer: a fixed ring of `count` blocks
// of `blockSize` bytes, allocated once, so the queue never holds more than count x blockSize bytes.
// The producer fills the next free block in place and commits it; the consumer takes the oldest
// block, uses it in place and releases it. Waits are on condition variables under the one lock
// shared with the burner component; nothing polls. Stop wakes both sides and drops what is queued.
#include <condition_variable>
#include <cstdint>
#include <vector>

#include "classlib/SyncObjs.h"

class TBlockRing {
public:
    TBlockRing(TCriticalSection& lock, int count, int blockSize);

    int BlockSize() const { return blockSize_; }
    int Capacity() const { return count_; }

    // Producer: waits for a free block; null once the ring is stopped.
    uint8_t* BeginFill();
    void CommitFill(int bytes);
    void Finish();  // nothing more will be committed

    // Consumer: the oldest block's bytes and count; 0 (and null) at the end or when stopped;
    // -1 when `wait` is false and no block is ready yet.
    int Take(const uint8_t*& data, bool wait);
    void Release();  // gives back the block of the last Take

    // Waits until the ring is primed (full once, or finished) or stopped.
    void WaitPrimed();
    void Stop();
    bool Stopped();
    int Queued();
    int MostQueued();  // the highest number of blocks in use at one time

private:
    TCriticalSection& lock_;
    std::condition_variable_any changed_;
    const int count_;
    const int blockSize_;
    std::vector<std::vector<uint8_t>> blocks_;
    std::vector<int> counts_;
    int readPos_ = 0;
    int queued_ = 0;
    bool held_ = false;
    bool filling_ = false;
    int fillSlot_ = 0;
    bool finished_ = false;
    bool stopped_ = false;
    bool primed_ = false;
    int mostInUse_ = 0;
};
