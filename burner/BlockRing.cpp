/*
 * Implements the ring with one slot that may be filled and one slot that may be held by the
 * consumer. The slot to fill is derived from readPos_ plus queued_, so slots are committed and
 * taken in the same order. Every state change notifies the one condition variable.
 */
#include "burner/BlockRing.h"

#include <algorithm>
#include <mutex>

// The count is clamped to at least 2, so a count of 1 still gives two blocks.
TBlockRing::TBlockRing(TCriticalSection& lock, int count, int blockSize)
    : lock_(lock), count_(std::max(count, 2)), blockSize_(blockSize),
      blocks_(size_t(count_), std::vector<uint8_t>(size_t(blockSize))), counts_(size_t(count_), 0)
{
}

uint8_t* TBlockRing::BeginFill()
{
    std::unique_lock<TCriticalSection> guard(lock_);
    // The block being filled may be neither queued nor held by the consumer.
    changed_.wait(guard, [this] { return stopped_ || queued_ + int(held_) < count_; });
    if (stopped_)
        return nullptr;
    // For example, with 4 blocks, readPos_ 3 and queued_ 2, the fill slot is (3+2)%4 = 1.
    fillSlot_ = (readPos_ + queued_) % count_;
    filling_ = true;
    // The count includes the block being filled, so it can exceed the queued count by 2.
    mostInUse_ = std::max(mostInUse_, queued_ + int(held_) + 1);
    return blocks_[size_t(fillSlot_)].data();
}

void TBlockRing::CommitFill(int bytes)
{
    std::lock_guard<TCriticalSection> guard(lock_);
    // A commit after Stop, or without a BeginFill, is dropped.
    if (!filling_ || stopped_)
        return;
    counts_[size_t(fillSlot_)] = bytes;
    filling_ = false;
    ++queued_;
    // The ring is primed once all but one block is in use; with 8 blocks, that is 7 queued or
    // held.
    if (queued_ + int(held_) >= count_ - 1)
        primed_ = true;
    changed_.notify_all();
}

void TBlockRing::Finish()
{
    std::lock_guard<TCriticalSection> guard(lock_);
    finished_ = true;
    // A short input that never fills the ring still releases WaitPrimed.
    primed_ = true;
    changed_.notify_all();
}

int TBlockRing::Take(const uint8_t*& data, bool wait)
{
    data = nullptr;
    std::unique_lock<TCriticalSection> guard(lock_);
    if (wait)
        changed_.wait(guard, [this] { return stopped_ || queued_ > 0 || finished_; });
    if (stopped_)
        return 0;
    // With wait set, an empty queue here means finished. The value -1 arises only when wait is
    // false.
    if (queued_ == 0)
        return finished_ ? 0 : -1;
    const int slot = readPos_;
    readPos_ = (readPos_ + 1) % count_;
    --queued_;
    held_ = true;
    data = blocks_[size_t(slot)].data();
    return counts_[size_t(slot)];
}

void TBlockRing::Release()
{
    std::lock_guard<TCriticalSection> guard(lock_);
    held_ = false;
    changed_.notify_all();
}

void TBlockRing::WaitPrimed()
{
    std::unique_lock<TCriticalSection> guard(lock_);
    changed_.wait(guard, [this] { return stopped_ || primed_; });
}

void TBlockRing::Stop()
{
    std::lock_guard<TCriticalSection> guard(lock_);
    stopped_ = true;
    // Dropping the queued count makes later Takes return 0 at once.
    queued_ = 0;
    changed_.notify_all();
}

bool TBlockRing::Stopped()
{
    std::lock_guard<TCriticalSection> guard(lock_);
    return stopped_;
}

int TBlockRing::Queued()
{
    std::lock_guard<TCriticalSection> guard(lock_);
    return queued_;
}

int TBlockRing::MostQueued()
{
    std::lock_guard<TCriticalSection> guard(lock_);
    return mostInUse_;
}
