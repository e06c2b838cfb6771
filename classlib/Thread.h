#pragma once
// The class library's thread: a derived class puts its work in Execute, which runs on its own
// std::thread. A thread is always created suspended (a thread started from the base constructor
// could run Execute before the derived part exists); the owner calls Start, may ask it to stop through Terminate, and
// always waits for it with WaitFor before destroying it, so no thread outlives the object that
// runs it. Flags read by other threads are atomic.
#include <atomic>
#include <functional>
#include <thread>

#include "platform/SysException.h"

class TThread {
public:
    TThread() = default;
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;
    // Waits for the thread when the owner has not: by then the derived part is gone, so owners
    // must call WaitFor in their own destructor.
    virtual ~TThread();

    void Start();             // starts a thread created suspended; a second call does nothing
    void Terminate() { terminated_.store(true); }
    bool Terminated() const { return terminated_.load(); }
    bool Finished() const { return finished_.load(); }  // Execute has returned
    int WaitFor();            // joins the thread (if started) and returns ReturnValue
    // The message of an exception that left Execute, or empty.
    const AnsiString& FatalMessage() const { return fatalMessage_; }

    // Runs `call` on the user-interface thread and waits for it. Called on that thread (or with no
    // application object), it runs at once. Never call it while the UI thread waits for this thread.
    static void Synchronize(const std::function<void()>& call);
    // Posts `call` to the user-interface thread and returns at once; on that thread it runs at once.
    static void Queue(std::function<void()> call);
    static bool IsMainThread();

protected:
    virtual void Execute() = 0;
    int ReturnValue = 0;

private:
    void Run();

    std::thread thread_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    bool started_ = false;
    AnsiString fatalMessage_;
};
