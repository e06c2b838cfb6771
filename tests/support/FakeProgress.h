#pragma once
// A progress receiver for tests: records what the worker reported and asks for cancellation once
// a chosen number of reports has arrived (never, by default).
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "classlib/Progress.h"

class FakeProgress : public IProgress {
public:
    explicit FakeProgress(int64_t cancelAfterReports = -1) : cancelAfter_(cancelAfterReports) {}

    void ReportProgress(int64_t position, int64_t total) override
    {
        std::lock_guard<std::mutex> guard(lock_);
        Positions.push_back(position);
        LastTotal = total;
        if (cancelAfter_ >= 0 && int64_t(Positions.size()) >= cancelAfter_)
            cancelled_.store(true);
    }
    void ReportText(const AnsiString& text) override
    {
        std::lock_guard<std::mutex> guard(lock_);
        Texts.push_back(text);
    }
    bool CancelRequested() const override { return cancelled_.load(); }
    void Cancel() { cancelled_.store(true); }

    std::vector<int64_t> PositionsSoFar()
    {
        std::lock_guard<std::mutex> guard(lock_);
        return Positions;
    }

    std::vector<int64_t> Positions;
    std::vector<AnsiString> Texts;
    int64_t LastTotal = 0;

private:
    std::mutex lock_;
    int64_t cancelAfter_;
    std::atomic<bool> cancelled_{false};
};
