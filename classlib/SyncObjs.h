#pragma once
// The class library's critical section: one lock that several threads enter and leave. It is
// recursive, as the original is, so a thread that holds it may enter it again; the burner takes it
// only once at a time, so a condition variable may wait on it. It meets the standard lockable
// requirements, so std::unique_lock and std::condition_variable_any work with it.
#include <memory>
#include <mutex>

class TCriticalSection {
public:
    void Enter() { mutex_->lock(); }
    void Leave() { mutex_->unlock(); }
    void Acquire() { Enter(); }
    void Release() { Leave(); }
    bool TryEnter() { return mutex_->try_lock(); }

    void lock() { Enter(); }
    void unlock() { Leave(); }
    bool try_lock() { return TryEnter(); }

private:
    // On the heap: a lock's identity then ends when it is freed. The standard recursive mutex is
    // never destroyed explicitly, so ThreadSanitizer would take a new lock made at the address of
    // an old one on the stack for the old one and report races that do not exist.
    std::unique_ptr<std::recursive_mutex> mutex_ = std::make_unique<std::recursive_mutex>();
};
