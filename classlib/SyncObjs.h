#pragma once
// The class library's critical section: one lock that several threads enter and leave. It is
// recursive, as the original is, so a thread that holds it may enter it again; the burner takes it
// only once at a time, so a condition variable may wait on it. It meets the standard lockable
// requirements, so std::unique_lock and std::condition_variable_any work with it.
#include <mutex>

class TCriticalSection {
public:
    void Enter() { mutex_.lock(); }
    void Leave() { mutex_.unlock(); }
    void Acquire() { Enter(); }
    void Release() { Leave(); }
    bool TryEnter() { return mutex_.try_lock(); }

    void lock() { Enter(); }
    void unlock() { Leave(); }
    bool try_lock() { return TryEnter(); }

private:
    std::recursive_mutex mutex_;
};
