#pragma once
// The one way long work (saving, building, burning) reports how far it is and learns that the user
// wants it stopped. The worker reports a position against a total and a line of text, and asks
// between steps whether it was cancelled; the window reads the state on its own timer. Every call
// may come from any thread.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/SysException.h"

class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void ReportProgress(int64_t position, int64_t total) = 0;
    virtual void ReportText(const AnsiString& text) = 0;
    virtual bool CancelRequested() const = 0;
};

// The shared state behind a progress display: the worker writes it, the window polls it and sets
// the cancel request.
class TProgressState : public IProgress {
public:
    void ReportProgress(int64_t position, int64_t total) override
    {
        total_.store(total);
        position_.store(position);
    }
    void ReportText(const AnsiString& text) override
    {
        std::lock_guard<std::mutex> guard(textLock_);
        text_ = text;
    }
    bool CancelRequested() const override { return cancel_.load(); }

    void RequestCancel() { cancel_.store(true); }
    int64_t Position() const { return position_.load(); }
    int64_t Total() const { return total_.load(); }
    AnsiString Text() const
    {
        std::lock_guard<std::mutex> guard(textLock_);
        return text_;
    }

private:
    std::atomic<int64_t> position_{0};
    std::atomic<int64_t> total_{0};
    std::atomic<bool> cancel_{false};
    mutable std::mutex textLock_;
    AnsiString text_;
};
